#pragma once
// The steps around a write into a running controller: ask, stop it, and at
// the end offer to run it again. The program write, the password commands,
// the cam tables and the CANopen download take them from here so that their
// questions, frames and messages stay the same.
#include "link/OnlineState.h"

#include <cstdint>

namespace qv {

inline constexpr int32_t kStopForWriteQuestion = 61518;      // the controller runs: stop it to write?
inline constexpr int32_t kRestartAfterWriteQuestion = 61521; // "PLC未运行!是否运行PLC?"
inline constexpr int32_t kRunStopWarningCaption = 61519;     // "警告"

// What the steps need of the user interface.
class StopRestartHost {
public:
    virtual ~StopRestartHost() = default;
    // A message box with the text of a string-table number.
    virtual void ShowMessage(int32_t messageId) = 0;
    // A question with OK and Cancel and the caption of a string-table number
    // (0: the program's name); true on OK.
    virtual bool AskOkCancel(int32_t messageId, int32_t captionId) = 0;
    // Status pane 3 (the run state) shows the text of a string-table number.
    virtual void SetRunStatePane(int32_t messageId) = 0;
};

// The stop frame ('S' 'T'): 0 once the controller answered that it stopped,
// kMsgCannotStop when it refused, else the link's message, or
// linkFailureMessage in its place when that is not 0.
int32_t SendStopCommand(OnlineState& online, int32_t linkFailureMessage = 0);
// The run frame ('R' 'U'): 0, kMsgCannotRun or the link's message.
int32_t SendRunCommand(OnlineState& online);

struct StopQuestion {
    int32_t captionId = kRunStopWarningCaption;
    // Shown instead of the link's own message when the stop frame fails.
    int32_t linkFailureMessage = 0;
    // The question, which names what the stop is for.
    int32_t questionId = kStopForWriteQuestion;
};

// Asks to stop the running controller, stops it and shows it stopped. False
// when the user keeps it running, or after the failure's message.
bool StopAfterAsking(OnlineState& online, StopRestartHost& host, const StopQuestion& question = {});

// Offers to run the controller again and runs it, showing it running. False
// only when the run failed (after its message); true when the user declined.
bool OfferRestart(OnlineState& online, StopRestartHost& host);

} // namespace qv
