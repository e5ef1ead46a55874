// The main window's part of the online monitor: the Monitor command (F3)
// and its enable rule, the controller checks before monitoring starts (on
// the online worker, the password asked through the prompt), the 100 ms
// monitor tick, the run-state, status and scan-word panes, and the bit
// forcing of a monitored ladder view.
#include "app/ErrorTextFile.h"
#include "app/MonitorSession.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "app/ui/PasswordPromptAdapter.h"
#include "core/controller/ControllerModel.h"
#include "core/il/CBooleanProgram.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "editors/EditorView.h"
#include "link/CPlcLink.h"
#include "link/LinkResultMessages.h"
#include "link/StatusPaneTexts.h"
#include "link/TransferPrompt.h"
#include "monitor/MonitorStartChecks.h"
#include "platform/ByteString.h"
#include "platform/UiServices.h"
#include "platform/qt/QtCommandActions.h"
#include "platform/qt/QtText.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace qv {

namespace {

constexpr uint32_t kMonitorToggleCommand = 32808;
constexpr uint32_t kReadProjectCommand = 32760;
constexpr int kMonitorTickMs = 100;
constexpr int32_t kReadProjectQuestion = 62810;
constexpr int32_t kMonitorStoppedText = 61500;
constexpr int32_t kMonitorRunningText = 62716;

// A status other than 0, 1 or 2 falls to the default text, so the pane is given a text for
// unexpected values too.
int32_t PlcStatusText(int32_t status) {
    switch (status) {
    case 0:
        return 62826;
    case 1:
        return 62824;
    case 2:
        return 62825;
    default:
        return 62823;
    }
}

// The returned function owns a share of the link, so the link outlives a disconnect that happens
// while an exchange is still using it.
MonitorExchange LinkExchangeOf(std::shared_ptr<CPlcLink> link) {
    return [link = std::move(link)](const uint8_t* request, uint32_t length, uint8_t* reply,
                                    uint32_t replyLength) {
        return int32_t(link->CommandSend(request, length, reply, replyLength));
    };
}

// A scroll area draws its content on the viewport, which an update of the area itself does not
// repaint, so both are asked. A null view fails both casts and nothing happens.
void RepaintView(EditorView* view) {
    if (auto* area = dynamic_cast<QAbstractScrollArea*>(view)) area->viewport()->update();
    if (auto* widget = dynamic_cast<QWidget*>(view)) widget->update();
}

} // namespace

// Has to run before the other monitor methods, which use m_monitor and m_monitorTimer without a
// check. The timer is only prepared here; StartMonitoring sets it going.
void CMainFrame::RegisterMonitorCommands() {
    m_monitorPrompt = std::make_unique<PasswordPromptAdapter>(this);
    MonitorSession::Hooks hooks;
    // The hooks look up the active view at each call, so values reach the view active at that
    // moment rather than the one monitoring began in.
    hooks.refreshView = [this] {
        if (EditorView* view = ActiveView()) view->RefreshMonitorValues();
    };
    hooks.deliver = [this](const MonitorCycleResult& result) { ShowMonitorResult(result); };
    hooks.stopEditor = [this] {
        RepaintView(ActiveView());
        m_actions->UpdateAll();
    };
    hooks.showError = [](int32_t text) { ShowMessage(text); };
    m_monitor = std::make_unique<MonitorSession>(m_frame->Online(), m_online->Runner(), std::move(hooks));
    m_monitorTimer = new QTimer(this);
    m_monitorTimer->setObjectName(QStringLiteral("monitorTimer"));
    m_monitorTimer->setInterval(kMonitorTickMs);
    connect(m_monitorTimer, &QTimer::timeout, this, [this] { OnMonitorTick(); });

    m_frameCommands.OnCommand(kMonitorToggleCommand, [this] { OnMonitorToggle(); });
    m_frameCommands.OnUpdate(kMonitorToggleCommand, [this](CommandUi& ui) {
        const EditorView* view = ActiveView();
        const int32_t kind = view ? view->Kind() : -1;
        const ProjectDocument* doc = m_frame->GetProjectDoc();
        const bool online = m_frame->Online().IsConnected() && !IsSimulating();
        bool enabled = false;
        // Kind 0 needs a document and is blocked by an active program with errors, but not by the
        // lack of an active program. Kinds 1 and 2 need only the connection, kind 3 a document as
        // well. Any other kind, or -1 for no view, stays disabled.
        if (kind == 0) {
            const CBooleanProgram* program = doc ? doc->GetActiveILProgram() : nullptr;
            enabled = online && doc && !(program && program->hasErrors);
        } else if (kind == 1 || kind == 2) {
            enabled = online;
        } else if (kind == 3) {
            enabled = online && doc;
        }
        ui.Enable(enabled);
        // A disabled command never shows the check mark, even while monitoring is on.
        ui.SetCheck(enabled && IsMonitoring());
    });
}

