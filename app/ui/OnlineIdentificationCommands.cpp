// The identification-code commands: set or change (33020) and delete
// (33021) the project's program identification code, and write a
// controller identification code into the connected controller (33026),
// whose exchange runs on the online commands' worker.
#include "app/MainFrame.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "document/MessageText.h"
#include "link/IdentificationCommands.h"
#include "link/LinkResultMessages.h"
#include "link/OnlineState.h"
#include "link/ui/CPlcIdDlg.h"
#include "link/ui/CProgIdInputDlg.h"
#include "link/ui/CProgIdModifyDlg.h"
#include "link/ui/CProgIdSetDlg.h"
#include "platform/CommandRouter.h"

namespace qv {

namespace {

constexpr uint32_t kSetProgramIdCommand = 33020;
constexpr uint32_t kDeleteProgramIdCommand = 33021;
constexpr uint32_t kSetPlcIdCommand = 33026;

// Lets the program-code functions reach the dialogs and the main frame. Its methods open modal
// dialogs and change the frame directly, with no hop between threads, so an instance must be used
// on the UI thread and not inside a job given to the runner.
class FrameProgramIdHost : public ProgramIdHost {
public:
    explicit FrameProgramIdHost(OnlineCommands& commands) : m_commands(commands) {}
    bool RunProgramIdSetDialog(std::string& code) override {
        return CProgIdSetDlg::Ask(m_commands.DialogParent(), code);
    }
    bool RunProgramIdModifyDialog(std::string& oldCode, std::string& newCode) override {
        return CProgIdModifyDlg::Ask(m_commands.DialogParent(), oldCode, newCode);
    }
    bool RunProgramIdInputDialog(std::string& code) override {
        return CProgIdInputDlg::Ask(m_commands.DialogParent(), code);
    }
    void MarkProjectModified() override { m_commands.Frame().MarkProjectModified(); }
    void RebuildProjectTree() override { m_commands.Frame().BuildProjectTree(); }

private:
    // Not owned: a host lives on the stack for one command, while the online commands outlive it.
    OnlineCommands& m_commands;
};

// Runs in three steps: the connection is tested before the user is asked for a code, the code is
// entered on the UI thread, and only the exchange goes to the worker. Cancelling the dialog ends
// the command with nothing sent.
void OnSetPlcId(OnlineCommands& commands) {
    OnlineState& online = commands.Online();
    if (!online.IsConnected()) {
        ShowMessage(kMsgNotConnected);
        return;
    }
    std::string code;
    if (!CPlcIdDlg::Ask(commands.DialogParent(), code)) return;
    // The code is captured by value because this function can return before the worker has used
    // it. The filler bytes are drawn inside the job, so each write draws its own.
    commands.Runner().Start<int32_t>(
        [&online, code] { return WriteControllerId(online, code, DrawFillerBytes()); },
        [](int32_t message) { ShowMessage(message); });
}

} // namespace

void RegisterIdentificationCommands(OnlineCommands& commands, CommandMap& map) {
    // The program identification code belongs to the project: without one
    // there is no code to set or delete.
    auto projectOpen = [&commands](CommandUi& ui) { ui.Enable(commands.Frame().GetProjectDoc() != nullptr); };
    map.OnCommand(kSetProgramIdCommand, [&commands] {
        FrameProgramIdHost host(commands);
        SetOrChangeProgramId(commands.Frame().Records().identificationCode, host);
    });
    // Only an open project is required: setting or deleting the program code does not use the
    // runner, so neither command is disabled while an exchange runs.
    map.OnUpdate(kSetProgramIdCommand, projectOpen);
    map.OnCommand(kDeleteProgramIdCommand, [&commands] {
        FrameProgramIdHost host(commands);
        DeleteProgramId(commands.Frame().Records().identificationCode, host);
    });
    map.OnUpdate(kDeleteProgramIdCommand, projectOpen);
    map.OnCommand(kSetPlcIdCommand, [&commands] { OnSetPlcId(commands); });
    map.OnUpdate(kSetPlcIdCommand, [&commands](CommandUi& ui) {
        // Unlike the two commands above, this one needs the line free but no open project, since
        // the code comes from the dialog and not from the project's records.
        ui.Enable(commands.Online().IsConnected() && !commands.Busy());
    });
}

} // namespace qv
