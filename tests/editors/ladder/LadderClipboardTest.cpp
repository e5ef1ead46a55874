// Copy, cut, delete and paste of the ladder editor through the clipboard
// file, within one program and into a second one.
#include "editors/ladder/LadderClipboard.h"

#include "compile/InstallCompileHooks.h"
#include "core/file/CScrambledFile.h"
#include "core/ladder/CLadderProgram.h"
#include "document/CDeviceCommentStore.h"
#include "document/ProgramEntry.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "editors/ladder/LadderClipboardCommandState.h"
#include "editors/ladder/LadderClipboardFile.h"
#include "editors/ladder/LadderClipboardSelection.h"
#include "editors/ladder/LadderDragMarking.h"
#include "editors/ladder/LadderSelectAll.h"
#include "editors/ladder/LadderSelection.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/TextCodec.h"
#include "support/CodePageCharacters.h"
#include "support/LadderEditHarness.h"
#include "support/LadderInvariants.h"
#include "support/LadderRowText.h"
#include "support/StepTexts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Rows = std::vector<std::string>;
const char* const kLadderClipboardTrailing = ". . . . . .";

class LadderClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        program.SetEditListener(&listener);
        second.SetEditListener(&listener);
    }

    // The selection of the cells of rows first..last, columns from..to, as
    // the view's selection list gives it (marks set).
    LadderSelectionItems Select(CLadderProgram& p, int32_t first, int32_t last, int32_t from, int32_t to) {
        LadderSelectionItems selection;
        for (int32_t r = first; r <= last; ++r) {
            for (int32_t c = from; c <= to; ++c) {
                CLadderCell* cell = p.GetRow(r)->GetCellAt(c);
                cell->selected = 1;
                selection.push_back({r, c, cell, RowNormal, {}});
            }
        }
        return selection;
    }
    void Cursor(CLadderProgram& p, int32_t row, int32_t column) {
        p.cursorRow = row;
        p.cursorColumn = column;
    }
    // Copies whole rows, as a drag down the step-number column from
    // pressRow to lastRow selects them.
    bool CopyWholeRows(CLadderProgram& p, int32_t pressRow, int32_t lastRow) {
        const int32_t anchor = RowDragAnchor(p, pressRow);
        MarkWholeRows(p, anchor, lastRow, -1);
        LadderSelection selection;
        selection.Build(p, anchor, -1, lastRow);
        const bool copied = clipboard.CopySelection(p, ClipboardItemsOf(selection.Records()));
        selection.Clear(p);
        return copied;
    }

    test::TempDir dir;
    LadderClipboard clipboard{dir.File(kLadderClipboardFileName)};
    CLadderProgram program{ProgramSfcBlock};
    CLadderProgram second{ProgramSfcBlock};
    test::RecordingEditListener listener;
};

TEST_F(LadderClipboardTest, ACompareContactCopiedAtTheCursorPastesWhole) {
    test::BuildEditableProgram(program, {". =:>#3 c:D0 C:K1 (:Y0", kLadderClipboardTrailing});
    Cursor(program, 0, 1); // on its middle cell
    ASSERT_TRUE(clipboard.CopySelection(program, {}));
    ASSERT_EQ(clipboard.clipboardRows.size(), 3u);
    EXPECT_EQ(clipboard.selectedColumnCount, 3);
    EXPECT_EQ(clipboard.selectedRowCount, 1);

    // Another program, with another clipboard object: only the file carries it.
    test::BuildEditableProgram(second, {". X:X0 . . . (:Y1", kLadderClipboardTrailing});
    Cursor(second, 0, 1);
    LadderClipboard other(dir.File(kLadderClipboardFileName));
    ASSERT_TRUE(other.HasClipboardFile());
    ASSERT_TRUE(other.PasteClipboard(second, false));
    EXPECT_EQ(test::DescribeRows(second), (Rows{". X:X0 =:>#3 c:D0 C:K1 (:Y1", kLadderClipboardTrailing}));
    EXPECT_EQ(second.cursorRow, 0);
    EXPECT_EQ(second.cursorColumn, 3);
    EXPECT_LADDER_CONSISTENT(second);
    EXPECT_EQ(test::CheckGroupsMatchRows(second), "");
    EXPECT_TRUE(listener.refusals.empty());
}

TEST_F(LadderClipboardTest, NothingToCopyLeavesNoFile) {
    test::BuildEditableProgram(program, {". X:X0 - - - (:Y0", kLadderClipboardTrailing});
    Cursor(program, 0, 9); // no cell there
    EXPECT_FALSE(clipboard.CopySelection(program, {}));
    EXPECT_FALSE(clipboard.HasClipboardFile());
    EXPECT_FALSE(clipboard.PasteClipboard(program, false));
}

