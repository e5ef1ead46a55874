// The IL statement behind a ladder cell and how far an element reaches.
#include "core/ladder/CLadderProgram.h"
#include "core/services/CVorbixLib.h"
#include "platform/Paths.h"
#include "support/LadderEditHarness.h"
#include "support/LadderRowText.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

class LadderTextStatement : public ::testing::Test {
protected:
    void SetUp() override {
        // The number after # is the count of cells an element takes, head included. In row 4 the
        // long constant spreads over two cells, the second of them empty, which must not add a
        // blank to the statement.
        test::BuildEditableProgram(program, {
                                                ". X:X0 /:X1 ^:X2 v:X3 (:Y0",
                                                ". =:<>#3 c:D0 C:K5 I (/:Y1",
                                                ". =:D>=#3 c:D0 C:D2 - .",
                                                "L:P0 . . B:DMOVP#3 b:D0 E:D10",
                                                ". =:=#4 c:D0 c~:K123456789 C: >:001",
                                                ". >:001 - - - S:FEND",
                                                ". - - - - END",
                                                ". . . . . .",
                                            });
        // Coil texts hold blanks, which the row text form cannot.
        program.rows[0]->cells[5]->text = " Y0 ";
    }
    // Column -1 reaches the label cell, whose statement is the label itself.
    std::string Text(int32_t row, int32_t column) {
        const CLadderRow& r = *program.rows[size_t(row)];
        return program.GetCellStatementText(r, *r.GetCellAt(column));
    }

    CLadderProgram program{ProgramSfcBlock};
};

TEST_F(LadderTextStatement, StatementOfEachCell) {
    // Only the head of an element yields its statement; operand cells, lines and inverters yield
    // an empty string. Contacts read back in the LD forms wherever they stand, so X1 in column 1
    // gives LDI and not ANI. The blanks around Y0 in the coil's cell are dropped.
    const struct {
        int32_t row, column;
        const char* statement;
    } cases[] = {
        {0, 0, "LD X0"},
        {0, 1, "LDI X1"},
        {0, 2, "LDP X2"},
        {0, 3, "LDF X3"},
        {0, 4, "OUT Y0"},
        {1, 0, "LD<> D0 K5"},
        {1, 1, ""},
        {1, 2, ""},
        {1, 3, ""}, // an inverter placed by the editor
        {1, 4, "OUTI Y1"},
        {2, 0, "DLD>= D0 D2"},
        {2, 3, ""},
        {3, -1, "P0"},
        {3, 2, "DMOVP D0 D10"},
        {3, 4, ""},
        {4, 0, "LD= D0 K123456789"}, // one blank between the words, whatever the cells
        {4, 4, "001"},
        {5, 4, "FEND"},
        {6, 4, "END"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(c.row, c.column), c.statement) << c.row << ", " << c.column;
}

// Unlike GetCellStatementText, GetCellText accepts any cell of an element and goes back to its
// head: 3,4 holds just D10 but returns the whole DMOVP. A row or column outside the program gives
// an empty string.
TEST_F(LadderTextStatement, CellTextIsTheStatementOfTheOwningElement) {
    EXPECT_EQ(program.GetCellText(3, 4), "DMOVP D0 D10");
    EXPECT_EQ(program.GetCellText(3, 3), "DMOVP D0 D10");
    EXPECT_EQ(program.GetCellText(1, 2), "LD<> D0 K5");
    EXPECT_EQ(program.GetCellText(0, 1), "LDI X1");
    EXPECT_EQ(program.GetCellText(0, 9), "");
    EXPECT_EQ(program.GetCellText(99, 0), "");
}

// For an element of several cells the span is head column + cell count + 1 - cursor column. The
// box has its head in column 2 and takes three cells, so with the cursor in column 2 the result is
// 2 + 3 + 1 - 2 = 4, even when asked through its operand cell. The label and the coil give 1.
TEST_F(LadderTextStatement, SpanCountsFromTheCursorColumn) {
    const CLadderRow& compare = *program.rows[1];
    program.cursorColumn = 0;
    EXPECT_EQ(program.GetCellSpan(compare, *compare.GetCellAt(0)), 4) << "one more than the element's cells";
    program.cursorColumn = 1;
    EXPECT_EQ(program.GetCellSpan(compare, *compare.GetCellAt(0)), 3);
    const CLadderRow& box = *program.rows[3];
    program.cursorColumn = 2;
    EXPECT_EQ(program.GetCellSpan(box, *box.GetCellAt(3)), 4);
    EXPECT_EQ(program.GetCellSpan(box, *box.GetCellAt(-1)), 1);
    EXPECT_EQ(program.GetCellSpan(compare, *compare.GetCellAt(4)), 1);
}

// Runs when the real conversion library has been built next to the tests:
// what the editing operations place reads back as statements it accepts.
TEST(LadderTextStatementLibrary, PlacedElementsReadBackAsValidStatements) {
    if (!std::filesystem::exists(JoinPath(ExecutableDir(), kVorbixLibraryFileName)))
        GTEST_SKIP() << "the conversion library is not built";
    test::ScriptedUiServices ui;
    ReplaceVorbixLib(nullptr);
    ASSERT_TRUE(GetVorbixLib().IsLoaded());

    CLadderProgram program(ProgramStandalone);
    const std::vector<std::string> rows[] = {
        {"LD X000", "ANI X001", "ANDP M10", "ANDF M11", "OUT Y000"},
        {"LD= D0 K100", "DAND<> D1 K123456789", "OUT T0 K10"},
        {"DLD>= D100 D200", "MOV K10 D0"},
        {"LDI X002", "OUTI Y001"},
        {"LD X003", "DMOVP D10 D20"},
        {"LD X004", "FEND"},
        {"END"},
    };
    for (const auto& statements : rows) {
        // The cursor is set once for each rung, at the start of the last row. After that
        // ApplyStatement has to leave it where the next statement belongs.
        program.cursorRow = program.rowCount - 1;
        program.cursorColumn = 0;
        for (const std::string& statement : statements)
            ASSERT_NE(test::ApplyStatement(program, statement), 0) << statement;
    }
    // Cells with an empty statement are skipped, so an element that read back as nothing would go
    // unnoticed without this count. The rungs hold 5 + 3 + 2 + 2 + 2 + 2 + 1 = 17 statements, one
    // for each element placed.
    int32_t checked = 0;
    for (const auto& row : program.rows) {
        for (const auto& cell : row->cells) {
            const std::string statement = program.GetCellStatementText(*row, *cell);
            if (statement.empty()) continue;
            EXPECT_EQ(GetVorbixLib().IsValidStatement(statement), 1) << statement;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 17);
    ReplaceVorbixLib(nullptr);
}

} // namespace
} // namespace qv
