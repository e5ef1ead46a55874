#pragma once
// The status bar panes the online commands write to, and the texts they show
// there.
#include <cstdint>

namespace qv {

inline constexpr int32_t kModelPane = 1;
inline constexpr int32_t kRunStatePane = 3;
inline constexpr int32_t kPlcStatePane = 6; // the controller's state while monitored or simulated
inline constexpr int32_t kVersionPane = 7;
inline constexpr int32_t kScanTimePane = 8; // the scan time while monitored

inline constexpr int32_t kRunningText = 62716;   // "运行"
inline constexpr int32_t kStoppedText = 61500;   // "停止"
inline constexpr int32_t kMsgPlcVersion = 62770; // "PLC版本:"
// What panes 6 and 8 show while no controller state is known: their bare
// labels, as at start-up.
inline constexpr int32_t kMsgPlcStateLabel = 62823; // "PLC状态:"
inline constexpr int32_t kMsgScanTimeLabel = 63034; // "扫描时间:"

} // namespace qv