// An empty cell at the cursor, such as a row's step number without a label,
// copies nothing: the clipboard keeps what it held. A label there is copied.
TEST_F(LadderClipboardTest, AnEmptyCellAtTheCursorCopiesNothing) {
    test::BuildEditableProgram(program,
                               {". X:X0 - . - (:Y0", "L:P0 X:T0 - - - (:Y1", kLadderClipboardTrailing});
    const struct {
        const char* what;
        int32_t row, column;
        bool copied;
    } cases[] = {
        {"the step number of a row without a label", 0, -1, false},
        {"an empty cell among the rung's", 0, 2, false},
        {"the step number of a row with a label", 1, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Cursor(program, 1, 0); // the contact T0 is on the clipboard
        ASSERT_TRUE(clipboard.CopySelection(program, {}));
        Cursor(program, c.row, c.column);
        EXPECT_EQ(LadderClipboard::HasItemAtCursor(program), c.copied);
        EXPECT_EQ(clipboard.CopySelection(program, {}), c.copied);
        ClipRecordList read;
        ASSERT_TRUE(ReadLadderClipboardFile(clipboard.clipboardFilePath, read));
        ASSERT_EQ(read.size(), 1u);
        ASSERT_TRUE(read[0].cell);
        EXPECT_EQ(read[0].cell->text, c.copied ? "P0" : "T0");
    }
}

// A clipboard of empty cells alone (as an earlier copy of a bare step number
// left it) pastes nothing: the element it would land on stays.
TEST_F(LadderClipboardTest, APasteOfNothingChangesNothing) {
    test::BuildEditableProgram(program, {". X:X0 - - - (:Y0", kLadderClipboardTrailing});
    const CLadderCell empty(nullptr);
    for (const int32_t cells : {1, 3}) {
        ClipRecordList nothing;
        for (int32_t i = 0; i < cells; ++i) {
            ClipRecord record;
            record.row = 0;
            record.column = i - 1;
            record.cell = MakeClipCell(empty);
            nothing.push_back(std::move(record));
        }
        ASSERT_TRUE(WriteLadderClipboardFile(clipboard.clipboardFilePath, nothing));
        for (const int32_t column : {-1, 0, 1}) {
            SCOPED_TRACE(testing::Message() << cells << " empty cells at column " << column);
            Cursor(program, 0, column);
            const std::string before = test::ProgramState(program);
            EXPECT_FALSE(clipboard.PasteClipboard(program, false));
            EXPECT_EQ(test::ProgramState(program), before);
        }
    }
}

TEST_F(LadderClipboardTest, CommentRowsAreCopiedWholeWhateverTheirLength) {
    const std::string longBlock(1200, 'b');
    const std::string longOutput(150, 'o');
    test::BuildEditableProgram(
        program, {"*" + longBlock, "<" + longOutput, ". X:X0 - - - (:Y0", kLadderClipboardTrailing});
    struct Case {
        int32_t row;
        ClipItemKind kind;
        int32_t column;
        std::string text;
    } cases[] = {
        {0, ClipItemKind::BlockComment, -1, longBlock},
        {1, ClipItemKind::OutputComment, 0, longOutput},
    };
    for (const Case& c : cases) {
        Cursor(program, c.row, -2);
        ASSERT_TRUE(clipboard.CopySelection(program, {})) << c.row;
        ClipRecordList read;
        ASSERT_TRUE(ReadLadderClipboardFile(clipboard.clipboardFilePath, read));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].kind, c.kind);
        EXPECT_EQ(read[0].column, c.column);
        EXPECT_EQ(read[0].text, c.text);
    }
}

// The bytes of a text as a project file holds it in a ladder block: masked.
std::string MaskedInFile(const std::string& text, CodePage cp) {
    std::string bytes = EncodeText(text, cp).value_or(std::string());
    for (char& c : bytes)
        c = char(c ^ kScrambleKey);
    return bytes;
}

// A ladder copy from a project of one code page pasted into a project of
// the other: the pasted comments read as they were copied, whatever the
// pasting project's code page holds, and its file holds them in its own
// code page's bytes (a character it lacks folded into its form there).
TEST_F(LadderClipboardTest, ACopyIntoAProjectOfTheOtherCodePageKeepsItsCharacters) {
    const CodePage saved = SystemCodePage();
    struct Case {
        CodePage from, to;
        std::string both;    // characters both code pages hold
        std::string lacking; // characters the pasting project's lacks
    } cases[] = {
        {CodePage::Gbk936, CodePage::Big5_950, "水位上限", "马达运转"},
        {CodePage::Big5_950, CodePage::Gbk936, "水位上限", "準備"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to == CodePage::Big5_950 ? "into Big5" : "into GBK");
        SetSystemCodePage(c.from);
        CLadderProgram source(ProgramStandalone);
        source.SetEditListener(&listener);
        const std::string block = c.both + " " + c.lacking;
        test::BuildEditableProgram(
            source, {"* " + block, "<" + c.lacking, ". X:X0 - - - (:Y0", kLadderClipboardTrailing});
        source.maxColumns = 5;
        ASSERT_TRUE(CopyWholeRows(source, 2, 2));

        // The other project, open in its own code page; a new clipboard
        // object, as in another running program.
        SetSystemCodePage(c.to);
        ProjectDocument doc;
        doc.textCodePage = c.to;
        ASSERT_TRUE(doc.AddProgram(0, "main", ProgramKind::Ladder));
        doc.ActivateProgram(0);
        CLadderProgram* target = doc.GetActiveLadderProgram();
        ASSERT_NE(target, nullptr);
        target->SetEditListener(&listener);
        test::BuildEditableProgram(*target, {kLadderClipboardTrailing});
        target->maxColumns = 5;
        LadderClipboard other(dir.File(kLadderClipboardFileName));
        other.pasteCodePage = [&doc] { return doc.textCodePage; };
        Cursor(*target, 0, -1);
        ASSERT_TRUE(other.PasteClipboard(*target, false));
        EXPECT_EQ(test::DescribeRows(*target), test::DescribeRows(source));
        EXPECT_EQ(target->GetRow(0)->blockCommentText, source.GetRow(0)->blockCommentText);
        EXPECT_EQ(target->GetRow(1)->outputCommentText, source.GetRow(1)->outputCommentText);

        ASSERT_EQ(target->CompileToStatements(), 1) << target->compileErrorCode;
        const std::string path = dir.File("pasted.zrc");
        doc.silentSave = 1;
        ASSERT_EQ(doc.WriteProjectFile(path, ProjectRecords()), 1);
        std::string file;
        ASSERT_TRUE(ReadWholeFile(path, file));
        const std::string folded = FoldIntoCodePage(block, c.to).value_or(std::string());
        EXPECT_NE(file.find(MaskedInFile(folded, c.to)), std::string::npos);
        EXPECT_EQ(file.find(MaskedInFile(block, c.from)), std::string::npos);
        // The project is left as the user saw it.
        EXPECT_EQ(target->GetRow(0)->blockCommentText, source.GetRow(0)->blockCommentText);
    }
    SetSystemCodePage(saved);
}

