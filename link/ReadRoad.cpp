#include "link/ReadRoad.h"

#include "core/controller/ControllerModelTable.h"
#include "core/controller/ModelFamilies.h"
#include "document/ProjectDocument.h"
#include "link/CommentTransfer.h"
#include "link/ControllerReadTexts.h"
#include "link/DocumentTextTransfer.h"
#include "link/ElementMemoryTransfer.h"
#include "link/LinkResultMessages.h"
#include "link/OnlineState.h"
#include "link/ProgramReadTransfer.h"
#include "link/RoadHost.h"
#include "link/RoadPrompt.h"
#include "link/RoadSteps.h"
#include "link/TransferExchange.h"
#include "link/TransferProgress.h"
#include "platform/ByteString.h"
#include "platform/UiServices.h"

#include <ctime>

namespace qv {

namespace {

constexpr int32_t kSaveQuestion = 61481; // "文件已修改，是否保存？"
constexpr int32_t kSaveCaption = 61480;  // "保存文件"
constexpr uint16_t kReadRoadVersionAddress = 0x627A;
// Model code bits that a project's model and the controller's must share
// for the project to take the controller's model.
constexpr int32_t kModelLineBits = 0x01 | 0x40 | 0x80;

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return Format("%d-%d-%d %d:%d:%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                  t.tm_sec);
}

class ReadRoad {
public:
    ReadRoad(const ReadRoadRequest& request, OnlineState& online, RoadHost& host, RoadPrompt& prompt,
             TransferProgress& progress)
        : m_request(request), m_online(online), m_host(host), m_prompt(prompt), m_progress(progress),
          m_doc(request.document), m_modelCode(request.modelCode), m_family(request.modelFamily) {
        m_outcome.selection = request.selection;
    }

    ReadRoadOutcome Run() {
        const RoadRegister first = ReadControllerModelCode(m_online);
        if (first.message != 0) return Failed(first.message);
        // The dialog offers what the controller's family keeps.
        if (!m_prompt.ChooseReadParts(ModelModeOf(first.value), m_outcome.selection)) return m_outcome;
        if (!OfferSave()) return m_outcome;

        const RoadRegister version = ReadRoadRegister(m_online, kReadRoadVersionAddress, kMsgTransferComm);
        if (version.message != 0) return Failed(version.message);
        m_progress.SetStatusPane(kVersionPane, VersionPaneText(version.value));
        const RoadRegister model = ReadControllerModelCode(m_online);
        if (model.message != 0) return Failed(model.message);
        if (!SettleModel(model.value) || !ChooseDocument(model.value) || !RunTransfers()) return m_outcome;

        m_host.ShowReadProject();
        m_host.MarkProjectModified();
        m_online.inStep = false;
        m_doc->timestamp = LocalTimestamp();
        m_outcome.result = 1;
        return m_outcome;
    }

private:
    ReadRoadOutcome Failed(int32_t messageId) {
        PostRoadMessage(messageId);
        return m_outcome;
    }

    bool OfferSave() {
        if (!m_request.modified) return true;
        const int answer =
            m_prompt.Ask(kSaveQuestion, kSaveCaption, MsgBox::YesNoCancel | MsgBox::IconQuestion);
        if (answer == MsgBox::IdCancel) return false;
        if (answer == MsgBox::IdYes && !m_host.SaveProject()) return false;
        m_host.ClearModified();
        return true;
    }

    void AdoptModel(int32_t code) {
        m_modelCode = code;
        m_family = ModelModeOf(code);
        m_host.SetModelCode(code);
        m_host.SetModelMode(m_family);
        // The link frames for the family from here on.
        m_online.SetModelFamily(m_family);
    }

