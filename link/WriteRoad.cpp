#include "link/WriteRoad.h"

#include "core/controller/ControllerModelTable.h"
#include "core/controller/ModelCompatibility.h"
#include "core/controller/ModelFamilies.h"
#include "core/services/ResourceStrings.h"
#include "document/CDeviceCommentStore.h"
#include "document/ProjectCommandHost.h"
#include "document/ProjectDocument.h"
#include "link/CheckAllPrograms.h"
#include "link/CommentTransfer.h"
#include "link/ControllerCommandFrames.h"
#include "link/ControllerTexts.h"
#include "link/ControllerWordReads.h"
#include "link/DocumentTextTransfer.h"
#include "link/ElementMemoryTransfer.h"
#include "link/FrameBuilders.h"
#include "link/IdentificationFrames.h"
#include "link/LinkResultMessages.h"
#include "link/OnlineState.h"
#include "link/ProgramWriteTransfer.h"
#include "link/ProgramsCompileCheck.h"
#include "link/RoadHost.h"
#include "link/RoadPrompt.h"
#include "link/RoadSteps.h"
#include "link/StopRestartSteps.h"
#include "link/TransferExchange.h"
#include "link/TransferProgress.h"
#include "platform/ByteString.h"
#include "platform/UiServices.h"

#include <optional>

namespace qv {

namespace {

constexpr int32_t kCompileQuestion = 61487; // "将编译所有程序! 是否继续?"
constexpr int32_t kWriteWarningCaption = 61490;
constexpr int32_t kLogicErrorsText = 62801;           // "程序中存在逻辑错误!"
constexpr int32_t kWarningsQuestion = 62802;          // "程序中存在警告!是否继续?"
constexpr int32_t kWriteRoadStatusFailedText = 61517; // "读状态失败!"
constexpr int32_t kPasswordFailedText = 62729;        // "写失败!"
constexpr int32_t kStationMovedText = 64514;          // "PLC的ID已改为%d，PLC现在以此ID应答。"

bool WriteRoadOldFamily(int32_t family) {
    return family == 0 || family == 1;
}

// The road's questions, messages and run-state pane for the stop and restart
// steps: questions carry the information icon, messages are posted to the UI
// thread, and the pane shows the text itself.
class WriteRoadStopHost : public StopRestartHost {
public:
    WriteRoadStopHost(RoadPrompt& prompt, TransferProgress& progress)
        : m_prompt(prompt), m_progress(progress) {}
    void ShowMessage(int32_t messageId) override { PostRoadMessage(messageId); }
    bool AskOkCancel(int32_t messageId, int32_t captionId) override {
        return m_prompt.Ask(messageId, captionId, MsgBox::OkCancel | MsgBox::IconInformation) == MsgBox::IdOk;
    }
    void SetRunStatePane(int32_t messageId) override {
        m_progress.SetStatusPane(kRunStatePane, ResourceString(messageId));
    }

private:
    RoadPrompt& m_prompt;
    TransferProgress& m_progress;
};

class WriteRoad {
public:
    WriteRoad(const WriteRoadRequest& request, OnlineState& online, RoadHost& host, RoadPrompt& prompt,
              TransferProgress& progress)
        : m_request(request), m_online(online), m_host(host), m_prompt(prompt), m_progress(progress),
          m_stopHost(prompt, progress), m_doc(*request.document), m_modelCode(request.modelCode),
          m_startStation(online.station.load()) {
        m_outcome.selection = request.selection;
    }

    WriteRoadOutcome Run() {
        if (!CheckModel() || !CheckIdentification() || !ChooseParts()) return m_outcome;
        const WriteSelection& parts = m_outcome.selection;
        if (parts.programs && !CompileAndCheck()) return m_outcome;
        bool wasRunning = false;
        const int32_t commentCapacity = m_doc.commentCapacity;
        const bool transferred = StopController(wasRunning) && RunTransfers();
        m_outcome.projectEdited = m_doc.commentCapacity != commentCapacity;
        if (!transferred || !WriteProjectPassword()) return m_outcome;
        m_host.RepaintActiveView();
        // The progress window closes before the messages, and they come one
        // at a time: "Written" is answered before the restart question.
        m_progress.Finish();
        m_outcome.written = 1;
        if (!wasRunning) {
            PostRoadMessage(kWriteSucceededText);
        } else {
            ShowRoadMessageAndWait(kWriteSucceededText);
            if (!RestartController()) return m_outcome;
        }
        m_outcome.startMonitoring = parts.monitorAfterWrite != 0;
        return m_outcome;
    }

private:
    // The family of the model written: the project's, or the controller's
    // once the project took it.
    int32_t Family() const { return ModelModeOf(m_modelCode); }
    bool Fail(int32_t messageId) { return FailWithText(ResourceString(messageId)); }
    // A failure after the controller took a new ID also says which station
    // it answers on now: the link talks to it there, the user's other tools
    // must too.
    bool FailWithText(std::string text) {
        const uint8_t station = m_online.station.load();
        if (station != m_startStation) {
            text += '\n';
            text += Format(ResourceString(kStationMovedText).c_str(), int(station));
        }
        PostRoadMessageText(std::move(text));
        return false;
    }
    // A failure shown from the document's error text, where the transfers
    // leave theirs.
    bool FailWithErrorText(int32_t messageId) {
        SetTransferError(m_doc, messageId);
        return ShowErrorText();
    }
    bool ShowErrorText() { return FailWithText(TransferErrorText(m_doc)); }
    bool Confirm(int32_t textId, int32_t captionId) { return m_stopHost.AskOkCancel(textId, captionId); }