TEST_F(LadderClipboardTest, ARefusedPasteLeavesTheProgramUnchanged) {
    struct Case {
        const char* what;
        Rows source;
        int32_t copyRow, copyColumn;
        Rows target;
        int32_t row, column;
        int32_t refusal; // 0: refused without a message
    } cases[] = {
        {"a label pasted outside the label column",
         {"L:P0 X:X0 - - - (:Y0", kLadderClipboardTrailing},
         0,
         -1,
         {". X:X1 - - - (:Y1", kLadderClipboardTrailing},
         0,
         1,
         43},
        {"the cursor on a comment row",
         {". X:X0 - - - (:Y0", kLadderClipboardTrailing},
         0,
         1,
         {"*note", ". X:X1 - - - (:Y1", kLadderClipboardTrailing},
         0,
         -2,
         43},
        {"a block starting on the middle of a comparison",
         {". X:X0 - - - (:Y0", kLadderClipboardTrailing},
         0,
         1,
         {". =:>#3 c:D0 C:K1 (:Y1", kLadderClipboardTrailing},
         0,
         1,
         43},
        {"a block ending on the head of a comparison",
         {". =:>#3 c:D0 C:K1 (:Y0", kLadderClipboardTrailing},
         0,
         0,
         {". . X:X1 =:>#3 c:D0 C:K2", kLadderClipboardTrailing},
         0,
         1,
         43},
        {"a block reaching past the row's end",
         {". =:>#3 c:D0 C:K1 (:Y0", kLadderClipboardTrailing},
         0,
         0,
         {". X:X1 - - - (:Y1", kLadderClipboardTrailing},
         0,
         3,
         43},
        {"a contact onto a coil at the block's end",
         {". X:X0 - - - (:Y0", kLadderClipboardTrailing},
         0,
         1,
         {". X:X1 - - - (:Y1", kLadderClipboardTrailing},
         0,
         4,
         43},
    };
    for (const Case& c : cases) {
        listener.refusals.clear();
        test::BuildEditableProgram(program, c.source);
        Cursor(program, c.copyRow, c.copyColumn);
        ASSERT_TRUE(clipboard.CopySelection(program, {})) << c.what;
        test::BuildEditableProgram(second, c.target);
        Cursor(second, c.row, c.column);
        const std::string before = test::ProgramState(second);
        EXPECT_FALSE(clipboard.PasteClipboard(second, false)) << c.what;
        EXPECT_EQ(test::ProgramState(second), before) << c.what;
        EXPECT_EQ(listener.refusals, c.refusal ? std::vector<int32_t>{c.refusal} : std::vector<int32_t>{})
            << c.what;
    }
}

TEST_F(LadderClipboardTest, APastedCoilLandsInTheOutputColumn) {
    test::BuildEditableProgram(program, {". X:X0 - - - (:Y0", kLadderClipboardTrailing});
    Cursor(program, 0, 4);
    ASSERT_TRUE(clipboard.CopySelection(program, {}));
    test::BuildEditableProgram(second, {". X:X1 . . . .", kLadderClipboardTrailing});
    Cursor(second, 0, 1);
    ASSERT_TRUE(clipboard.PasteClipboard(second, false));
    EXPECT_EQ(test::DescribeRows(second), (Rows{". X:X1 . . . (:Y0", kLadderClipboardTrailing}));
    EXPECT_EQ(second.cursorColumn, 4);
    EXPECT_LADDER_CONSISTENT(second);
}

TEST_F(LadderClipboardTest, PastingAtTheLastRowAppendsBeforeIt) {
    test::BuildEditableProgram(program, {". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", kLadderClipboardTrailing});
    ASSERT_TRUE(clipboard.CopySelection(program, Select(program, 0, 1, -1, 4)));
    EXPECT_EQ(clipboard.selectedRowCount, 2);
    EXPECT_EQ(clipboard.selectedColumnCount, 6);

    test::BuildEditableProgram(second, {". X:X5 - - - (:Y5", kLadderClipboardTrailing});
    Cursor(second, 1, -1);
    ASSERT_TRUE(clipboard.PasteClipboard(second, false));
    EXPECT_EQ(test::DescribeRows(second), (Rows{". X:X5 - - - (:Y5", ". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1",
                                                kLadderClipboardTrailing}));
    EXPECT_EQ(second.cursorRow, 2);
    EXPECT_LADDER_CONSISTENT(second);
    EXPECT_EQ(test::CheckGroupsMatchRows(second), "");
}

