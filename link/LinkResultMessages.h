#pragma once
// Messages of link results. Two sets with the same texts: one for transfers
// and commands, one for the main frame's read functions and the Modbus
// master.
#include <cstdint>

namespace qv {

inline constexpr int32_t kMsgTransferCrc = 61488;  // "CRC校验出错!"
inline constexpr int32_t kMsgTimeout = 61459;      // "超时!"
inline constexpr int32_t kMsgTransferComm = 61489; // "通信出错!"
inline constexpr int32_t kMsgReadCrc = 61456;      // "CRC校验出错!"
inline constexpr int32_t kMsgReadComm = 61458;     // "通信出错!"
inline constexpr int32_t kMsgNotConnected = 61486; // "未连接!"

// Transfers and commands: 1 61488, 2 61459, any other nonzero result 61489;
// 0 for success.
int32_t TransferMessageOfLinkResult(int32_t err);
// The main frame's read functions: 1 61456, 2 61459, 3 61458; 0 for success
// and for results above 3, which they report with no message.
int32_t ReadFunctionMessageOfLinkResult(int32_t err);
// The Modbus master: 1 61456, 2 61459, 3 and above 61458 (a result above 3
// is a failure like any other); 0 for success.
int32_t ModbusMessageOfLinkResult(int32_t err);

} // namespace qv