    // Reading into no project, or reading the parameters, takes the
    // controller's model; otherwise the controller must suit the project. A
    // model the program has no row for is adopted nowhere: the command ends
    // with nothing changed.
    bool SettleModel(int32_t code) {
        const std::string name = ModelNameText(code);
        if (m_doc == nullptr || m_outcome.selection.parameters) {
            if (!FindControllerModel(code)) return Refuse(kModelReadFailedText);
            AdoptModel(code);
            m_progress.SetStatusPane(kModelPane, name);
            if (m_doc == nullptr) return true;
            m_doc->AdoptControllerModel(code, false);
            m_doc->SetModelName(name);
            return true;
        }
        if (code == m_modelCode) return true;
        if (((code ^ m_modelCode) & kModelLineBits) != 0) return Refuse(kModelMismatchText);
        if (!FindControllerModel(code)) return Refuse(kModelReadFailedText);
        PostRoadMessage(kModelAdoptedText);
        m_modelCode = code;
        m_host.SetModelCode(code);
        m_progress.SetStatusPane(kModelPane, name);
        m_doc->SetModelName(name);
        return true;
    }

    bool Refuse(int32_t messageId) {
        PostRoadMessage(messageId);
        return false;
    }

    // Programs read replace those in the editor, which closes; with no
    // project open the whole controller is read into a new one.
    bool ChooseDocument(int32_t code) {
        if (m_request.currentProgram != -1 && m_outcome.selection.programs && m_doc != nullptr) {
            m_host.CloseProgramView();
            return true;
        }
        if (m_doc != nullptr) return true;
        if (const int32_t widened = WidenToWholeController(m_outcome.selection, ModelModeOf(code)))
            PostRoadMessage(widened);
        m_doc = m_host.NewDocument();
        m_madeDocument = true;
        return m_doc != nullptr;
    }

    // The texts read from the controller were read together, as a file's
    // are: they are decoded together, in the code page all of them decide
    // (those read before a failure too). A project the read made holds its
    // texts in that code page from then on.
    bool RunTransfers() {
        ControllerReadTexts texts;
        const bool read = RunTransfers(texts);
        if (m_doc) {
            const CodePage cp = DecodeControllerTexts(*m_doc, texts);
            if (m_madeDocument) m_doc->textCodePage = cp;
        }
        return read;
    }

    bool RunTransfers(ControllerReadTexts& texts) {
        for (const ReadStep step : ReadSteps(m_outcome.selection, m_family)) {
            switch (step) {
            case ReadStep::Parameters:
                if (!ReadParametersFromPlc(*m_doc, m_online, m_prompt, m_progress,
                                           &m_outcome.enteredPassword))
                    return ShowErrorText();
                break;
            case ReadStep::Programs:
                // What is read is a project without a file.
                m_host.ClearProjectPath();
                if (!ReadProgramsFromPlc(*m_doc, m_online, m_prompt, m_progress, &texts)) {
                    ShowErrorText();
                    // Half a program list is no project.
                    m_host.CloseProject();
                    m_doc = nullptr;
                    return false;
                }
                break;
            case ReadStep::Comments:
                if (!ReadCommentsFromPlc(*m_doc, m_online, m_prompt, m_progress, &texts))
                    return ShowErrorText();
                break;
            case ReadStep::Documents: {
                GatePassword asked;
                if (!ReadDocumentTexts(*m_doc, m_online, m_prompt, m_progress, &asked, &texts))
                    return ShowErrorText();
                // The password given here is the main frame's from now on.
                if (asked.entered)
                    m_outcome.enteredPassword = EnteredPlcPassword{true, asked.password, asked.level % 4};
                break;
            }
            case ReadStep::ElementMemory:
                if (!ReadElementTables(*m_doc, m_online, m_prompt, m_progress, m_outcome.elementTables,
                                       &texts))
                    return ShowErrorText();
                break;
            }
        }
        return true;
    }

    bool ShowErrorText() {
        PostRoadMessageText(TransferErrorText(*m_doc));
        return false;
    }

    const ReadRoadRequest& m_request;
    OnlineState& m_online;
    RoadHost& m_host;
    RoadPrompt& m_prompt;
    TransferProgress& m_progress;
    ProjectDocument* m_doc;
    // The read made the project it reads into.
    bool m_madeDocument = false;
    int32_t m_modelCode;
    int32_t m_family;
    ReadRoadOutcome m_outcome;
};

} // namespace

ReadRoadOutcome ReadProjectFromPlc(const ReadRoadRequest& request, OnlineState& online, RoadHost& host,
                                   RoadPrompt& prompt, TransferProgress& progress) {
    return ReadRoad(request, online, host, prompt, progress).Run();
}

} // namespace qv