// Home and Ctrl+Home put the cursor on the step-number column: cells copied
// from the rungs paste there as from column 0.
TEST_F(LadderClipboardTest, OnTheStepNumberColumnCopiedRungsPasteAsFromColumnZero) {
    struct Case {
        const char* what;
        Rows source;
        int32_t first, last, from, to; // the selection; from > to: the cell at (first, from)
        bool insertMode;
    } cases[] = {
        {"two networks",
         {". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", kLadderClipboardTrailing},
         0,
         1,
         0,
         4,
         false},
        {"two networks in insert mode",
         {". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", kLadderClipboardTrailing},
         0,
         1,
         0,
         4,
         true},
        {"a contact at the cursor", {". X:X0 - - - (:Y0", kLadderClipboardTrailing}, 0, 0, 0, -1, false},
    };
    for (const Case& c : cases) {
        listener.refusals.clear();
        test::BuildEditableProgram(program, c.source);
        Cursor(program, c.first, c.from);
        ASSERT_TRUE(clipboard.CopySelection(program, c.from <= c.to
                                                         ? Select(program, c.first, c.last, c.from, c.to)
                                                         : LadderSelectionItems{}))
            << c.what;
        // The same paste with the cursor on column 0, for comparison.
        test::BuildEditableProgram(second, {". X:X5 - - - (:Y5", kLadderClipboardTrailing});
        Cursor(second, 0, 0);
        ASSERT_TRUE(clipboard.PasteClipboard(second, c.insertMode)) << c.what;
        const Rows expected = test::DescribeRows(second);
        const int32_t expectedColumn = second.cursorColumn;

        test::BuildEditableProgram(second, {". X:X5 - - - (:Y5", kLadderClipboardTrailing});
        Cursor(second, 0, -1);
        ASSERT_TRUE(clipboard.PasteClipboard(second, c.insertMode)) << c.what;
        EXPECT_EQ(test::DescribeRows(second), expected) << c.what;
        EXPECT_EQ(second.cursorColumn, expectedColumn) << c.what;
        EXPECT_TRUE(listener.refusals.empty()) << c.what;
        EXPECT_LADDER_CONSISTENT(second);
    }
}

// A clipboard file from elsewhere, its cells at scattered columns: the paste
// leaves a program that saves and reopens unchanged.
TEST_F(LadderClipboardTest, AForeignClipboardFilePastesAsItReopens) {
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, LadderCellKind>> cells;
    } cases[] = {
        {"scattered columns", {{0, CellEmpty}, {32, CellOpenContact}, {58, CellCoil}}},
        {"the widest row", {{0, CellEmpty}, {99, CellCoil}}},
        {"the label column to the last", {{-1, CellEmpty}, {99, CellCoil}}},
    };
    for (const Case& c : cases) {
        ClipRecordList records;
        for (const auto& [column, kind] : c.cells) {
            ClipRecord r;
            r.column = column;
            r.cell = std::make_unique<CLadderCell>(nullptr);
            r.cell->kind = kind;
            r.cell->column = column;
            if (kind != CellEmpty) r.cell->text = kind == CellCoil ? "Y0" : "X0";
            records.push_back(std::move(r));
        }
        ASSERT_TRUE(WriteLadderClipboardFile(dir.File(kLadderClipboardFileName), records)) << c.what;
        CLadderProgram target;
        target.SetEditListener(&listener);
        test::BuildEditableProgram(target, {". X:X5 - - - (:Y5", kLadderClipboardTrailing});
        Cursor(target, 1, -1);
        ASSERT_TRUE(clipboard.PasteClipboard(target, false)) << c.what;
        EXPECT_LE(target.maxColumns, kMaxLadderColumns) << c.what;

        CMemFile mem;
        CScrambledFile file(mem);
        ASSERT_TRUE(target.Write(file)) << c.what;
        CLadderProgram reopened;
        CMemFile in(mem.Data());
        CScrambledFile inFile(in);
        std::string error;
        ASSERT_TRUE(reopened.Read(inFile, &error)) << c.what << ": " << error;
        EXPECT_EQ(test::DescribeRows(reopened), test::DescribeRows(target)) << c.what;
        EXPECT_EQ(reopened.maxColumns, target.maxColumns) << c.what;
        for (const auto& row : target.rows) {
            if (row->IsNormal()) {
                EXPECT_EQ(row->CellCount(), target.rows[0]->CellCount()) << c.what;
            }
        }
    }
}

