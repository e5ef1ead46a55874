// The CANopen network's gateway commands: download (33018), scan (33019)
// and upload (33030). Each runs on the online commands' worker on a copy of
// the node list and holds the project meanwhile, so the network cannot be
// edited while it runs; messages and questions are carried out on the UI
// thread, the scan's progress window (30758) follows posted values and its
// Cancel stops the scan, and the network the upload or scan brings back
// replaces the project's only when the project is still the one the command
// started on.
#include "app/MainFrame.h"
#include "app/ui/CCancelProgressDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "app/ui/OnlineTransferState.h"
#include "canopen/CanDownload.h"
#include "canopen/CanNetworkScan.h"
#include "canopen/CanTransferHost.h"
#include "canopen/CanUpload.h"
#include "canopen/PlacementSettling.h"
#include "core/program/ViewKind.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "editors/EditorView.h"
#include "link/StatusPaneTexts.h"
#include "platform/CommandRouter.h"
#include "platform/UiServices.h"
#include "platform/UiThreadCall.h"

#include <QPointer>
#include <QProgressBar>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace qv {

namespace {

// The upload needs a controller firmware above this version.
constexpr int32_t kCanUploadMinFirmware = 1700;

class FrameCanHost : public CanTransferHost {
public:
    explicit FrameCanHost(OnlineCommands& commands)
        : m_window(&commands.Window()), m_progress(commands.Window().CancelProgressDialog()) {}

