#pragma once
// What the synchronous update and compare tests share: a host that answers
// the questions from a script and compiles the project itself, and a
// ladder project written into the fake controller.
#include "ProgramTransferRig.h"
#include "TestProjects.h"
#include "document/ProjectCommandHost.h"
#include "link/ProgramCodeImage.h"
#include "link/SyncUpdate.h"
#include "platform/UiServices.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qv::test {

class ScriptedSyncHost : public SyncUpdateHost {
public:
    explicit ScriptedSyncHost(ProjectDocument& document) : doc(document) {}

    int Ask(int32_t textId, unsigned flags) override {
        std::lock_guard lock(mutex);
        asked.push_back(textId);
        if (auto it = answers.find(textId); it != answers.end()) return it->second;
        return (flags & 0xF) == MsgBox::YesNo ? MsgBox::IdYes : MsgBox::IdOk;
    }
    void Show(const std::string& text) override {
        std::lock_guard lock(mutex);
        shown.push_back(text);
    }
    bool AskPassword(std::string& password) override { return passwords.AskPassword(password); }
    bool ShowInstructionTable() override { return tableAccepted; }
    void ShowProgress(bool show) override { progressShown = show; }
    bool CompileAll() override {
        ++compiles;
        return doc.CompileAll(commands) == 1;
    }
    bool ReadProjectFromPlc() override {
        ++reads;
        return readSucceeds;
    }

    bool WasAsked(int32_t id) const { return std::count(asked.begin(), asked.end(), id) > 0; }
    bool WasShown(int32_t id) const { return std::count(shown.begin(), shown.end(), ResourceString(id)) > 0; }

    ProjectDocument& doc;
    ProjectCommandHost commands;
    ScriptedTransferPrompt passwords;
    std::mutex mutex;
    std::map<int32_t, int> answers;
    std::vector<int32_t> asked;
    std::vector<std::string> shown;
    bool tableAccepted = true;
    bool readSucceeds = true;
    bool progressShown = false;
    int compiles = 0;
    int reads = 0;
};

// The code words of every program's compiled statements, one program after
// another, as the controller holds them after a write.
inline std::vector<uint16_t> ProjectCodeWords(ProjectDocument& doc) {
    std::vector<uint8_t> image = MakeCodeImage();
    int32_t position = 0;
    for (ProgramEntry& entry : doc.programs)
        EXPECT_EQ(ConvertProgramToCode(entry.program->m_steps, image, &position, kCodeImageWords), 1);
    std::vector<uint16_t> words;
    for (int32_t i = 0; i < position; ++i)
        words.push_back(uint16_t(image[2 * size_t(i)] << 8 | image[2 * size_t(i) + 1]));
    return words;
}

} // namespace qv::test