// A latch (X0 and not X1 drive Y0, which holds itself through the branch
// below), alone or with its comments, selected as a drag selects it (over
// its cells, or down the step-number column, which takes the comment rows
// above along) and pasted into the empty row below it or into another
// program: the pasted rows are one network, which compiles to the
// statements of the copied one.
TEST_F(LadderClipboardTest, APastedNetworkWithABranchCompilesAsTheCopiedOne) {
    InstallCompileHooks();
    const Rows latch{". X:X0| /:X1 - - (:Y0", ". X:Y0 . . . ."};
    const test::Texts latchLines{"LD X0", "OR Y0", "ANI X1", "OUT Y0"};
    const Rows withComments{"* latch", "<lamp", ". X:X0| /:X1 - - (:Y0", ". X:Y0 . . . ."};
    struct Case {
        const char* what;
        Rows network;
        int32_t firstRow; // the network's first normal row, where the drag starts
        bool stepColumn;  // else over the cells from column 0 to the output column
        bool intoAnother; // else into the empty row below the network
        bool insertMode;
        test::Texts pasted; // the statements the pasted rows add; none: all the copied network's
    } cases[] = {
        {"cells dragged, the row below", latch, 0, false, false, false, latchLines},
        {"the step-number column, the row below", latch, 0, true, false, false, latchLines},
        {"cells dragged, another program", latch, 0, false, true, false, latchLines},
        {"the step-number column, another program", latch, 0, true, true, false, latchLines},
        {"cells dragged, the row below in insert mode", latch, 0, false, false, true, latchLines},
        {"the step-number column, another program in insert mode", latch, 0, true, true, true, latchLines},
        {"with a block comment, cells dragged",
         {"* latch", latch[0], latch[1]},
         1,
         false,
         false,
         false,
         latchLines},
        {"with its comments, the step-number column", withComments, 2, true, true, false, {}},
        {"with its comments, the step-number column, the row below", withComments, 2, true, false, false, {}},
    };
    for (const Case& c : cases) {
        CLadderProgram source(ProgramStandalone);
        CLadderProgram other(ProgramStandalone);
        source.SetEditListener(&listener);
        other.SetEditListener(&listener);
        listener.refusals.clear();
        Rows rows = c.network;
        rows.push_back(kLadderClipboardTrailing);
        test::BuildEditableProgram(source, rows);
        source.maxColumns = 5;
        ASSERT_EQ(source.CompileToStatements(), 1) << c.what;
        const test::Texts pasted = c.pasted.empty() ? test::TextsOf(source.m_steps) : c.pasted;

        const int32_t lastRow = source.rowCount - 2;
        LadderSelection selection;
        if (c.stepColumn) {
            const int32_t anchor = RowDragAnchor(source, c.firstRow);
            MarkWholeRows(source, anchor, lastRow, -1);
            selection.Build(source, anchor, -1, lastRow);
        } else {
            MarkCellBlock(source, c.firstRow, lastRow, 0, 4);
            selection.Build(source, c.firstRow, 0, lastRow);
        }
        ASSERT_TRUE(clipboard.CopySelection(source, ClipboardItemsOf(selection.Records()))) << c.what;
        selection.Clear(source);

        test::BuildEditableProgram(other, {". X:X5 - - - (:Y5", kLadderClipboardTrailing});
        other.maxColumns = 5;
        ASSERT_EQ(other.CompileToStatements(), 1) << c.what;
        CLadderProgram& target = c.intoAnother ? other : source;
        test::Texts expected = test::TextsOf(target.m_steps);
        expected.insert(expected.end(), pasted.begin(), pasted.end());

        const int32_t firstPasted = target.rowCount - 1;
        Cursor(target, firstPasted, c.stepColumn ? -1 : 0);
        ASSERT_TRUE(clipboard.PasteClipboard(target, c.insertMode)) << c.what;
        EXPECT_TRUE(listener.refusals.empty()) << c.what;
        ASSERT_FALSE(target.networkRanges.empty()) << c.what;
        EXPECT_EQ(target.networkRanges.back(), (RowRange{firstPasted, target.rowCount - 2})) << c.what;
        EXPECT_LADDER_CONSISTENT(target);
        EXPECT_EQ(test::CheckGroupsMatchRows(target), "") << c.what;
        const int32_t compiled = target.CompileToStatements();
        EXPECT_EQ(compiled, 1) << c.what << ": error " << target.compileErrorCode;
        if (compiled == 1) {
            EXPECT_EQ(test::TextsOf(target.m_steps), expected) << c.what;
        }
    }
}