    void ShowMessage(int32_t messageId) override {
        CallOnUiThread([messageId] { qv::ShowMessage(messageId); });
    }
    void ShowMessageText(const std::string& text) override {
        CallOnUiThread([&text] { Ui().MessageBox(text, {}, MsgBox::Ok); });
    }
    bool AskOkCancel(int32_t messageId, int32_t captionId) override {
        bool ok = false;
        CallOnUiThread([&] {
            ok = Ui().MessageBox(ResourceString(messageId), ResourceString(captionId),
                                 MsgBox::OkCancel | MsgBox::IconInformation) == MsgBox::IdOk;
        });
        return ok;
    }
    void SetRunStatePane(int32_t messageId) override {
        QPointer<CMainFrame> window = m_window;
        Ui().PostToUiThread([window, messageId] {
            if (window) window->SetStatusPaneText(kRunStatePane, ResourceString(messageId));
        });
    }
    void ShowProgress(int32_t textId, int32_t range) override {
        Post([textId, range](CCancelProgressDlg& dialog) {
            dialog.SetText(ResourceString(textId));
            dialog.Progress()->setRange(0, range);
            dialog.Progress()->setValue(0);
            dialog.show();
            dialog.activateWindow();
        });
    }
    void SetProgress(int32_t position) override {
        Post([position](CCancelProgressDlg& dialog) { dialog.Progress()->setValue(position); });
    }
    void HideProgress() override {
        Post([](CCancelProgressDlg& dialog) { dialog.hide(); });
    }
    void Pause(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

private:
    // A change of the progress window, dropped once the window is gone.
    template <typename Change> void Post(Change change) {
        QPointer<CCancelProgressDlg> dialog = m_progress;
        Ui().PostToUiThread([dialog, change] {
            if (dialog) change(*dialog);
        });
    }

    QPointer<CMainFrame> m_window;
    QPointer<CCancelProgressDlg> m_progress;
};

// A project with the network view current on a connected controller, and
// the worker free.
bool CanTransferEnabled(OnlineCommands& commands) {
    MainFrame& frame = commands.Frame();
    return commands.Window().ActiveView() != nullptr && frame.GetProjectDoc() != nullptr &&
           frame.Online().IsConnected() && frame.ViewKind() == ViewKind::Network && !commands.Busy();
}

// The firmware version this connection's connect read, without asking the
// controller.
bool CanUploadFirmware(OnlineCommands& commands) {
    return commands.TransferState().connectFirmware.Version(commands.Online()) > kCanUploadMinFirmware;
}

void RefreshNetworkView(OnlineCommands& commands) {
    if (EditorView* view = commands.Window().ActiveView()) view->Refresh();
}

// Takes a network back from the worker when the project is still the one
// the command copied it from; its placement is settled as an opened
// project's is: the W notes made again, nodes on each other's bytes moved.
void TakeNetwork(OnlineCommands& commands, uint32_t serial, std::vector<CNetworkNode> nodes) {
    MainFrame& frame = commands.Frame();
    ProjectDocument* document = frame.GetProjectDoc();
    if (document == nullptr || frame.RecordsSerial() != serial) return;
    frame.Records().canNodes = std::move(nodes);
    document->EnsureCommentStores();
    if (SettleNetworkPlacement(frame.Records().canNodes, *document->specialNotes))
        frame.MarkProjectModified();
    RefreshNetworkView(commands);
}

void RunCanDownload(OnlineCommands& commands) {
    MainFrame& frame = commands.Frame();
    if (frame.GetProjectDoc() == nullptr) return;
    commands.Runner().Start<bool>(
        [&commands, nodes = frame.Records().canNodes] {
            FrameCanHost host(commands);
            return DownloadCanNetwork(commands.Online(), host, nodes);
        },
        [&commands](bool written) {
            if (written) RefreshNetworkView(commands);
        });
}

void RunCanUpload(OnlineCommands& commands) {
    MainFrame& frame = commands.Frame();
    if (frame.GetProjectDoc() == nullptr) return;
    using Uploaded = std::optional<std::vector<CNetworkNode>>;
    commands.Runner().Start<Uploaded>(
        [&commands, catalogue = frame.Records().edsCatalogue, dir = frame.ProgramDir()] {
            FrameCanHost host(commands);
            return UploadCanNetwork(commands.Online(), host, catalogue, dir);
        },
        [&commands, serial = frame.RecordsSerial()](Uploaded nodes) {
            if (nodes) TakeNetwork(commands, serial, std::move(*nodes));
        });
}

// Cancel in the progress window stops the scan before its next node id;
// the window stays until the scan has ended.
void RunCanScan(OnlineCommands& commands) {
    MainFrame& frame = commands.Frame();
    if (frame.GetProjectDoc() == nullptr) return;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    QPointer<CCancelProgressDlg> progress = commands.Window().CancelProgressDialog();
    if (progress) progress->SetCancelRequest(cancel);
    const bool started = commands.Runner().Start<CanScanResult>(
        [&commands, nodes = frame.Records().canNodes, catalogue = frame.Records().edsCatalogue,
         dir = frame.ProgramDir(), cancel] {
            FrameCanHost host(commands);
            return ScanCanNetwork(commands.Online(), host, nodes, catalogue, dir, cancel.get());
        },
        [&commands, serial = frame.RecordsSerial(), progress](CanScanResult result) {
            if (progress) progress->SetCancelRequest(nullptr);
            if (result.changed) TakeNetwork(commands, serial, std::move(result.nodes));
        });
    if (!started && progress) progress->SetCancelRequest(nullptr);
}

} // namespace

void RegisterCanCommands(OnlineCommands& commands, CommandMap& map) {
    map.OnCommand(FrameCommand::CanDownload, [&commands] { RunCanDownload(commands); });
    map.OnUpdate(FrameCommand::CanDownload,
                 [&commands](CommandUi& ui) { ui.Enable(CanTransferEnabled(commands)); });
    map.OnCommand(FrameCommand::CanScan, [&commands] { RunCanScan(commands); });
    map.OnUpdate(FrameCommand::CanScan,
                 [&commands](CommandUi& ui) { ui.Enable(CanTransferEnabled(commands)); });
    map.OnCommand(FrameCommand::CanUpload, [&commands] { RunCanUpload(commands); });
    map.OnUpdate(FrameCommand::CanUpload, [&commands](CommandUi& ui) {
        ui.Enable(CanTransferEnabled(commands) && CanUploadFirmware(commands));
    });
}

} // namespace qv
