// Commands 32905 (synchronous update on/off) and 32990 (compare with the
// controller), the sender of the online update that the compile command
// plans while synchronous update is on, and the flash save that leaves the
// mode before a project is made, opened or closed. Every exchange runs on
// the online commands' worker; the dialogs and questions come back to the
// UI thread.
#include "app/ui/OnlineSyncCommands.h"

#include "app/MainFrame.h"
#include "app/ui/CCancelProgressDlg.h"
#include "app/ui/CInstrTableDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CProgressDlg.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "app/ui/OnlineTransferState.h"
#include "compile/OnlineUpdatePlan.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "document/ui/CProgramCompareDlg.h"
#include "link/OnlineState.h"
#include "link/ProgramsCompileCheck.h"
#include "link/SyncUpdate.h"
#include "link/TransferProgress.h"
#include "link/UpdateFrameSender.h"
#include "link/ui/CPasswordInputDlg.h"
#include "platform/CommandRouter.h"
#include "platform/UiServices.h"
#include "platform/UiThreadCall.h"

#include <QDialog>
#include <QEventLoop>
#include <QMdiArea>

#include <atomic>
#include <memory>
#include <utility>

namespace qv {

namespace {

enum : uint32_t {
    kSyncUpdateCommand = 32905,
    kCompareCommand = 32990,
};

std::function<bool()>& ProjectReader() {
    static std::function<bool()> reader;
    return reader;
}

// Places a progress window inside the frame's client area: its left edge at
// a third of the width, its top a fifth of the height above the bottom.
void PlaceProgressWindow(CMainFrame& window, QWidget* progress) {
    const QWidget* client = window.MdiArea() ? static_cast<QWidget*>(window.MdiArea()) : &window;
    const QRect area(client->mapToGlobal(QPoint(0, 0)), client->size());
    progress->move(area.left() + area.width() / 3, area.bottom() - area.height() / 5);
}

// Progress of a transfer into one of the frame's progress windows and its
// status panes.
TransferProgress ProgressInto(CMainFrame& window, ProgressWindow* dialog) {
    return TransferProgress([&window, dialog](const ProgressUpdate& update) {
        dialog->Apply(update);
        if (update.statusPane >= 0) window.SetStatusPaneText(update.statusPane, update.statusText);
    });
}

// The user and the main frame as the commands on the worker see them.
class ShellSyncHost final : public SyncUpdateHost {
public:
    explicit ShellSyncHost(OnlineCommands& commands) : m_commands(commands) {}

    int Ask(int32_t textId, unsigned flags) override {
        int answer = MsgBox::IdCancel;
        CallOnUiThread([&] { answer = Ui().MessageBox(ResourceString(textId), {}, flags); });
        return answer;
    }
    void Show(const std::string& text) override {
        CallOnUiThread([&] { Ui().MessageBox(text); });
    }
    bool AskPassword(std::string& password) override {
        bool ok = false;
        CallOnUiThread([&] { ok = CPasswordInputDlg::Ask(m_commands.DialogParent(), password); });
        return ok;
    }
    bool ShowInstructionTable() override {
        bool ok = false;
        CallOnUiThread([&] {
            CInstrTableDlg dialog(m_commands.DialogParent());
            ok = dialog.exec() == QDialog::Accepted;
        });
        return ok;
    }
    void ShowProgress(bool show) override {
        CallOnUiThread([&] {
            CProgressDlg* progress = m_commands.Window().ProgressDialog();
            if (!progress) return;
            if (!show) {
                progress->hide();
                return;
            }
            PlaceProgressWindow(m_commands.Window(), progress);
            if (progress->isHidden()) progress->show();
            progress->activateWindow();
        });
    }
    bool CompileAll() override {
        bool ok = false;
        CallOnUiThread([&] {
            ProjectDocument* doc = m_commands.Frame().GetProjectDoc();
            ok = doc && CompileAllListingFailure(*doc, m_commands.Frame().DocumentCommandHost());
        });
        return ok;
    }
    // The reader runs here, on the worker that holds the line; it carries
    // its own dialogs to the UI thread.
    bool ReadProjectFromPlc() override { return ProjectReader() && ProjectReader()(); }

private:
    OnlineCommands& m_commands;
};

struct SyncCommands {
    explicit SyncCommands(OnlineCommands& c) : commands(c), host(c) {}

    OnlineCommands& commands;
    ShellSyncHost host;
    FlashSaveOptions flash;

    TransferProgress Progress() {
        return ProgressInto(commands.Window(), commands.Window().ProgressDialog());
    }

    void OnSyncUpdate() {
        ProjectDocument* doc = commands.Frame().GetProjectDoc();
        if (!doc || commands.Busy()) return;
        auto progress = std::make_shared<TransferProgress>(Progress());
        commands.Runner().Start<int32_t>(
            [this, doc, progress] {
                ToggleSyncUpdate(*doc, commands.Online(), host, *progress, flash);
                return 0;
            },
            [this](int32_t) {
                // A read from the controller that failed half way left a
                // project that is no project.
                if (std::exchange(commands.TransferState().closeProjectAfterRoad, false))
                    commands.Frame().CloseProject();
            });
    }

