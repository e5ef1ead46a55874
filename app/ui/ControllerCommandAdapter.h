#pragma once
// The main window as the controller commands (Run, Stop, Clear PLC, station
// number) see it. The commands run on the online worker; every call that
// shows something or asks the user is carried out on the UI thread, and the
// worker waits for it there.
#include "link/ControllerCommandHost.h"

namespace qv {

class OnlineCommands;

class ControllerCommandAdapter : public ControllerCommandHost {
public:
    explicit ControllerCommandAdapter(OnlineCommands& commands);
    // A wait cursor still shown is taken back.
    ~ControllerCommandAdapter() override;

    void ShowMessage(int32_t messageId) override;
    int Ask(int32_t textId, int32_t captionId, unsigned flags) override;
    void SetRunStatePane(int32_t textId) override;
    bool SetSimulatedRun(bool running) override;
    void SetWaitCursor(bool on) override;
    bool EditStationNumber(uint8_t& station) override;
    void EditPortIdentifications() override;

private:
    OnlineCommands& m_commands;
    bool m_waitCursor = false;
};

} // namespace qv
