#pragma once
// The Clear PLC command: erases a stopped controller after the user agrees,
// then opens the link again at the controller's default format, since the
// erase returns its port to that format.
#include "link/ControllerCommandHost.h"
#include "link/OnlineState.h"

#include <cstdint>
#include <functional>
#include <string>

namespace qv {

inline constexpr int32_t kMsgClearConfirm = 62744;      // "是否确定清除PLC?"
inline constexpr int32_t kMsgClearCaption = 62745;      // "清除PLC警告"
inline constexpr int32_t kMsgClearFailed = 62746;       // "清除PLC失败!"
inline constexpr int32_t kMsgClearDone = 62747;         // "清除PLC成功!"
inline constexpr int32_t kMsgClearWhileRunning = 62774; // "运行时候不能清除PLC，请先停止PLC!"

// The controller's time to erase before its reply can be read.
inline constexpr uint32_t kClearPauseMs = 5000;
inline constexpr uint32_t kClearWriteTimeoutMs = 800;
// The default format the link is opened again at.
inline constexpr uint32_t kClearedBaud = 19200;
inline constexpr uint32_t kClearedReplyTimeoutMs = 8000;

// The port name of a saved serial-port index: "COM1"-"COM9" for 0-8,
// "\\.\COM10"-"\\.\COM32" for 9-31, empty for any other index (a TCP/IP
// connection saves -1). The link resolves a COM name to its device path.
std::string SavedPortName(int32_t savedIndex);

// Waits ms milliseconds; tests give one that only records the wait.
using ClearPause = std::function<void(uint32_t ms)>;
// The real pause: the calling thread sleeps.
void SleepPause(uint32_t ms);

// Whether Clear PLC can be chosen: a controller is connected and the monitor
// is not running (the erase reads its reply outside the link's exchange).
bool CanClearPlc(const OnlineState& online);

// Clears the connected controller and, after a confirmed clear, opens the
// link again on reopenPort at 19200, 8 data bits, no parity, 2 stop bits;
// when that open fails the link is dropped and the connection ends. Every
// outcome ends in a message box through the host.
void ClearPlc(OnlineState& online, ControllerCommandHost& host, const std::string& reopenPort,
              const ClearPause& pause = SleepPause);

} // namespace qv
