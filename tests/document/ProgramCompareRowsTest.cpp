// The rows of the program compare lists and the jump from a listed
// instruction to its step-list entry.
#include "document/ProgramCompareRows.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Builds a statement entry, the kind that gets a compare row; a nonzero differs marks its row as
// different.
TextEntry Instruction(int32_t steps, const char* text, int32_t differs = 0) {
    return {steps, TextEntryKind::Statement, text, differs};
}

// Each address is the sum of the step counts before it: 0, then 0+1=1, then 1+5=6. The closing row
// holds the total, 6+1=7, with no text, and an empty list still gets that row with 0.
TEST(ProgramCompareRows, StepAddressesAndTotalRow) {
    const std::vector<TextEntry> list = {Instruction(1, "LD X000"), Instruction(5, "MOV K10 D0", 1),
                                         Instruction(1, "END")};
    const std::vector<CompareRow> expected = {
        {"0", "LD X000", false}, {"1", "MOV K10 D0", true}, {"6", "END", false}, {"7", "", false}};
    EXPECT_EQ(BuildCompareRows(list), expected);
    EXPECT_EQ(BuildCompareRows({}), (std::vector<CompareRow>{{"0", "", false}}));
}

// Comment entries have no compare row, so row 1 is the second statement, at index 3. Row 3 is the
// total row and has no step, hence -1.
TEST(ProgramCompareRows, RowToStepIndexCountsOnlyInstructions) {
    const std::vector<TextEntry> steps = {{-1, TextEntryKind::LineComment, "* block", 0},
                                          Instruction(1, "LD X000"),
                                          {-1, TextEntryKind::ElementComment, "; note", 0},
                                          Instruction(1, "OUT Y000"),
                                          Instruction(1, "END")};
    struct Case {
        int32_t row;
        int32_t index;
    };
    const Case cases[] = {{0, 1}, {1, 3}, {2, 4}, {3, -1}, {-1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(CompareRowToStepIndex(steps, c.row), c.index) << c.row;
}

} // namespace
} // namespace qv
