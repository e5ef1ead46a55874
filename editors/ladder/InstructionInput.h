#pragma once
// The instruction input of the ladder editor: opens the instruction entry
// dialog for a cell with a starting text (from the cell or from the key that
// was typed) and, after OK, places the statement in the row by its class.
#include "core/ladder/LadderTypes.h"
#include "editors/ladder/EntryDialogExchange.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CLadderCell;
class CLadderProgram;
class CLadderRow;
class LadderEditorHost;
struct PLabelAlias;

// How the input was opened.
struct InputOpening {
    // 1 when the keyboard opened it with typedText; "Enter" edits the
    // element under the cursor, a text starting with a blank opens empty.
    int32_t typedEntry = 0;
    std::string typedText;
    // 1 insert, 0 overwrite.
    int32_t insertMode = 0;
};

// The picture of a cell kind: contacts 1 to 4, coil 5, inverted coil 6, else 0.
int32_t PictureIndexOfCellKind(LadderCellKind kind);
// The alias of the first record whose "P<label>" equals the text byte for
// byte; the text unchanged when none does.
void ApplyLabelAlias(std::string& text, const std::vector<PLabelAlias>& aliases);
// The statement of the element at the cursor, as the dialog starts with it
// (the program cursor moves to the head of a comparison contact or box).
// byMouse: labels in it show their aliases.
std::string EditedElementText(CLadderProgram& program, const CLadderRow& row, const CLadderCell& cell,
                              bool byMouse, const std::vector<PLabelAlias>& aliases);

// The thirteen statements that take no input (a new row for them gets no
// link from the row above).
bool IsNoInputStatement(const std::string& statement);

class InstructionInput {
public:
    explicit InstructionInput(LadderEditorHost& host) : m_host(host) {}

    // 1 when a statement was placed, 0 after cancel, a refusal or when there
    // was nothing to place. pictureIndex 0 lets the cell's kind choose the
    // picture, 1 to 6 force it.
    int32_t Run(CLadderRow& row, CLadderCell* cell, int32_t pictureIndex, const InputOpening& opening);

    // The placement after OK, at the program cursor's column of the row.
    // Returns 1 placed, 0 ended at once (refusal or row without cells), -1
    // ended through the common end without a placement (refused class,
    // nothing to place).
    int32_t Place(CLadderRow& row, const EntryDialogResult& result, int32_t insertMode);

private:
    LadderEditorHost& m_host;
};

} // namespace qv
