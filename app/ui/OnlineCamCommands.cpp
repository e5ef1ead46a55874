// The cam tables command (33037): the cam table dialog on a copy of the
// project's cam tables, taken back when it ends with OK. Its writes and
// reads of a table run on the online commands' worker; their messages,
// questions and the run-state pane are carried out on the UI thread.
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "link/StatusPaneTexts.h"
#include "params/CamTransfer.h"
#include "params/ui/CCamTableDlg.h"
#include "platform/CommandRouter.h"
#include "platform/UiServices.h"
#include "platform/UiThreadCall.h"

namespace qv {

namespace {

constexpr uint32_t kCmdCamTables = 33037;

class CamCommandHost : public CamTransferHost {
public:
    explicit CamCommandHost(OnlineCommands& commands) : m_commands(commands) {}

    void ShowMessage(int32_t messageId) override {
        CallOnUiThread([messageId] { qv::ShowMessage(messageId); });
    }
    bool AskOkCancel(int32_t messageId, int32_t captionId) override {
        bool ok = false;
        CallOnUiThread([&] {
            ok = Ui().MessageBox(ResourceString(messageId),
                                 captionId != 0 ? ResourceString(captionId) : std::string{},
                                 MsgBox::OkCancel) == MsgBox::IdOk;
        });
        return ok;
    }
    void SetRunStatePane(int32_t messageId) override {
        CMainFrame* window = &m_commands.Window();
        CallOnUiThread(
            [window, messageId] { window->SetStatusPaneText(kRunStatePane, ResourceString(messageId)); });
    }

private:
    OnlineCommands& m_commands;
};

CCamTableDlg::Transfers CamTransfers(OnlineCommands& commands) {
    if (!commands.Online().IsConnected()) return {};
    CCamTableDlg::Transfers transfers;
    transfers.write = [&commands](CamTableWrite write, std::function<void(bool)> done) {
        return commands.Runner().Start<bool>(
            [&commands, write] {
                CamCommandHost host(commands);
                return WriteCamTableToPlc(commands.Online(), host, write);
            },
            std::move(done), false);
    };
    transfers.read = [&commands](int32_t table, std::function<void(CamTableRead)> done) {
        return commands.Runner().Start<CamTableRead>(
            [&commands, table] {
                CamCommandHost host(commands);
                return ReadCamTableFromPlc(commands.Online(), host, table);
            },
            std::move(done), false);
    };
    return transfers;
}

void OpenCamTables(OnlineCommands& commands) {
    MainFrame& frame = commands.Frame();
    if (frame.GetProjectDoc() == nullptr || frame.ProjectHeld()) return;
    CCamTableDlg dialog(frame.CamTables(), CamTransfers(commands), commands.DialogParent());
    // The tables are the window's, not the project's: nothing to save.
    if (dialog.exec() == CCamTableDlg::Accepted) frame.CamTables() = dialog.Tables();
}

} // namespace

void RegisterCamCommands(OnlineCommands& commands, CommandMap& map) {
    map.OnCommand(kCmdCamTables, [&commands] { OpenCamTables(commands); });
    map.OnUpdate(kCmdCamTables, [&commands](CommandUi& ui) {
        ui.Enable(commands.Frame().GetProjectDoc() != nullptr && !commands.Frame().ProjectHeld());
    });
}

} // namespace qv
