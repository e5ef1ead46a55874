/*
 * Shows programs through an editor on a fake host and checks the resulting rows, cells and
 * selection; the remaining tests call free functions on plain text. The host holds the program and
 * its stored selected line, and both reach the list when ShowProgram runs, so a test changes them
 * first and shows the program afterwards. The alias checks go both ways: a typed name becomes a P
 * number for storing, and a stored P number becomes a name for display.
 */
#include "editors/il/ILEditor.h"
#include "core/il/CBooleanProgram.h"
#include "editors/il/ILLabelAliases.h"
#include "editors/il/ILStatementKinds.h"
#include "tests/editors/il/FakeILEditorHost.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ILEditorTest, EmptyProgramShowsOnlyTheEndRowWithStepZero) {
    test::FakeILEditorHost host;
    ILEditor editor(host);
    editor.ShowProgram(true);
    ASSERT_EQ(editor.ItemCount(), 1);
    EXPECT_EQ(editor.CellText(0, 0), "0");
    EXPECT_EQ(editor.GetItemRowKind(0), 0);
    EXPECT_EQ(host.editable, 1);
    EXPECT_EQ(editor.FirstSelected(), 0);
}

TEST(ILEditorTest, StoredRowIsSelectedAgainWhenTheProgramIsShown) {
    test::FakeILEditorHost host;
    for (const char* text : {"LD X000", "OUT Y000", "END"})
        host.program.InsertRow(host.program.RowCount(), ILNewRow::Statement, text);
    host.program.selectedLine = 2;
    ILEditor editor(host);
    editor.ShowProgram(true);
    EXPECT_EQ(editor.FirstSelected(), 2);
    EXPECT_EQ(editor.CellText(2, 1), "END");
    host.program.selectedLine = 99; // beyond the grid: clamped to the end row
    editor.ShowProgram(false);
    EXPECT_EQ(editor.FirstSelected(), editor.ItemCount() - 1);
}

TEST(ILLabelAliasesTest, AliasesResolveAndShowByTheirRules) {
    const std::vector<PLabelAlias> aliases = {{3, "MOTOR"}, {4, "pump"}};
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Typed text is upper-cased before the lookup but alias names are compared as stored, so
    // "motor" finds "MOTOR", while "pump" becomes "PUMP" and misses the alias "pump". LD takes no
    // label, so its text stays as typed, lower case included.
    const Case cases[] = {
        {"call motor", "CALL P3"},
        {"CJ  MOTOR ", "CJ P3"},
        {"motor", "P3"},
        {"FEND", "FEND"},
        {"pump", "PUMP"},
        {"LD motor", "LD motor"},
        {"CALL OTHER", "CALL OTHER"},
        {" end ", "END"},
    };
    for (const Case& c : cases) {
        std::string text = c.typed;
        ResolvePLabelAliases(text, aliases);
        EXPECT_EQ(text, c.stored) << c.typed;
    }
    std::string call = "CALL P3";
    ShowPLabelAlias(call, aliases);
    EXPECT_EQ(call, "CALL MOTOR");
    std::string label = "P3";
    ShowPLabelAlias(label, aliases);
    EXPECT_EQ(label, "MOTOR");
    // P30 begins with P3; a mere prefix comparison would turn it into "CJ MOTOR0".
    std::string other = "CJ P30";
    ShowPLabelAlias(other, aliases);
    EXPECT_EQ(other, "CJ P30");
}

TEST(ILStatementKindsTest, OutputInstructionsAndOperandlessMnemonics) {
    EXPECT_TRUE(IsOutputInstruction("OUT"));
    EXPECT_TRUE(IsOutputInstruction("SET"));
    EXPECT_TRUE(IsOutputInstruction("MOV"));
    EXPECT_TRUE(IsOutputInstruction("FEND"));
    EXPECT_FALSE(IsOutputInstruction("LD"));
    EXPECT_FALSE(IsOutputInstruction("TRAN"));
    EXPECT_TRUE(IsOperandlessMnemonic("DANRP"));
    EXPECT_FALSE(IsOperandlessMnemonic("CALL"));
}

} // namespace
} // namespace qv
