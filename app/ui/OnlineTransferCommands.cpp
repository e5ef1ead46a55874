// The Read (32760) and Write (32807) commands: the roads of link/ReadRoad
// and link/WriteRoad run on the online commands' worker; the main frame's
// part of them, the dialogs and questions are carried to the UI thread, and
// the progress window follows what the transfers post.
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CProgressDlg.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "app/ui/OnlineSyncCommands.h"
#include "app/ui/OnlineTransferState.h"
#include "core/controller/ControllerModel.h"
#include "document/ProjectCommandHost.h"
#include "document/ProjectDocument.h"
#include "link/ReadRoad.h"
#include "link/RoadHost.h"
#include "link/TransferProgress.h"
#include "link/WriteRoad.h"
#include "link/ui/RoadPrompts.h"
#include "platform/CommandRouter.h"
#include "platform/UiThreadCall.h"

#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

#include <memory>

namespace qv {

namespace {

constexpr uint32_t kReadCommand = 32760;
constexpr uint32_t kWriteCommand = 32807;
constexpr uint32_t kMonitorCommand = 32808;

// The frame's document host as the Write road's compile uses it from the
// worker: what it reports reaches the frame on the UI thread.
class UiThreadCommandHost : public ProjectCommandHost {
public:
    explicit UiThreadCommandHost(MainFrame& frame) : m_frame(frame) {}

    void ShowFailedProgram(int32_t index, int32_t kind, int32_t errorRow) override {
        CallOnUiThread([&] { Host().ShowFailedProgram(index, kind, errorRow); });
    }
    void SetErrorList(const std::vector<CheckError>& errors) override {
        CallOnUiThread([&] { Host().SetErrorList(errors); });
    }
    void ShowErrorList(const std::vector<std::string>& texts) override {
        CallOnUiThread([&] { Host().ShowErrorList(texts); });
    }
    void SetCompileAllFlag(int32_t flag) override {
        CallOnUiThread([&] { Host().SetCompileAllFlag(flag); });
    }
    void RepaintAfterCompileAll(int32_t viewKind) override {
        CallOnUiThread([&] { Host().RepaintAfterCompileAll(viewKind); });
    }

private:
    ProjectCommandHost& Host() { return m_frame.DocumentCommandHost(); }

    MainFrame& m_frame;
};

// The main frame as the roads see it: each call is carried out on the UI
// thread, and the road waits for it.
class FrameRoadHost : public RoadHost {
public:
    FrameRoadHost(CMainFrame& window, OnlineTransferState& state)
        : m_window(window), m_state(state), m_commands(window.Frame()) {}

    void SetModelCode(int32_t code) override {
        CallOnUiThread([&] { CurrentModel().SetModelCode(code); });
    }
    void SetModelMode(int32_t family) override {
        CallOnUiThread([&] { Frame().SetModelMode(family); });
    }
    void SetControllerVersions(int32_t version, int32_t firmware) override {
        CallOnUiThread([&] {
            m_state.controllerVersion = version;
            m_state.firmwareVersion = firmware;
        });
    }
    bool SaveProject() override {
        bool saved = false;
        CallOnUiThread([&] { saved = Frame().SaveProjectForTransfer(); });
        return saved;
    }
    void CloseProject() override {
        if (m_deferClose) {
            m_closeWanted = true;
            return;
        }
        CallOnUiThread([&] { Frame().CloseProject(); });
    }
    ProjectDocument* NewDocument() override {
        ProjectDocument* doc = nullptr;
        CallOnUiThread([&] { doc = Frame().NewReadDocument(); });
        return doc;
    }
    void CloseProgramView() override {
        CallOnUiThread([&] { Frame().CloseProgramView(); });
    }
    void ClearProjectPath() override {
        CallOnUiThread([&] { Frame().ClearProjectPath(); });
    }
    void ClearModified() override {
        CallOnUiThread([&] { Frame().SetModified(false); });
    }
    void MarkProjectModified() override {
        CallOnUiThread([&] { Frame().MarkProjectModified(); });
    }
    void ShowReadProject() override {
        CallOnUiThread([&] { Frame().ShowReadProject(); });
    }
    void RepaintActiveView() override {
        CallOnUiThread([&] {
            if (QMdiSubWindow* child = m_window.MdiArea()->activeSubWindow())
                if (QWidget* view = child->widget()) view->update();
        });
    }
    void SetWriting(bool writing) override { m_state.writing = writing; }
    ProjectCommandHost& CommandHost() override { return m_commands; }

