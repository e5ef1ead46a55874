#pragma once
// The Run and Stop commands: switch the connected controller between RUN and
// STOP after asking its state, or, while the simulator is on, only the
// simulator's run flag. Every failure ends in one message box through the
// host; status pane 3 follows the state that was set.
#include "link/ControllerCommandHost.h"
#include "link/OnlineState.h"

#include <cstdint>
#include <span>

namespace qv {

inline constexpr int32_t kMsgStateReadFailed = 61517;  // "读状态失败!"
inline constexpr int32_t kMsgCannotStop = 61520;       // "PLC无法停止!"
inline constexpr int32_t kMsgCannotRun = 61522;        // "无法运行PLC!"
inline constexpr int32_t kMsgAlreadyRunning = 61524;   // "PLC已运行!"
inline constexpr int32_t kMsgAlreadyStopped = 61525;   // "PLC已停止!"
inline constexpr int32_t kRunStateRunningText = 62716; // "运行"
inline constexpr int32_t kRunStateStoppedText = 61500; // "停止"

// The state byte of a status reply.
enum class ControllerRunState { Running, Stopped, Other };

// The controller's state from an 8-byte status reply: bytes 1-3 must be
// 0x6C 0xFF 0x02, else none.
struct StatusReading {
    bool recognised = false;
    ControllerRunState state = ControllerRunState::Other;
};
StatusReading ReadStatusReply(std::span<const uint8_t> reply);

// One status request over the connected link: message 0 with the reply in
// reply (8 bytes), or the link's message (61488, 61459, 61489; 61486 when not
// connected, nothing sent).
int32_t SendStatusRequest(OnlineState& online, uint8_t (&reply)[8]);

// Whether Run, Stop (and the trend graph) can be chosen: a controller is
// connected or the simulator is on.
bool CanRunOrStop(const OnlineState& online);

void RunController(OnlineState& online, ControllerCommandHost& host);
void StopController(OnlineState& online, ControllerCommandHost& host);

} // namespace qv
