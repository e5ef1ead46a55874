#pragma once
// The serial line formats the connect procedure tries when the controller
// does not answer at the chosen one, in the order they are tried, and the
// text that tells the user which one answered.
#include <array>
#include <cstdint>
#include <string>

namespace qv {

// A serial line format. parity: the serial interface's codes, 0 none, 1 odd,
// 2 even. stopBits: 1 or 2.
struct CommFormat {
    uint32_t baud = 9600;
    uint8_t dataBits = 8;
    uint8_t parity = 0;
    uint8_t stopBits = 1;

    friend bool operator==(const CommFormat&, const CommFormat&) = default;
};

inline constexpr int32_t kCommFormatRows = 20;
using CommFormatTable = std::array<CommFormat, kCommFormatRows>;

inline constexpr int32_t kMsgParityNone = 62806; // "无"
inline constexpr int32_t kMsgParityOdd = 62807;  // "奇"
inline constexpr int32_t kMsgParityEven = 62808; // "偶"
inline constexpr int32_t kMsgCurrentFormat = 62809; // "当前波特率为%d,%d位数据位,%s校验,%d位停止位!"

// The formats in search order: the common formats at each rate from 9600 to
// 57600, then one stop bit without parity at those rates, then 115200.
const CommFormatTable& SearchFormatTable();

// Message 62809 filled with the format's rate, data bits, parity word (62806,
// 62807, 62808 for the codes 0, 1, 2; empty for any other) and stop bits.
std::string CurrentFormatText(const CommFormat& format);

} // namespace qv
