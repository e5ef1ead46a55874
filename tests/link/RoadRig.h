#pragma once
// What the Read and Write command tests share: a fake controller with a
// connected online state, a main frame that records what the commands ask
// of it, a prompt that answers from a script, and the progress and messages
// the commands post.
#include "ProgramTransferSupport.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "document/ProjectCommandHost.h"
#include "document/ProjectDocument.h"
#include "link/ReadRoad.h"
#include "link/RoadHost.h"
#include "link/RoadPrompt.h"
#include "link/RoadSteps.h"
#include "link/TransferExchange.h"
#include "link/TransferProgress.h"
#include "link/WriteRoad.h"
#include "platform/UiThreadCheck.h"
#include "support/FakeLinkRig.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qv::test {

// Model codes with a row in the model table, one per family the tests use.
inline constexpr int32_t kFamily0Code = 144;  // 16000 steps
inline constexpr int32_t kFamily0Small = 16;  // 8000 steps, a compatible model of another size
inline constexpr int32_t kMV200Code = 0x1101; // family 4, 8000 steps
inline constexpr int32_t kMV300Code = 0x1201; // family 5, 24000 steps

// Answers the questions from a script: each question by its text number
// (OK or Yes when the script has no answer), each dialog with the choice
// given (none: Cancel); the password as ScriptedTransferPrompt.
class ScriptedRoadPrompt : public RoadPrompt {
public:
    int Ask(int32_t textId, int32_t, unsigned flags) override {
        std::lock_guard lock(mutex);
        asked.push_back(textId);
        if (auto it = answers.find(textId); it != answers.end()) return it->second;
        const unsigned buttons = flags & 0xF;
        return buttons == MsgBox::YesNo || buttons == MsgBox::YesNoCancel ? MsgBox::IdYes : MsgBox::IdOk;
    }
    bool ChooseReadParts(int32_t family, ReadSelection& selection) override {
        std::lock_guard lock(mutex);
        dialogFamilies.push_back(family);
        if (!readChoice) return false;
        selection = *readChoice;
        return true;
    }
    bool ChooseWriteParts(int32_t family, WriteSelection& selection) override {
        std::lock_guard lock(mutex);
        dialogFamilies.push_back(family);
        offeredWrite = selection;
        if (!writeChoice) return false;
        selection = *writeChoice;
        return true;
    }
    bool AskPassword(std::string& password) override { return passwords.AskPassword(password); }

    std::mutex mutex;
    std::map<int32_t, int> answers;
    std::vector<int32_t> asked;
    std::optional<ReadSelection> readChoice = ReadSelection{1, 1, 1, 0, 0};
    std::optional<WriteSelection> writeChoice = WriteSelection{1, 1, 1, 0, 0, 0};
    std::optional<WriteSelection> offeredWrite;
    std::vector<int32_t> dialogFamilies;
    ScriptedTransferPrompt passwords;
};

// The document host of the commands: keeps the error list set and each
// list shown, and tells the test when one is shown. Like the frame's, it
// takes them on the window's thread only.
class RecordingErrorListHost : public ProjectCommandHost {
public:
    void SetErrorList(const std::vector<CheckError>& errors) override {
        QV_ASSERT_UI_THREAD();
        set = errors;
    }
    void ShowErrorList(const std::vector<std::string>& texts) override {
        QV_ASSERT_UI_THREAD();
        shown.push_back(texts);
        if (onShow) onShow();
    }

    std::vector<CheckError> set;
    std::vector<std::vector<std::string>> shown;
    std::function<void()> onShow;
};

// A main frame that does what it is asked on its own model and documents,
// and records each call.
class RecordingRoadHost : public RoadHost {
public:
    void SetModelCode(int32_t code) override {
        model.SetModelCode(code);
        Record("SetModelCode " + std::to_string(code));
    }
    void SetModelMode(int32_t family) override {
        model.SetModelMode(family);
        Record("SetModelMode " + std::to_string(family));
    }
    void SetControllerVersions(int32_t v, int32_t f) override {
        version = v;
        firmware = f;
        Record("SetControllerVersions");
    }
    bool SaveProject() override {
        Record("SaveProject");
        return saveSucceeds;
    }
    void CloseProject() override {
        Record("CloseProject");
        closed = true;
    }
    ProjectDocument* NewDocument() override {
        Record("NewDocument");
        made = std::make_unique<ProjectDocument>(model);
        return made.get();
    }
    void CloseProgramView() override { Record("CloseProgramView"); }
    void ClearProjectPath() override { Record("ClearProjectPath"); }
    void ClearModified() override { Record("ClearModified"); }
    void MarkProjectModified() override { Record("MarkProjectModified"); }
    void ShowReadProject() override { Record("ShowReadProject"); }
    void RepaintActiveView() override { Record("RepaintActiveView"); }
    void SetWriting(bool on) override { Record(on ? "SetWriting 1" : "SetWriting 0"); }
    ProjectCommandHost& CommandHost() override { return commands; }

