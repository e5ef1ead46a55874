/*
 * Runs one typed ladder statement against a program built from row texts and checks the outcome.
 * RunEditCase builds the program, places the cursor, attaches a recording listener and takes a
 * snapshot before ApplyStatement maps the statement to a row operation. The listener's records,
 * the row texts and the snapshot then show whether the edit was refused, left everything alone or
 * gave the expected rows. Every case ends with checks of the cursor, the model's invariants and
 * the row groups.
 */
#include "support/LadderEditHarness.h"

#include "core/services/CResTextService.h"
#include "core/file/CScrambledFile.h"
#include "core/catalogue/InstrQueries.h"
#include "platform/ByteString.h"
#include "platform/File.h"
#include "support/LadderInvariants.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

namespace qv::test {

void BuildEditableProgram(CLadderProgram& program, const std::vector<std::string>& rows) {
    BuildRows(program, rows);
    // Has to follow BuildRows, which empties the network lists and derives the groups copied here.
    // The last group is then dropped from the copy, while rowGroups keeps it.
    program.networkRanges = program.rowGroups;
    if (!program.networkRanges.empty()) program.networkRanges.pop_back();
    program.cursorRow = 0;
    program.cursorColumn = 0;
    program.cursorRowKind = RowNormal;
}

// Joins the written bytes with the row texts, the row groups and the cursor's row kind, so a
// change in any of these makes two states differ. The bytes may hold zeros, which std::string
// keeps.
std::string ProgramState(CLadderProgram& program) {
    CMemFile mem;
    CScrambledFile file(mem);
    program.Write(file);
    std::string state = mem.Data();
    for (const std::string& row : DescribeRows(program))
        state += "\n" + row;
    for (const RowRange& g : program.rowGroups)
        state += Format("\ngroup [%d, %d]", g.firstRow, g.lastRow);
    return state + Format("\ncursor kind %d", static_cast<int32_t>(program.cursorRowKind));
}

std::string CheckGroupsMatchRows(const CLadderProgram& program) {
    // Deriving overwrites the groups, so it runs on a copy and the program under test keeps its
    // own for the comparison.
    CLadderProgram copy;
    copy.CopyFrom(program);
    copy.DeriveRowGroups();
    auto text = [](const std::vector<RowRange>& groups) {
        std::string out;
        for (const RowRange& g : groups)
            out += Format("[%d, %d]", g.firstRow, g.lastRow);
        return out;
    };
    if (copy.rowGroups == program.rowGroups) return {};
    return "groups " + text(program.rowGroups) + " but the rows give " + text(copy.rowGroups);
}

int32_t ApplyStatement(CLadderProgram& program, const std::string& statement,
                       const DeviceCommentSource* comments, int32_t columnInserted) {
    // The cursor's row must exist, as the pointer is dereferenced unchecked. Row and column are
    // taken once, before the operation can move the cursor.
    CLadderRow& row = *program.GetRow(program.cursorRow);
    const int32_t c = program.cursorColumn;
    std::vector<std::string> words;
    // Repeated blanks yield empty words, which would otherwise push the operand out of words[1].
    for (const std::string& word : Split(Trim(statement), ' '))
        if (!word.empty()) words.push_back(word);
    const std::string mnemonic = words.empty() ? std::string() : words[0];
    const std::string operand = words.size() > 1 ? words[1] : std::string();

    // The comma drops whatever the operation gives and returns 1. The tool commands are matched by
    // name here, before the instruction lookup below.
    if (mnemonic == "-") return row.InsertHorizontalLine(c), 1;
    if (mnemonic == "LINK") return row.SetVerticalLink(c), 1;
    if (mnemonic == "UNLINK") return row.ClearVerticalLink(c), 1;
    if (mnemonic == "CLEAR") return row.ClearElementAt(c), 1;
    if (mnemonic == "LABEL") return row.InsertLabel(operand, c, comments), 1;
    if (mnemonic == "CONNECTOR") return row.SetConnectorCell(operand, c), 1;
    // The same operation as a typed open contact, but with 1 where that passes 0.
    if (mnemonic == "ORTOOL") return row.InsertOpenContact(words, operand, c, 1, comments, columnInserted);

    // The instruction class is read as a cell kind, so the kind of cell a mnemonic produces
    // selects the operation. A class without a case returns -1 and leaves the row untouched.
    switch (static_cast<LadderCellKind>(GetInstrClass(mnemonic))) {
    case CellOpenContact:
        return row.InsertOpenContact(words, operand, c, 0, comments, columnInserted);
    case CellClosedContact:
        return row.InsertClosedContact(words, operand, c, 0, comments, columnInserted);
    case CellRisingContact:
        return row.InsertRisingContact(words, operand, c, 0, comments, columnInserted);
    case CellFallingContact:
        return row.InsertFallingContact(words, operand, c, 0, comments, columnInserted);
    case CellInverter:
        return row.InsertInverter(c), 1;
    case CellCompareHead: {
        // The form from the first letter, or the second after D.
        const char letter = mnemonic.size() > 1 && mnemonic[0] == 'D' ? mnemonic[1] : mnemonic[0];
        // Only a leading D is skipped: a mnemonic starting with L gives Load, one starting with DO
        // gives Or, and every other letter falls to And.
        const CompareForm form = letter == 'L'   ? CompareForm::Load
                                 : letter == 'O' ? CompareForm::Or
                                                 : CompareForm::And;
        return row.InsertCompareContact(words, form, c, comments), 1;
    }
    case CellCoil:
        return row.InsertCoil(words, c, comments), 1;
    case CellInvertedCoil:
        return row.InsertInvertedCoil(words, c, comments), 1;
    case CellBoxHead:
        // The count leaves out the mnemonic: three words give 2.
        return row.InsertInstructionBox(words, int32_t(words.size()) - 1, c, comments), 1;
    case CellSingleInstruction:
        return row.InsertSingleCellInstruction(statement, c), 1;
    case CellEnd:
        return row.InsertEndInstruction(statement, c), 1;
    default:
        return -1;
    }
}

void RunEditCase(const EditCase& c) {
    SCOPED_TRACE(c.name);
    CLadderProgram program(c.standalone ? ProgramStandalone : ProgramSfcBlock);
    BuildEditableProgram(program, c.rows);
    program.cursorRow = c.cursorRow;
    program.cursorColumn = c.cursorColumn;
    RecordingEditListener listener;
    program.SetEditListener(&listener);
    // Taken after the cursor is placed and before the statement runs, so that the edit is the only
    // source of a difference.
    const std::string before = ProgramState(program);
    const CLadderRow* cursorRow = program.GetRow(c.cursorRow);

    ApplyStatement(program, c.statement);

    // A case names either a refusal or expected rows. With both, the expectations would contradict
    // each other: a refusal allows no report, expected rows demand exactly one.
    if (c.refusal) {
        EXPECT_EQ(listener.refusals, std::vector<int32_t>{c.refusal});
        CResTextService* texts = CResTextService::Instance();
        // ASSERT leaves the function on failure, so texts[0] is not read from an empty list.
        ASSERT_EQ(listener.texts.size(), 1u);
        EXPECT_EQ(listener.texts[0], texts ? texts->FindLadErrorStr(c.refusal) : std::string());
        EXPECT_EQ(cursorRow->errorCode, c.refusal);
        EXPECT_TRUE(listener.reports.empty());
    } else {
        EXPECT_TRUE(listener.refusals.empty());
    }
    if (c.expected.empty()) {
        EXPECT_EQ(ProgramState(program), before) << "the program changed";
    } else {
        EXPECT_EQ(DescribeRows(program), c.expected);
        EXPECT_EQ(listener.reports.size(), 1u) << "one report per operation";
    }
    EXPECT_EQ(program.cursorRow, c.cursorRowAfter);
    EXPECT_EQ(program.cursorColumn, c.cursorColumnAfter);
    EXPECT_LADDER_CONSISTENT(program);
    // The invariants only ask that the groups cover the rows without gaps; this also asks that
    // they split where the rows themselves do.
    EXPECT_EQ(CheckGroupsMatchRows(program), "");
}

} // namespace qv::test
