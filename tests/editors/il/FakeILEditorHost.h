/*
 * Plays the screen behind an IL editor without showing anything: state queries hand back public
 * fields that a test sets beforehand, and requests to the screen are stored, counted or appended
 * to a log. The program is handed out by address, so the editor's changes land directly in the
 * member that the test inspects. A dialog call first logs what it was opened with and then takes
 * the next answer from its own queue. Answers must therefore be queued before the command runs, in
 * the order its dialogs open.
 */
#pragma once
// An IL editor host over one program, with scripted dialog answers and a log
// of what the editor asked of the screen. Tests set the frame flags and queue
// the dialog answers (nullopt = Cancel) they need.
#include "core/il/CBooleanProgram.h"
#include "editors/il/ILEditorHost.h"
#include "editors/ladder/LadderEditorHost.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace qv::test {

class FakeILEditorHost : public ILEditorHost {
public:
    CBooleanProgram program;
    // Not owned, and null until a test points it at a store that has to outlive its use here.
    CDeviceCommentStore* comments = nullptr;
    std::vector<PLabelAlias> aliases;
    bool monitoring = false;
    bool simulating = false;
    // Starts at -1 so that a test can tell an untouched flag from a 0 or 1 passed to
    // SetProgramEditable().
    int32_t editable = -1;
    std::string modeText;
    int32_t modified = 0;
    // Also written by ScrollItemToTop(), which stores the item as given, without limiting it to
    // the items that exist.
    int32_t topItem = 0;
    int32_t visibleItems = 20;

    // Answers of the dialogs, taken front first; an empty queue cancels.
    std::deque<std::optional<std::string>> statementAnswers;
    std::deque<std::optional<std::string>> outputCommentAnswers;
    std::deque<std::optional<std::string>> lineCommentAnswers;
    std::deque<std::optional<std::string>> deviceCommentAnswers;
    // What each dialog was opened with.
    std::vector<std::string> statementOpenings;
    // Runs parallel to statementOpenings: entry i of both belongs to the same opening.
    std::vector<bool> statementTextSet;
    std::vector<std::string> outputCommentOpenings;
    std::vector<std::string> lineCommentOpenings;
    std::vector<std::string> deviceCommentCaptions;
    std::vector<SetValueRequest> setValueRequests;
    std::vector<uint32_t> postedCommands;
    int32_t listFinds = 0;

    CBooleanProgram* Program() override { return &program; }
    CDeviceCommentStore* CommentStore() override { return comments; }
    std::vector<PLabelAlias> LabelAliases() override { return aliases; }
    bool IsMonitoring() override { return monitoring; }
    bool IsSimulating() override { return simulating; }
    void SetProgramEditable(int32_t value) override { editable = value; }
    void SetModeText(const std::string& text) override { modeText = text; }
    void MarkProjectModified() override { ++modified; }
    int32_t TopItem() override { return topItem; }
    int32_t VisibleItems() override { return visibleItems; }
    void ScrollItemToTop(int32_t item) override { topItem = item; }

    std::optional<std::string> RunStatementDialog(const std::string& text, bool setText) override {
        statementOpenings.push_back(text);
        statementTextSet.push_back(setText);
        return Take(statementAnswers);
    }
    std::optional<std::string> RunOutputCommentDialog(const std::string& text) override {
        outputCommentOpenings.push_back(text);
        return Take(outputCommentAnswers);
    }
    std::optional<std::string> RunLineCommentDialog(const std::string& text) override {
        lineCommentOpenings.push_back(text);
        return Take(lineCommentAnswers);
    }
    std::optional<std::string> RunDeviceCommentDialog(const std::string& caption,
                                                      const std::string&) override {
        // Only the caption is logged; the text the dialog would start with is dropped.
        deviceCommentCaptions.push_back(caption);
        return Take(deviceCommentAnswers);
    }
    void OpenSetValueDialog(const SetValueRequest& request) override { setValueRequests.push_back(request); }
    void PostFrameCommand(uint32_t command) override { postedCommands.push_back(command); }
    void RunListFind() override { ++listFinds; }

private:
    // A queued nullopt and an empty queue look the same to the editor. With {"speed", nullopt}
    // queued, the first call returns "speed", the second cancels, and so does every later one.
    static std::optional<std::string> Take(std::deque<std::optional<std::string>>& answers) {
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace qv::test
