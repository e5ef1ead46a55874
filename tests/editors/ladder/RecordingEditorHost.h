/*
 * Lets a test run ladder editing code without a view and then compare what it did. A test fills
 * the public fields and the answers queue, hands the host to a command, and afterwards reads
 * program and Calls() or Called(). Effects append a word to calls, while queries, SetModeText,
 * ClearSelection and a tool set to 0 leave no word there. ShowRows is separate and gives the rows
 * vertical positions.
 */
#pragma once
// A ladder editor host for the editing tests: owns the program, answers the
// main frame's questions from its fields, runs a scripted entry dialog and
// records every call the editing code makes, in order, as short words.
#include "core/ladder/CLadderProgram.h"
#include "editors/ladder/LadderEditorHost.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace qv::test {

// Effects such as RelayoutRow or DeleteSelection are logged but leave the program's rows
// untouched. A test that needs the real effect derives from this class, calls the base for the log
// and then does the work itself.
class RecordingEditorHost : public LadderEditorHost {
public:
    explicit RecordingEditorHost(LadderProgramKind kind = ProgramStandalone) : program(kind) {}

    // Points into the host itself, so the pointer is valid only as long as the host lives.
    CLadderProgram* Program() override { return &program; }
    std::vector<PLabelAlias> LabelAliases() override { return aliases; }
    bool EditingAllowed() override { return editingAllowed; }
    bool IsSimulating() override { return simulating; }
    bool IsMonitoring() override { return monitoring; }
    bool IsConnected() override { return connected; }
    bool OnlineSyncMode() override { return onlineSync; }
    void MarkProjectModified() override { Log("modified"); }
    void SetModeText(const std::string& text) override { modeText = text; }
    void RunCompileCommand() override { Log("compile"); }
    void UpdateScrollSizes() override { Log("scroll"); }
    void TakeUndoSnapshot() override { Log("snapshot"); }
    void EnsureCursorVisible() override { Log("follow"); }
    void Redraw(bool erase) override { Log(erase ? "redraw" : "invalidate"); }
    int32_t ClientHeight() override { return clientHeight; }
    void ShowLadderError(int32_t code) override { Log("error " + std::to_string(code)); }
    int32_t CurrentTool() override { return tool; }
    // Setting tool 0 changes the field but adds no word, so an expected call text lists only the
    // non-zero tools.
    void SetCurrentTool(int32_t t) override {
        tool = t;
        if (t != 0) Log("tool " + std::to_string(t));
    }
    bool HasSelection() override { return selection; }
    void ClearSelection() override { selection = false; }
    void DeleteSelection() override {
        Log("delete selection");
        selection = false;
    }
    void RelayoutRow(int32_t row, int32_t outputFlag) override {
        Log("relayout " + std::to_string(row) + " " + std::to_string(outputFlag));
    }
    void EditBlockComment(CLadderRow& row, const std::string& text) override {
        Log("block comment " + std::to_string(row.rowNumber) + " " + text);
    }
    void EditOutputComment(CLadderRow& row, const std::string& text) override {
        Log("output comment " + std::to_string(row.rowNumber) + " " + text);
    }
    void EditElementComment(CLadderRow& row, CLadderCell& cell) override {
        Log("element comment " + std::to_string(row.rowNumber) + " " + std::to_string(cell.column));
    }
    void FindAtCursor() override { Log("find"); }
    void ToggleMonitor() override { Log("monitor"); }
    void ShowInstructionHelp() override { Log("help"); }
    void ForceBit(const std::string& device) override { Log("force " + device); }
    // The request is stored and logged before an answer is looked for, so even a dialog with no
    // scripted answer can be checked.
    std::optional<EntryDialogResult> RunEntryDialog(const EntryDialogRequest& request) override {
        requests.push_back(request);
        // The tool logged is the one set when the dialog opens: picture 3, text X0 and tool 0 give
        // "dialog 3 'X0' tool 0".
        Log("dialog " + std::to_string(request.pictureIndex) + " '" + request.text + "' tool " +
            std::to_string(tool));
        if (answers.empty()) return std::nullopt;
        std::optional<EntryDialogResult> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void Log(const std::string& what) { calls.push_back(what); }
    // The calls as one text, separated by ", ".
    std::string Calls() const {
        std::string text;
        for (const std::string& call : calls)
            text += (text.empty() ? "" : ", ") + call;
        return text;
    }
    // Compares whole entries: after "error 31" was logged, Called("error") is false.
    bool Called(const std::string& what) const {
        for (const std::string& call : calls)
            if (call == what) return true;
        return false;
    }

    CLadderProgram program;
    std::vector<PLabelAlias> aliases;
    bool editingAllowed = true;
    bool simulating = false;
    bool monitoring = false;
    bool connected = false;
    bool onlineSync = false;
    bool selection = false;
    int32_t clientHeight = 300;
    int32_t tool = 0;
    std::string modeText;
    // Consumed from the front, one per dialog. A nullopt entry gives the same result as an empty
    // queue, but lets a later dialog still get its answer.
    std::deque<std::optional<EntryDialogResult>> answers;
    std::vector<EntryDialogRequest> requests;
    std::vector<std::string> calls;
};

// Shows every row at a pitch of 50 (hidden rows: those listed).
inline void ShowRows(CLadderProgram& program, const std::vector<int32_t>& hidden = {}) {
    // A hidden row gets -1 and takes up no height: rows 0, 1 and 2 with row 1 hidden end at 0, -1
    // and 50.
    int32_t y = 0;
    for (auto& row : program.rows) {
        bool hide = false;
        for (int32_t h : hidden)
            hide = hide || h == row->rowNumber;
        row->yPosition = hide ? -1 : y;
        if (!hide) y += 50;
    }
}

} // namespace qv::test
