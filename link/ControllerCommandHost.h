#pragma once
// What the controller menu's Run, Stop, Clear PLC and station-number
// commands need of the main frame: its message boxes, status pane 3, the
// simulator's run state, the wait cursor and the identification dialogs. The
// commands may run on a worker; the Qt main frame carries each call out on
// its UI thread and returns when it is done.
#include <cstdint>

namespace qv {

class ControllerCommandHost {
public:
    virtual ~ControllerCommandHost() = default;

    // A message box with the text of a string-table number and an OK button.
    virtual void ShowMessage(int32_t messageId) = 0;
    // A message box of the text and caption of string-table numbers with the
    // buttons and icon of flags (MsgBox values); returns the button pressed
    // (MsgBox::Result).
    virtual int Ask(int32_t textId, int32_t captionId, unsigned flags) = 0;
    // Status pane 3 shows the text of a string-table number ("运行", "停止").
    virtual void SetRunStatePane(int32_t textId) = 0;
    // The simulator's run flag; when it becomes running the simulated
    // statement list is rebuilt first. Waits for the simulated image on the
    // calling thread (never the UI thread); false, with the reason shown,
    // when the image stayed busy and nothing changed.
    virtual bool SetSimulatedRun(bool running) = 0;
    // The wait cursor on (true) or the arrow back (false).
    virtual void SetWaitCursor(bool on) = 0;
    // The one-value identification dialog, opened with station: true with
    // the value chosen on OK, false on Cancel.
    virtual bool EditStationNumber(uint8_t& station) = 0;
    // The four-value identification dialog with the main frame's port
    // identification values; it does its own work on OK.
    virtual void EditPortIdentifications() = 0;
};

} // namespace qv