    // The road runs inside another exchange that holds the document: a close
    // is only noted, for that exchange's end.
    void DeferClose() { m_deferClose = true; }
    bool CloseWanted() const { return m_closeWanted; }

private:
    MainFrame& Frame() { return m_window.Frame(); }

    CMainFrame& m_window;
    OnlineTransferState& m_state;
    UiThreadCommandHost m_commands;
    bool m_deferClose = false;
    bool m_closeWanted = false;
};

void HideProgressDialog(CMainFrame& window);

// What one command run holds while its road is on the worker; freed when
// the result is back on the UI thread.
struct RoadRun {
    RoadRun(OnlineCommands& commands, std::vector<std::string> programNames,
            std::vector<DeviceValueTable> tables)
        : host(commands.Window(), commands.TransferState()),
          prompt(commands.DialogParent(), std::move(programNames), std::move(tables)),
          progress(ProgressSink(commands.Window())) {}

    static TransferProgress::Sink ProgressSink(CMainFrame& window) {
        return [&window](const ProgressUpdate& update) {
            if (update.finished) {
                HideProgressDialog(window);
                return;
            }
            CProgressDlg* dialog = window.ProgressDialog();
            if (dialog && (update.rangeUpper >= 0 || update.position >= 0 || update.textId != 0)) {
                if (!dialog->isVisible()) dialog->show();
                dialog->Apply(update);
            }
            if (update.statusPane >= 0) window.SetStatusPaneText(update.statusPane, update.statusText);
        };
    }

