#pragma once
// Drives the ladder row editing operations the way the ladder editor does:
// from a typed statement at the program's cursor, with a listener that
// records what the program reported.
#include "core/ladder/CLadderProgram.h"
#include "core/devices/DeviceCommentSource.h"
#include "core/ladder/edit/LadderEditListener.h"
#include "core/ladder/LadderTypes.h"

#include <map>
#include <string>
#include <vector>

namespace qv::test {

class RecordingEditListener : public LadderEditListener {
public:
    void OnLadderEditRefused(int32_t code, const std::string& text) override {
        refusals.push_back(code);
        texts.push_back(text);
    }
    void OnLadderEdited(const LadderEditReport& report) override { reports.push_back(report); }

    std::vector<int32_t> refusals;
    std::vector<std::string> texts;
    std::vector<LadderEditReport> reports;
};

// Device comments from a map.
class MapComments : public DeviceCommentSource {
public:
    std::string GetComment(const std::string& device) const override {
        auto it = comments.find(device);
        return it == comments.end() ? std::string() : it->second;
    }
    std::map<std::string, std::string> comments;
};

// Replaces the program's rows (LadderRowText form) and makes every network
// but the trailing row's a stored range, as typing them in would have.
void BuildEditableProgram(CLadderProgram& program, const std::vector<std::string>& rows);

// Everything the program stores (its block, cursor included) and the rows in
// text form: equal before and after means the program did not change.
std::string ProgramState(CLadderProgram& program);

// "" when the row groups are what the rows themselves give, else both.
std::string CheckGroupsMatchRows(const CLadderProgram& program);

// Applies a statement at the cursor the way the editor's instruction entry
// does (contacts, OR forms, comparisons, boxes, coils, one-cell
// instructions, END), or one of the editor's tool commands:
//   "-" line, "INV", "LINK" / "UNLINK" (right edge of the cursor column),
//   "CLEAR", "LABEL P0", "CONNECTOR 001", "ORTOOL X0" (parallel contact tool).
// Returns the contact operations' result, 1 for the others.
int32_t ApplyStatement(CLadderProgram& program, const std::string& statement,
                       const DeviceCommentSource* comments = nullptr, int32_t columnInserted = 0);

// One editing case: a program (LadderRowText rows, an SFC block of five
// columns unless standalone), the cursor, a statement; afterwards the rows,
// the refusal code (0 none) and the cursor. No expected rows: the program
// must be exactly as it was.
struct EditCase {
    const char* name;
    std::vector<std::string> rows;
    int32_t cursorRow;
    int32_t cursorColumn;
    const char* statement;
    std::vector<std::string> expected;
    int32_t refusal;
    int32_t cursorRowAfter;
    int32_t cursorColumnAfter;
    bool standalone = false;
};

// Runs the case with GoogleTest expectations: the rows, the refusal (kept on
// the cursor row, reported once, the program unchanged), the cursor, the
// model's invariants and row groups that agree with the rows.
void RunEditCase(const EditCase& c);

} // namespace qv::test