    void OnUpdateSyncUpdate(CommandUi& ui) {
        ProjectDocument* doc = commands.Frame().GetProjectDoc();
        if (commands.Busy()) {
            ui.Enable(false);
            ui.SetCheck(doc && doc->syncUpdate != 0);
            return;
        }
        const OnlineState& online = commands.Online();
        const bool available = doc && SyncUpdateAvailable(online.IsConnected(), online.ModelFamily(),
                                                          commands.Frame().ActiveProgramKind());
        // Leaving the conditions ends the mode on the spot, without a save.
        if (doc && !available) doc->syncUpdate = 0;
        ui.Enable(available);
        ui.SetCheck(available && doc->syncUpdate != 0);
    }

    void OnCompareWithPlc() {
        ProjectDocument* doc = commands.Frame().GetProjectDoc();
        if (!doc || commands.Busy()) return;
        auto progress = std::make_shared<TransferProgress>(Progress());
        commands.Runner().Start<std::shared_ptr<CompareOutcome>>(
            [this, doc, progress] {
                return std::make_shared<CompareOutcome>(
                    CompareWithPlc(*doc, commands.Online(), host, *progress));
            },
            [this](std::shared_ptr<CompareOutcome> outcome) {
                if (!outcome || !outcome->show) return;
                MainFrame& frame = commands.Frame();
                CProgramCompareDlg dialog(
                    outcome->same, std::move(outcome->projectStatements), std::move(outcome->projectSteps),
                    std::move(outcome->controllerStatements),
                    [&frame](int32_t step) { frame.GotoProjectStep(step); }, commands.DialogParent());
                dialog.exec();
            });
    }

    // The update a ladder compile planned, sent on the worker with a Cancel
    // button between its frames.
    void SendUpdate(const OnlineUpdatePlan& plan) {
        ProjectDocument* doc = commands.Frame().GetProjectDoc();
        if (!doc) return;
        if (commands.Busy()) {
            // Another exchange holds the line: the controller cannot follow
            // the project any more.
            doc->syncUpdate = 0;
            Ui().MessageBox(ResourceString(kUpdateFailedText));
            return;
        }
        CCancelProgressDlg* dialog = commands.Window().CancelProgressDialog();
        auto cancel = std::make_shared<std::atomic<bool>>(false);
        QMetaObject::Connection cancelled;
        if (dialog) {
            cancelled = QObject::connect(dialog, &QDialog::rejected, [cancel] { *cancel = true; });
            PlaceProgressWindow(commands.Window(), dialog);
            dialog->show();
            dialog->activateWindow();
        }
        auto progress = std::make_shared<TransferProgress>(ProgressInto(commands.Window(), dialog));
        auto copy = std::make_shared<OnlineUpdatePlan>(plan);
        const bool started = commands.Runner().Start<UpdateSendResult>(
            [this, doc, copy, progress, cancel] {
                return SendOnlineUpdate(*doc, commands.Online(), *copy, *progress, cancel.get());
            },
            [dialog, cancelled](UpdateSendResult result) {
                QObject::disconnect(cancelled);
                if (dialog) dialog->hide();
                if (!result.message.empty()) Ui().MessageBox(result.message);
            });
        if (!started) {
            QObject::disconnect(cancelled);
            if (dialog) dialog->hide();
            doc->syncUpdate = 0;
        }
    }

    // The flash save that leaves the mode, on the worker; the UI thread goes
    // on handling events until it has ended.
    void LeaveSyncUpdate() {
        ProjectDocument* doc = commands.Frame().GetProjectDoc();
        if (!doc || !doc->syncUpdate) return;
        auto progress = std::make_shared<TransferProgress>(Progress());
        auto done = std::make_shared<bool>(false);
        QEventLoop loop;
        const bool started = commands.Runner().Start<int32_t>(
            [this, doc, progress] {
                return SaveProgramToFlash(*doc, commands.Online(), host, *progress, flash);
            },
            [done, &loop](int32_t) {
                *done = true;
                loop.quit();
            });
        if (!started) {
            doc->syncUpdate = 0;
            return;
        }
        if (!*done) loop.exec();
    }
};

} // namespace

void SetSyncProjectReader(std::function<bool()> reader) {
    ProjectReader() = std::move(reader);
}

void RegisterSyncCommands(OnlineCommands& commands, CommandMap& map) {
    auto sync = std::make_shared<SyncCommands>(commands);
    map.OnCommand(kSyncUpdateCommand, [sync] { sync->OnSyncUpdate(); });
    map.OnUpdate(kSyncUpdateCommand, [sync](CommandUi& ui) { sync->OnUpdateSyncUpdate(ui); });
    map.OnCommand(kCompareCommand, [sync] { sync->OnCompareWithPlc(); });
    map.OnUpdate(kCompareCommand, [sync](CommandUi& ui) {
        ui.Enable(sync->commands.Frame().GetProjectDoc() && sync->commands.Online().IsConnected() &&
                  !sync->commands.Busy());
    });
    commands.Frame().SetOnlineUpdateSender([sync](const OnlineUpdatePlan& plan) { sync->SendUpdate(plan); });
    commands.Frame().SetSyncUpdateLeaver([sync] { sync->LeaveSyncUpdate(); });
}

} // namespace qv