    FrameRoadHost host;
    QtRoadPrompt prompt;
    TransferProgress progress;
};

// The progress window sits in the lower part of the frame, a third in from
// its left edge, while a command runs.
void PlaceProgressDialog(CMainFrame& window, const TransferProgress& progress) {
    CProgressDlg* dialog = window.ProgressDialog();
    if (!dialog) return;
    dialog->SetCancelRequest(progress.CancelRequest());
    const QRect frame = window.frameGeometry();
    dialog->move(frame.left() + frame.width() / 3, frame.bottom() - frame.height() / 5);
}

void HideProgressDialog(CMainFrame& window) {
    if (CProgressDlg* dialog = window.ProgressDialog()) {
        dialog->SetCancelRequest(nullptr);
        dialog->hide();
    }
}

std::vector<std::string> ProgramNames(const ProjectDocument* doc) {
    std::vector<std::string> names;
    if (doc)
        for (const ProgramEntry& entry : doc->programs)
            names.push_back(entry.name);
    return names;
}

void KeepEnteredPassword(OnlineTransferState& state, const EnteredPlcPassword& entered) {
    if (entered.entered) KeepControllerPassword(state, entered.password, entered.levelRemainder);
}

ReadRoadRequest MakeReadRequest(OnlineCommands& commands) {
    MainFrame& frame = commands.Frame();
    ReadRoadRequest request;
    request.document = frame.GetProjectDoc();
    request.currentProgram = frame.CurrentProgram();
    request.modified = frame.IsModified();
    request.modelCode = frame.GetModelCode();
    request.modelFamily = frame.Online().ModelFamily();
    request.selection = commands.TransferState().read;
    return request;
}

// What the frame keeps of a read, on the UI thread.
void ApplyReadOutcome(OnlineCommands& commands, ReadRoadOutcome& outcome) {
    HideProgressDialog(commands.Window());
    OnlineTransferState& kept = commands.TransferState();
    kept.read = outcome.selection;
    KeepEnteredPassword(kept, outcome.enteredPassword);
    // A whole read of the element-memory tables replaces the frame's tables,
    // which the project tree lists.
    if (outcome.elementTables) {
        commands.Frame().Records().valueTables = std::move(*outcome.elementTables);
        commands.Frame().BuildProjectTree();
    }
}

void OnRead(OnlineCommands& commands) {
    MainFrame& frame = commands.Frame();
    const ReadRoadRequest request = MakeReadRequest(commands);
    auto run =
        std::make_shared<RoadRun>(commands, ProgramNames(request.document), frame.Records().valueTables);
    PlaceProgressDialog(commands.Window(), run->progress);
    OnlineState& online = frame.Online();
    commands.Runner().Start<ReadRoadOutcome>(
        [request, run, &online] {
            return ReadProjectFromPlc(request, online, run->host, run->prompt, run->progress);
        },
        [&commands, run](ReadRoadOutcome outcome) { ApplyReadOutcome(commands, outcome); });
}

// The Read command's road run by an exchange that already holds the line
// (synchronous update after a mismatch): on the calling worker, its dialog
// opening with the programs ticked as always. True when everything chosen
// was read. A failed program read leaves the project to be closed when the
// calling exchange has ended.
bool ReadOnWorker(OnlineCommands& commands) {
    ReadRoadRequest request;
    std::shared_ptr<RoadRun> run;
    CallOnUiThread([&] {
        request = MakeReadRequest(commands);
        run = std::make_shared<RoadRun>(commands, ProgramNames(request.document),
                                        commands.Frame().Records().valueTables);
        PlaceProgressDialog(commands.Window(), run->progress);
        run->host.DeferClose();
    });
    ReadRoadOutcome outcome =
        ReadProjectFromPlc(request, commands.Frame().Online(), run->host, run->prompt, run->progress);
    CallOnUiThread([&] {
        ApplyReadOutcome(commands, outcome);
        if (run->host.CloseWanted()) commands.TransferState().closeProjectAfterRoad = true;
        run.reset();
    });
    return outcome.result == 1;
}

void OnWrite(OnlineCommands& commands) {
    MainFrame& frame = commands.Frame();
    OnlineTransferState& state = commands.TransferState();
    WriteRoadRequest request;
    request.document = frame.GetProjectDoc();
    if (!request.document) return;
    request.modelCode = frame.GetModelCode();
    request.identification = frame.Records().identificationCode;
    request.projectPassword = frame.Records().projectPassword;
    request.controllerPassword = state.plcPassword.password;
    request.controllerPasswordLevel = state.plcPassword.level;
    request.selection = state.write;
    // Families 2 to 5 take the identification values the station dialogs
    // left (seeded by the connection) with the parameters; the link follows
    // the port it talks through.
    request.stations = StationSettingsForWrite(frame.Online().identifications, frame.Online().station);
    auto run =
        std::make_shared<RoadRun>(commands, ProgramNames(request.document), frame.Records().valueTables);
    PlaceProgressDialog(commands.Window(), run->progress);
    OnlineState& online = frame.Online();
    commands.Runner().Start<WriteRoadOutcome>(
        [request, run, &online] {
            return WriteProjectToPlc(request, online, run->host, run->prompt, run->progress);
        },
        [&commands, run](WriteRoadOutcome outcome) {
            HideProgressDialog(commands.Window());
            OnlineTransferState& kept = commands.TransferState();
            kept.write = outcome.selection;
            KeepEnteredPassword(kept, outcome.enteredPassword);
            // The project took what the write changed in it: the user saves
            // it or is asked at close, as after any edit.
            if (outcome.projectEdited && commands.Frame().GetProjectDoc()) commands.Frame().SetModified(true);
            if (outcome.startMonitoring) commands.Window().PostCommand(kMonitorCommand);
        });
}

} // namespace

void RegisterTransferCommands(OnlineCommands& commands, CommandMap& map) {
    SetSyncProjectReader([&commands] { return ReadOnWorker(commands); });
    map.OnCommand(kReadCommand, [&commands] { OnRead(commands); });
    map.OnUpdate(kReadCommand, [&commands](CommandUi& ui) {
        MainFrame& frame = commands.Frame();
        const ProjectDocument* doc = frame.GetProjectDoc();
        ui.Enable(!commands.Busy() && frame.Online().IsConnected() && !frame.IsMonitoring() &&
                  !frame.IsSimulating() && (!doc || !doc->syncUpdate));
    });
    map.OnCommand(kWriteCommand, [&commands] { OnWrite(commands); });
    map.OnUpdate(kWriteCommand, [&commands](CommandUi& ui) {
        MainFrame& frame = commands.Frame();
        const ProjectDocument* doc = frame.GetProjectDoc();
        // Simulation does not stop a write (only a read).
        ui.Enable(!commands.Busy() && commands.Window().ActiveView() != nullptr && doc != nullptr &&
                  frame.Online().IsConnected() && !frame.IsMonitoring() && !doc->syncUpdate);
    });
}

} // namespace qv
