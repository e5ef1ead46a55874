#pragma once
// The status bar panes the online commands write to, and the texts they show
// there.
#include <cstdint>

namespace qv {

inline constexpr int32_t kModelPane = 1;
inline constexpr int32_t kRunStatePane = 3;
inline constexpr int32_t kVersionPane = 7;

inline constexpr int32_t kRunningText = 62716;   // "运行"
inline constexpr int32_t kStoppedText = 61500;   // "停止"
inline constexpr int32_t kMsgPlcVersion = 62770; // "PLC版本:"

} // namespace qv