// The first row of a latch, its link hanging down, pasted into a row
// inserted above the block comment that heads the next network: the link
// joins no network across the comment, before or after a compile, and the
// program compiles as the same rows without the link would.
TEST_F(LadderClipboardTest, ALinkHangingOverABlockCommentJoinsNoNetwork) {
    InstallCompileHooks();
    const Rows latch{". X:X0| /:X1 - - (:Y0", ". X:Y0 . . . ."};
    for (const bool compiledFirst : {false, true}) {
        CLadderProgram source(ProgramStandalone);
        CLadderProgram target(ProgramStandalone);
        source.SetEditListener(&listener);
        target.SetEditListener(&listener);
        listener.refusals.clear();
        test::BuildEditableProgram(source, {latch[0], latch[1], kLadderClipboardTrailing});
        source.maxColumns = 5;
        MarkCellBlock(source, 0, 0, 0, 4);
        LadderSelection selection;
        selection.Build(source, 0, 0, 0);
        ASSERT_TRUE(clipboard.CopySelection(source, ClipboardItemsOf(selection.Records())));
        selection.Clear(source);

        test::BuildEditableProgram(
            target, {". X:X5 - - - (:Y5", "* pump", ". X:X6 - - - (:Y6", kLadderClipboardTrailing});
        target.maxColumns = 5;
        if (compiledFirst) {
            ASSERT_EQ(target.CompileToStatements(), 1);
        }
        // Insert Row on the comment row, then paste into the new row.
        ASSERT_TRUE(target.InsertRow(1));
        Cursor(target, 1, 0);
        ASSERT_TRUE(clipboard.PasteClipboard(target, false)) << compiledFirst;
        EXPECT_TRUE(listener.refusals.empty()) << compiledFirst;
        EXPECT_EQ(test::DescribeRows(target), (Rows{". X:X5 - - - (:Y5", latch[0], "* pump",
                                                    ". X:X6 - - - (:Y6", kLadderClipboardTrailing}))
            << compiledFirst;
        EXPECT_LADDER_CONSISTENT(target);
        EXPECT_EQ(test::CheckGroupsMatchRows(target), "") << compiledFirst;
        ASSERT_EQ(target.CompileToStatements(), 1) << compiledFirst << ": error " << target.compileErrorCode;
        EXPECT_EQ(test::TextsOf(target.m_steps),
                  (test::Texts{"LD X5", "OUT Y5", "LD X0", "ANI X1", "OUT Y0", "* pump", "LD X6", "OUT Y6"}))
            << compiledFirst;
    }
}

// Whole rows, copied by dragging down the step-number column, paste at the
// row clicked whichever of its cells was clicked, in the same program and
// in another, as they paste with the step-number cell clicked.
TEST_F(LadderClipboardTest, WholeRowsPasteAtTheClickedRowWhicheverCellIsClicked) {
    const Rows source{". X:X5 - - - (:Y5", ". X:X0| /:X1 - - (:Y0", ". X:Y0 . . . .",
                      kLadderClipboardTrailing};
    const Rows other{". X:X6 - - - (:Y6", kLadderClipboardTrailing};
    for (const bool intoAnother : {false, true}) {
        for (const int32_t column : {0, 2, 4}) {
            const std::string what =
                (intoAnother ? "another program, column " : "the same program, column ") +
                std::to_string(column);
            CLadderProgram copied(ProgramStandalone);
            copied.SetEditListener(&listener);
            test::BuildEditableProgram(copied, source);
            copied.maxColumns = 5;
            ASSERT_TRUE(CopyWholeRows(copied, 1, 2)) << what;

            auto pasted = [&](int32_t clicked, Rows* rows) {
                CLadderProgram target(ProgramStandalone);
                target.SetEditListener(&listener);
                test::BuildEditableProgram(target, intoAnother ? other : source);
                target.maxColumns = 5;
                Cursor(target, target.rowCount - 1, clicked);
                const bool done = clipboard.PasteClipboard(target, false);
                *rows = test::DescribeRows(target);
                EXPECT_LADDER_CONSISTENT(target);
                return done;
            };
            Rows expected, got;
            ASSERT_TRUE(pasted(-1, &expected)) << what;
            listener.refusals.clear();
            EXPECT_TRUE(pasted(column, &got)) << what;
            EXPECT_TRUE(listener.refusals.empty()) << what;
            EXPECT_EQ(got, expected) << what;
        }
    }
}

// There and back: a network with its comments, copied down the step-number
// column and pasted into an empty program, gives that program the copied
// one's block byte for byte once both are compiled.
TEST_F(LadderClipboardTest, ANetworkPastedIntoAnEmptyProgramIsTheSameBlock) {
    InstallCompileHooks();
    const auto blockBytes = [](CLadderProgram& p) {
        CMemFile mem;
        CScrambledFile file(mem);
        EXPECT_TRUE(p.Write(file));
        return mem.Data();
    };
    CLadderProgram source(ProgramStandalone);
    CLadderProgram target(ProgramStandalone);
    source.SetEditListener(&listener);
    target.SetEditListener(&listener);
    test::BuildEditableProgram(
        source, {"* latch", "<lamp", ". X:X0| /:X1 - - (:Y0", ". X:Y0 . . . .", kLadderClipboardTrailing});
    test::BuildEditableProgram(target, {kLadderClipboardTrailing});
    source.maxColumns = target.maxColumns = 5;
    ASSERT_EQ(source.CompileToStatements(), 1);
    const auto copied = blockBytes(source);

    ASSERT_TRUE(CopyWholeRows(source, 2, 3));
    Cursor(target, 0, -1);
    ASSERT_TRUE(clipboard.PasteClipboard(target, false));
    ASSERT_EQ(target.CompileToStatements(), 1) << target.compileErrorCode;
    EXPECT_EQ(test::DescribeRows(target), test::DescribeRows(source));
    // The block holds the cursor too, which the paste left on its last row.
    Cursor(target, source.cursorRow, source.cursorColumn);
    EXPECT_EQ(blockBytes(target), copied);
}