    // The controller must be the project's model, or one the project can be
    // carried to; the project then takes the controller's model.
    bool CheckModel() {
        const RoadRegister model = ReadControllerModelCode(m_online);
        if (model.message != 0) return Fail(model.message);
        const int32_t code = model.value;
        if (IsModelNeverWritten(code)) return Fail(kModelMismatchText);
        if (code == m_modelCode) return true;
        if (!ModelsCompatible(code, m_modelCode)) return Fail(kModelMismatchText);
        // A model the program has no row for cannot be adopted: neither the
        // main frame nor the project changes.
        if (!FindControllerModel(code)) return Fail(kModelReadFailedText);
        PostRoadMessage(kModelAdoptedText);
        m_modelCode = code;
        m_host.SetModelCode(code);
        const std::string name = ModelNameText(code);
        m_progress.SetStatusPane(kModelPane, name);
        m_host.OnWindowThread([&] {
            m_doc.AdoptControllerModel(code, true);
            m_doc.SetModelName(name);
        });
        return true;
    }

    // A project locked by an identification code is written only to the
    // controller that holds the code.
    bool CheckIdentification() {
        const IdentificationCode& id = m_request.identification;
        if (id.state <= 0) return true;
        uint32_t code = 0;
        // A code that is no hexadecimal number can match no controller.
        if (!ParseIdentificationCode(id.code, code)) return Fail(kIdentificationRefusedText);
        const IdentificationFrame request =
            BuildProgramIdCheckFrame(m_online.station, code, DrawFillerBytes());
        IdentificationFrame reply{};
        const int32_t message = RoadExchange(m_online, request.data(), uint32_t(request.size()), reply.data(),
                                             uint32_t(reply.size()));
        if (message != 0) return FailWithErrorText(message);
        if (!IsProgramIdReplyValid(reply, code)) return Fail(kIdentificationRefusedText);
        return true;
    }

    bool ChooseParts() {
        WriteSelection parts = m_outcome.selection;
        // The dialog offers what the project's model has, whatever model the
        // project had when the frame's online state last followed it.
        if (!m_prompt.ChooseWriteParts(Family(), parts)) return false;
        // These families keep parameters and programs together and have no
        // document texts.
        if (!WriteRoadOldFamily(Family())) {
            parts.programs = 1;
            parts.parameters = 1;
            parts.documents = 0;
        }
        m_outcome.selection = parts;
        return true;
    }

    // Everything is compiled and the programs written are checked as one
    // list, on the window's thread; a refusal says that nothing was written.
    bool CompileAndCheck() {
        if (!Confirm(kCompileQuestion, kWriteWarningCaption)) return false;
        ProgramsCheckVerdict verdict;
        m_host.OnWindowThread([&] {
            verdict = CompileAndCheckForWrite(m_doc, m_host.CommandHost(), m_outcome.selection.programList);
        });
        if (!verdict.compiled) return RefuseUnwritten(verdict.failure);
        if (verdict.check == ProgramCheckResult::Errors)
            return RefuseUnwritten(ResourceString(kLogicErrorsText));
        if (verdict.check == ProgramCheckResult::Warnings &&
            m_prompt.Ask(kWarningsQuestion, 0, MsgBox::OkCancel) != MsgBox::IdOk)
            return false;
        return true;
    }
    bool RefuseUnwritten(std::string reason) {
        if (!reason.empty()) reason += '\n';
        return FailWithText(reason + ResourceString(kNothingChangedText));
    }

    // A running controller is stopped, with the user's consent, before
    // anything is written.
    bool StopController(bool& wasRunning) {
        if (!m_online.IsConnected()) return Fail(kMsgNotConnected);
        // The versions the transfers and the main frame judge the controller
        // by. A controller without the registers is taken as old; a link
        // that fails here fails the command.
        const RegisterReading version = ReadControllerRegister(m_doc, m_online, kVersionRegister);
        if (version.linkFailed) return ShowErrorText();
        const RegisterReading firmware = ReadControllerRegister(m_doc, m_online, kFirmwareRegister);
        if (firmware.linkFailed) return ShowErrorText();
        m_host.SetControllerVersions(version.value, firmware.value);

        uint8_t request[kShortFrameLength];
        BuildStatusRequest(m_online.station, request);
        uint8_t reply[kCommandReplySize] = {};
        const int32_t message = RoadExchange(m_online, request, sizeof request, reply, sizeof reply);
        if (message != 0) return FailWithErrorText(message);
        const std::optional<bool> running = RunStateFromReply(reply);
        if (!running) return Fail(kWriteRoadStatusFailedText);
        if (!*running) return true;

        // The pane shows the controller running from the user's consent until
        // the stop frame was answered.
        if (!Confirm(kStopForWriteQuestion, kRunStopWarningCaption)) return false;
        m_stopHost.SetRunStatePane(kRunningText);
        wasRunning = true;
        if (const int32_t stop = SendStopCommand(m_online)) return Fail(stop);
        m_stopHost.SetRunStatePane(kStoppedText);
        return true;
    }