void CMainFrame::SetMonitorPrompt(std::unique_ptr<TransferPrompt> prompt) {
    m_monitorPrompt = std::move(prompt);
}

void CMainFrame::OnMonitorToggle() {
    if (!m_frame->GetProjectDoc()) return;
    OnlineState& online = m_frame->Online();
    // The question comes only when monitoring is about to start, so switching it off is not held
    // up. Answering No goes on to the toggle with the project as it is.
    if (!IsMonitoring() && !online.inStep.load()) {
        if (Ui().MessageBox(ResourceString(kReadProjectQuestion), "", MsgBox::YesNo | MsgBox::IconQuestion) ==
            MsgBox::IdYes) {
            // The read runs on the online worker; monitoring starts with
            // the next Monitor command.
            RunCommand(kReadProjectCommand);
            return;
        }
    }
    EditorView* view = ActiveView();
    if (!view || view->Kind() < 0 || view->Kind() > 3) return;
    view->OnMonitorToggle();
}

// Works in up to two worker jobs: the first reads the controller's state, and its completion
// compares the models and decides whether a password is needed; the second unlocks the controller.
// Each outcome ends in refuse or begin, which tell the optional callback false or true. If the
// window is gone when a job completes, nothing more is called.
void CMainFrame::StartMonitoring(std::function<void(bool)> started) {
    // Message 0 refuses without a text, as after a cancelled password prompt or when a job could
    // not be started.
    auto refuse = [started](int32_t message) {
        if (message != 0) ShowMessage(message);
        if (started) started(false);
    };
    OnlineState& online = m_frame->Online();
    if (!online.IsConnected()) return refuse(kMsgNotConnected);
    // Copied once, so that both jobs and the session address the same station even if the online
    // state changes meanwhile.
    const uint8_t station = online.station;
    OnlineState* state = &online;
    // The window can be destroyed while a job runs; the completions test this pointer before they
    // touch it. The jobs themselves capture only the online state and plain values, not the
    // window.
    QPointer<CMainFrame> self(this);
    const bool running = m_online->Runner().Start<MonitorStartState>(
        [state, station] {
            // Fetched again inside the job, because the connection may have ended since the check
            // above.
            std::shared_ptr<CPlcLink> link = state->ConnectedLink();
            if (!link) return MonitorStartState{kMsgNotConnected};
            return ReadMonitorStartState(LinkExchangeOf(link), station);
        },
        [self, started, refuse, state, station](MonitorStartState checked) {
            if (!self) return;
            if (checked.message != 0) return refuse(checked.message);
            // Compared with the project's model as it is now, after the read, not as it was when
            // the command was given.
            if (!ModelFamiliesAgree(checked.modelCode, self->m_frame->GetModelCode()))
                return refuse(kMonitorModelMismatchText);
            ProjectDocument* doc = self->m_frame->GetProjectDoc();
            // The commands are updated last, so that their states are worked out with monitoring
            // already on. It is shared by the path without a password and the one after unlocking.
            auto begin = [self, started, station] {
                if (!self) return;
                self->m_frame->Online().monitoring = true;
                self->m_monitor->Start(MonitorModelOf(CurrentModel()), station);
                self->m_monitorTimer->start();
                self->m_actions->UpdateAll();
                if (started) started(true);
            };
            // Without a document the project counts as not unlocked.
            if (!MonitorPasswordNeeded(checked.level, doc && doc->passwordUnlocked != 0)) return begin();
            std::string password;
            // A removed prompt and a cancelled one are treated alike: monitoring does not start
            // and no message appears.
            if (!self->m_monitorPrompt || !self->m_monitorPrompt->AskPassword(password)) return refuse(0);
            // A text that is not eight hexadecimal digits is never sent.
            if (!IsControllerPasswordText(password)) return refuse(kMonitorWrongPasswordText);
            const bool unlocking = self->m_online->Runner().Start<int32_t>(
                [state, station, password] {
                    std::shared_ptr<CPlcLink> link = state->ConnectedLink();
                    if (!link) return kMsgNotConnected;
                    return UnlockController(LinkExchangeOf(link), station, password);
                },
                [self, refuse, begin](int32_t message) {
                    if (!self) return;
                    if (message != 0) return refuse(message);
                    // Looked up again instead of reusing doc, whose pointer may be out of date
                    // after the wait for the controller.
                    if (ProjectDocument* unlocked = self->m_frame->GetProjectDoc())
                        unlocked->passwordUnlocked = 1;
                    begin();
                },
                false);
            if (!unlocking) refuse(0);
        },
        false);
    if (!running) refuse(0);
}