// There and back over every character of both code pages: networks headed
// by block comments that hold them all, copied down the step-number column
// and pasted into another program, come back byte for byte.
TEST_F(LadderClipboardTest, CommentsOfEveryCharacterPasteAsCopied) {
    for (const CodePage codePage : {CodePage::Gbk936, CodePage::Big5_950}) {
        const std::vector<std::string> characters = test::CodePageCharacters(codePage);
        ASSERT_GT(characters.size(), 13000u);
        Rows rows;
        std::string comment;
        for (size_t i = 0; i < characters.size(); ++i) {
            comment += characters[i];
            if (comment.size() < 1000 && i + 1 < characters.size()) continue;
            rows.push_back("* " + comment);
            rows.push_back(". X:X0 - - - (:Y0");
            comment.clear();
        }
        rows.push_back(kLadderClipboardTrailing);
        CLadderProgram source(ProgramStandalone);
        CLadderProgram target(ProgramStandalone);
        source.SetEditListener(&listener);
        target.SetEditListener(&listener);
        test::BuildEditableProgram(source, rows);
        test::BuildEditableProgram(target, {kLadderClipboardTrailing});
        source.maxColumns = target.maxColumns = 5;
        const int32_t lastRow = int32_t(rows.size()) - 2;
        ASSERT_TRUE(CopyWholeRows(source, 1, lastRow)) << int(codePage);
        Cursor(target, 0, -1);
        ASSERT_TRUE(clipboard.PasteClipboard(target, false)) << int(codePage);
        EXPECT_EQ(test::DescribeRows(target), test::DescribeRows(source)) << int(codePage);
    }
}

TEST_F(LadderClipboardTest, InsertModePushesTheRowsDownWithTheirLinks) {
    test::BuildEditableProgram(program, {". X:X0| - - - (:Y0", ". X:X1 . . . .", kLadderClipboardTrailing});
    ASSERT_TRUE(clipboard.CopySelection(program, Select(program, 0, 1, 0, 1)));

    test::BuildEditableProgram(second, {". X:X5 - - - (:Y5", kLadderClipboardTrailing});
    Cursor(second, 0, 0);
    ASSERT_TRUE(clipboard.PasteClipboard(second, true));
    EXPECT_EQ(test::DescribeRows(second),
              (Rows{". X:X0| - . . .", ". X:X1 . . . .", ". X:X5 - - - (:Y5", kLadderClipboardTrailing}));
    EXPECT_LADDER_CONSISTENT(second);
    EXPECT_EQ(test::CheckGroupsMatchRows(second), "");
}

TEST_F(LadderClipboardTest, ASelectionMustBeARectangleAboveTheLastRow) {
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> cells; // (row, column)
        bool valid;
        int32_t columns, rows;
    } cases[] = {
        {"one cell", {{0, 1}}, true, 1, 1},
        {"two rows of two", {{0, 1}, {0, 2}, {1, 1}, {1, 2}}, true, 2, 2},
        {"rows of different widths", {{0, 1}, {0, 2}, {1, 1}}, false, 0, 0},
        {"reaching the last row", {{1, 1}, {2, 1}}, false, 0, 0},
    };
    for (const Case& c : cases) {
        listener.refusals.clear();
        test::BuildEditableProgram(program,
                                   {". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", kLadderClipboardTrailing});
        LadderSelectionItems selection;
        for (auto [r, col] : c.cells) {
            CLadderCell* cell = program.GetRow(r)->GetCellAt(col);
            cell->selected = 1;
            selection.push_back({r, col, cell, RowNormal, {}});
        }
        clipboard.selectedColumnCount = clipboard.selectedRowCount = 0;
        EXPECT_EQ(clipboard.ValidateSelection(program, selection), c.valid) << c.what;
        EXPECT_EQ(listener.refusals, c.valid ? std::vector<int32_t>{} : std::vector<int32_t>{42}) << c.what;
        if (c.valid) {
            EXPECT_EQ(clipboard.selectedColumnCount, c.columns) << c.what;
            EXPECT_EQ(clipboard.selectedRowCount, c.rows) << c.what;
        }
    }
}

TEST_F(LadderClipboardTest, SelectAllLeavesTheLastRow) {
    test::BuildEditableProgram(program, {"*head", ". X:X0 - - - (:Y0", kLadderClipboardTrailing});
    const LadderSelectionItems selection = SelectAllRows(program);
    ASSERT_EQ(selection.size(), 6u);
    for (const LadderSelectionItem& item : selection)
        EXPECT_EQ(item.row, 1);
    for (const auto& cell : program.GetRow(2)->cells)
        EXPECT_EQ(cell->selected, 0);
}