    // The transfers in their fixed order; the first that fails ends the
    // command with its text.
    bool RunTransfers() {
        const WriteSelection& parts = m_outcome.selection;
        // The controller keeps the comments (some families take them with
        // the parameters) and documents in the project's code page: a copy
        // is encoded on the window's thread and sent. Texts that code page
        // cannot take as they are are named before anything is written.
        ControllerTexts texts;
        m_host.OnWindowThread([&] {
            SayControllerTextsRewritten(m_doc, {parts.comments != 0, parts.documents != 0,
                                                parts.programs ? &parts.programList : nullptr,
                                                parts.elementMemory ? &parts.elementTables : nullptr});
            if (parts.comments || parts.documents) texts = ControllerTextsOf(m_doc);
        });
        if (parts.parameters) {
            ParameterWriteRequest parameters;
            parameters.modelCode = m_modelCode;
            parameters.stations = m_request.stations;
            parameters.writeComments = parts.comments != 0;
            parameters.comments = &texts;
            parameters.qhOpenStep = m_request.qhOpenStep;
            if (!WriteParametersToPlc(m_doc, m_online, parameters, m_prompt, m_progress,
                                      &m_outcome.enteredPassword))
                return ShowErrorText();
        }
        if (parts.comments && !WriteCommentsToPlc(m_doc, texts, m_online, m_prompt, m_progress)) {
            m_doc.GetDeviceComments().ClearTable11();
            return ShowErrorText();
        }
        // The tables are the copies the write selection took of the ticked
        // ones (an empty list clears the controller's tables).
        if (parts.elementMemory &&
            !WriteElementTables(m_doc, m_online, parts.elementTables, m_prompt, m_progress))
            return ShowErrorText();
        if (parts.documents && !WriteDocumentTexts(m_doc, texts.documents, m_online, m_prompt, m_progress))
            return ShowErrorText();
        if (parts.programs) {
            ProgramWriteOptions options;
            options.projectPassword = m_request.projectPassword;
            options.identificationState = m_request.identification.state;
            options.controllerPassword = m_request.controllerPassword;
            options.controllerPasswordLevel = m_request.controllerPasswordLevel;
            options.flashSaveStep = m_request.flashSaveStep;
            options.programs = parts.programList;
            // The project is taken to match the controller from the moment
            // its programs go out; a program write that fails clears this
            // again, and a road that ends before it leaves it as it was.
            m_online.inStep = true;
            m_host.SetWriting(true);
            const int32_t written = WriteProgramToPlc(m_doc, m_online, options, m_prompt, m_progress);
            m_host.SetWriting(false);
            if (!written) return ShowErrorText();
        }
        return true;
    }

    // Families 0 and 1 take the project password after the programs (the
    // program write gives it to the others).
    bool WriteProjectPassword() {
        const ProjectPassword& password = m_request.projectPassword;
        if (!WriteRoadOldFamily(Family()) || password.state == LockState::None) return true;
        // A cancel after the last transfer frame still stops before this one.
        if (m_progress.CancelRequested()) return Fail(kPasswordFailedText);
        uint8_t request[kPasswordFrameLength];
        const uint16_t length =
            MakePasswordFrame(m_online.station, password.password, uint16_t(password.level), request);
        // A password that is not 8 hexadecimal digits cannot be sent.
        if (length == 0) return Fail(kPasswordFailedText);
        uint8_t reply[kCommandReplySize] = {};
        const int32_t message = RoadExchange(m_online, request, length, reply, sizeof reply);
        if (message != 0) return Fail(message);
        if (!IsPasswordReply(reply)) return Fail(kPasswordFailedText);
        return true;
    }

    // False when the run command failed: then no monitoring starts.
    bool RestartController() { return OfferRestart(m_online, m_stopHost); }

    const WriteRoadRequest& m_request;
    OnlineState& m_online;
    RoadHost& m_host;
    RoadPrompt& m_prompt;
    TransferProgress& m_progress;
    WriteRoadStopHost m_stopHost;
    ProjectDocument& m_doc;
    int32_t m_modelCode;
    const uint8_t m_startStation;
    WriteRoadOutcome m_outcome;
};

} // namespace

WriteRoadOutcome WriteProjectToPlc(const WriteRoadRequest& request, OnlineState& online, RoadHost& host,
                                   RoadPrompt& prompt, TransferProgress& progress) {
    if (request.document == nullptr) {
        WriteRoadOutcome nothing;
        nothing.selection = request.selection;
        return nothing;
    }
    return WriteRoad(request, online, host, prompt, progress).Run();
}

} // namespace qv