    bool Called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    CControllerModel model;
    std::vector<std::string> calls;
    bool saveSucceeds = true;
    bool closed = false;
    int32_t version = -2, firmware = -2;
    std::unique_ptr<ProjectDocument> made;
    RecordingErrorListHost commands;

private:
    void Record(std::string call) {
        std::lock_guard lock(m_mutex);
        calls.push_back(std::move(call));
    }
    std::mutex m_mutex;
};

// A fake controller of one model, its link, and what the commands are
// handed. The commands' waits are shortened.
struct RoadRig {
    RoadRig() {
        UseProgramTransferEnvironment();
        // Only the replies the fake withholds wait the short reply time-out.
        rig.faultTimed = true;
    }

    bool Connect(Transport transport, bool ascii, int32_t modelCode, uint16_t version = 25,
                 uint16_t firmware = 2500, uint32_t timeoutMs = 150) {
        family = ModelModeOf(modelCode);
        if (!rig.Connect(transport, ascii, family, timeoutMs)) return false;
        Fake().SetModelCode(uint16_t(modelCode));
        Fake().SetVersion(version);
        Fake().SetFirmware(firmware);
        host.model.SetModelCode(modelCode);
        host.model.SetModelMode(family);
        return true;
    }

    // A project of the controller's model.
    std::unique_ptr<ProjectDocument> NewProject() { return std::make_unique<ProjectDocument>(host.model); }

    WriteRoadRequest WriteRequest(ProjectDocument& document) const {
        WriteRoadRequest request;
        request.document = &document;
        request.modelCode = host.model.ModelCode();
        request.projectPassword.readAllowed = 1;
        request.qhOpenStep = std::chrono::milliseconds(1);
        request.flashSaveStep = std::chrono::milliseconds(1);
        return request;
    }
    ReadRoadRequest ReadRequest(ProjectDocument* document) const {
        ReadRoadRequest request;
        request.document = document;
        request.modelCode = host.model.ModelCode();
        request.modelFamily = host.model.ModelMode();
        return request;
    }

    WriteRoadOutcome Write(const WriteRoadRequest& request) {
        return WriteProjectToPlc(request, rig.state, host, prompt, progress);
    }
    ReadRoadOutcome Read(const ReadRoadRequest& request) {
        return ReadProjectFromPlc(request, rig.state, host, prompt, progress);
    }

    FakeController& Fake() { return rig.Fake(); }
    OnlineState& Online() { return rig.state; }
    // The texts of the message boxes shown, in order.
    const std::vector<std::string>& Shown() const { return ui.shown; }
    bool WasShown(int32_t id) const {
        return std::count(ui.shown.begin(), ui.shown.end(), ResourceString(id)) > 0;
    }
    std::vector<ProgressUpdate> Updates() {
        std::lock_guard lock(*updatesMutex);
        return *updates;
    }
    // The texts a status pane was given, in order.
    std::vector<std::string> PaneTexts(int32_t pane) {
        std::vector<std::string> texts;
        for (const ProgressUpdate& u : Updates())
            if (u.statusPane == pane) texts.push_back(u.statusText);
        return texts;
    }

    ScriptedUiServices ui;
    FakeLinkRig rig;
    int32_t family = 0;
    ScriptedRoadPrompt prompt;
    RecordingRoadHost host;
    std::shared_ptr<std::mutex> updatesMutex = std::make_shared<std::mutex>();
    std::shared_ptr<std::vector<ProgressUpdate>> updates = std::make_shared<std::vector<ProgressUpdate>>();
    TransferProgress progress{[m = updatesMutex, u = updates](const ProgressUpdate& update) {
        std::lock_guard lock(*m);
        u->push_back(update);
    }};
};

} // namespace qv::test