TEST_F(LadderClipboardTest, DeleteEmptiesTheBlockAndItsInnerLinks) {
    test::BuildEditableProgram(program,
                               {". X:X0| X:X2| - - (:Y0", ". X:X1 X:X3 . . .", kLadderClipboardTrailing});
    ASSERT_TRUE(clipboard.DeleteSelection(program, Select(program, 0, 1, 0, 1)));
    EXPECT_EQ(test::DescribeRows(program),
              (Rows{". . .| - - (:Y0", ". . . . . .", kLadderClipboardTrailing}));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST_F(LadderClipboardTest, CutRemovesTrailingCommentRows) {
    struct Case {
        const char* what;
        bool selection;
    } cases[] = {{"the element at the cursor", false}, {"a selection", true}};
    for (const Case& c : cases) {
        test::BuildEditableProgram(program, {". X:X0 - - - (:Y0", "*tail", kLadderClipboardTrailing});
        Cursor(program, 0, 4);
        const LadderSelectionItems selection =
            c.selection ? Select(program, 0, 0, 4, 4) : LadderSelectionItems{};
        ASSERT_TRUE(clipboard.CutSelection(program, selection)) << c.what;
        EXPECT_EQ(test::DescribeRows(program), (Rows{". X:X0 - - - .", kLadderClipboardTrailing})) << c.what;
        ASSERT_EQ(clipboard.clipboardRows.size(), 1u) << c.what;
        EXPECT_EQ(clipboard.clipboardRows[0].cell->text, "Y0") << c.what;
        EXPECT_LADDER_CONSISTENT(program);
    }
}

// What a drag marks is what a copy takes and a cut removes: a block comment
// it leaves unmarked (a program that keeps a drag's anchor where it was
// pressed, or a block of cells, which lists no comment row) stays where it
// is, also when the cut leaves it at the program's end, and a block of cells
// across it is emptied whole. Pasted back at the first row cut, the
// clipboard gives the program back.
TEST_F(LadderClipboardTest, WhatADragMarksIsWhatCopyAndCutTake) {
    const char* const empty = kLadderClipboardTrailing; // an emptied row reads as the trailing row
    const Rows commentAbove{". X:X0 - - - (:Y0", "* pump", ". X:X1 - - - (:Y1", ". X:X2 - - - (:Y2",
                            kLadderClipboardTrailing};
    const Rows commentBetween{". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", "* pump",
                              ". X:X2 - - - (:Y2", ". X:X3 - - - (:Y3", kLadderClipboardTrailing};
    struct Case {
        const char* what;
        Rows rows;
        int32_t first, last; // the rows dragged over, down
        bool stepColumn;     // down the step-number column, else over the cells of columns 0-4
        bool anchorKept;     // the program keeps a drag's anchor where it was pressed
        Rows cut;            // the program after the cut
        int32_t pasteRow, pasteColumn;
    } cases[] = {
        {"the step-number column, the anchor moved up over the comment",
         commentAbove,
         2,
         3,
         true,
         false,
         {commentAbove[0], empty, empty, kLadderClipboardTrailing},
         1,
         -1},
        {"the step-number column, the anchor kept below the comment",
         commentAbove,
         2,
         3,
         true,
         true,
         {commentAbove[0], "* pump", empty, empty, kLadderClipboardTrailing},
         2,
         -1},
        {"cells across a comment",
         commentBetween,
         1,
         3,
         false,
         false,
         {commentBetween[0], empty, "* pump", empty, commentBetween[4], kLadderClipboardTrailing},
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listener.refusals.clear();
        test::BuildEditableProgram(program, c.rows);
        LadderSelection selection;
        if (c.stepColumn) {
            const int32_t anchor = RowDragAnchor(program, c.first, c.anchorKept);
            MarkWholeRows(program, anchor, c.last, -1);
            selection.Build(program, anchor, -1, c.last);
        } else {
            MarkCellBlock(program, c.first, c.last, 0, 4);
            selection.Build(program, c.first, 0, c.last);
        }
        std::vector<std::string> marked, copied;
        for (const auto& row : program.rows)
            if (row->IsComment() && row->selected) marked.push_back(row->blockCommentText.substr(2));
        ASSERT_TRUE(clipboard.CutSelection(program, ClipboardItemsOf(selection.Records())));
        selection.Clear(program);
        for (const ClipRecord& record : clipboard.clipboardRows)
            if (record.kind != ClipItemKind::Cell) copied.push_back(record.text);
        EXPECT_EQ(copied, marked);
        EXPECT_EQ(test::DescribeRows(program), c.cut);
        EXPECT_LADDER_CONSISTENT(program);

        Cursor(program, c.pasteRow, c.pasteColumn);
        ASSERT_TRUE(clipboard.PasteClipboard(program, false));
        EXPECT_EQ(test::DescribeRows(program), c.rows);
        EXPECT_TRUE(listener.refusals.empty());
        EXPECT_EQ(test::CheckGroupsMatchRows(program), "");
    }
}

// A cut that copies nothing deletes nothing, not even what an earlier copy took.
TEST_F(LadderClipboardTest, ACutThatCopiesNothingDeletesNothing) {
    test::BuildEditableProgram(program, {". X:X0 - - - (:Y0", kLadderClipboardTrailing});
    Cursor(program, 0, 1);
    ASSERT_TRUE(clipboard.CopySelection(program, {}));
    Cursor(program, 0, 9);
    const std::string before = test::ProgramState(program);
    EXPECT_FALSE(clipboard.CutSelection(program, {}));
    EXPECT_EQ(test::ProgramState(program), before);
}

TEST(LadderClipboardCommands, PasteNeedsTheFileAndThePopupPasteNoPermission) {
    struct Case {
        bool editing, simulating, file;
        bool copy, paste, popup;
    } cases[] = {
        {true, false, true, true, true, true},
        {true, false, false, true, false, false},
        {false, false, true, false, false, true},
        {true, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanCopyOrCut(c.editing, c.simulating), c.copy);
        EXPECT_EQ(CanPaste(c.editing, c.simulating, c.file), c.paste);
        EXPECT_EQ(CanPasteFromPopup(c.simulating, c.file), c.popup);
    }
}

} // namespace
} // namespace qv