// Only lowers the flag and refreshes the display. The timer runs on until a tick finds the session
// torn down; OnMonitorTick then stops it and empties the panes.
void CMainFrame::StopMonitoring() {
    m_frame->Online().monitoring = false;
    RepaintView(ActiveView());
    m_actions->UpdateAll();
}

// Without an engine the list is dropped, not kept for a later start; the same holds for
// SetMonitorWatchTexts.
void CMainFrame::SetMonitorWatchList(std::vector<std::string> texts) {
    if (CMonitorEngine* engine = m_monitor->Engine()) engine->SetWatchList(std::move(texts));
}

void CMainFrame::SetMonitorWatchTexts(std::vector<std::string> texts) {
    if (CMonitorEngine* engine = m_monitor->Engine()) engine->SetWatchTexts(std::move(texts));
}

void CMainFrame::ForceMonitoredBit(const std::string& device) {
    if (!IsMonitoring()) return;
    int32_t address = 0;
    if (!ForcedCoilAddress(device, MonitorModelOf(CurrentModel()), address)) {
        ShowMessage(kForceInvalidDeviceText);
        return;
    }
    // The force is only queued with the session; nothing is sent to the controller from here.
    m_monitor->QueueForce(address);
}

void CMainFrame::OnMonitorTick() {
    // False means the session goes on, so the clean-up below runs only on the tick that reports
    // its end.
    if (!m_monitor->Tick()) return;
    // Torn down: the monitor's panes empty, the timer stops.
    m_monitorTimer->stop();
    SetStatusPaneText(kRunStatePane, "");
    m_frame->ResetControllerStatePanes();
    m_actions->UpdateAll();
}

void CMainFrame::ShowMonitorResult(const MonitorCycleResult& result) {
    // Run state 1 shows the running text and 0 the stopped text; any other value empties the pane.
    const std::string run = result.runState == 1   ? ResourceString(kMonitorRunningText)
                            : result.runState == 0 ? ResourceString(kMonitorStoppedText)
                                                   : "";
    // Written only when the text differs, since results keep arriving while the run state seldom
    // changes.
    if (StatusPaneText(kRunStatePane).toStdString() != run) SetStatusPaneText(kRunStatePane, run);
    SetStatusPaneText(kScanTimePane, ResourceString(kMsgScanTimeLabel) + Format("%d", int(result.scanWord)));
    SetStatusPaneText(kPlcStatePane, ResourceString(PlcStatusText(result.plcStatus)));
    // The pane's tip names the controller's error or warning (ERR.DAT).
    const std::string tip = result.plcStatus == 0
                                ? std::string()
                                : FindErrorText(m_frame->ErrorTexts(), uint32_t(result.diagnosticCode));
    // For status 0 the tip is empty, which also clears the one an earlier error left. The size
    // check skips the tip when the pane does not exist.
    if (size_t(kPlcStatePane) < m_panes.size()) m_panes[size_t(kPlcStatePane)]->setToolTip(ToQString(tip));
    if (EditorView* view = ActiveView()) view->ShowMonitorValues(result.values);
}

} // namespace qv
