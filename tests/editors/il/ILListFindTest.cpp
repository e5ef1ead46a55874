/*
 * Checks which text a list search starts with: the first device found in the cells of one grid
 * item. An item without a device gives an empty string, whereas an item number outside the grid
 * gives no value, and the tests keep these two results apart.
 */
#include "editors/il/ILListFind.h"

#include "FakeILGrid.h"

#include <gtest/gtest.h>

namespace qv::test {

TEST(ILListFindTest, FirstDeviceOfTheSelectedLine) {
    struct Case {
        const char* name;
        FakeILGrid::Cells cells;
        std::string expected;
    } cases[] = {
        {"two word operands", {"0", "MOV", "D0", "D1"}, "D0"},
        {"contact", {"3", "LD", "X000"}, "X000"},
        {"constant only", {"5", "FOR", "K5"}, ""},
        {"interrupt label", {"7", "IA01"}, "IA01"},
        {"pointer label", {"8", "P10"}, "P10"},
        {"bracketed operand", {"9", "MOV", "(D4", "D5)"}, "D4"},
        {"leading blanks", {"10", "OUT", "  T3", "K10"}, "T3"},
        {"stops at the first empty cell", {"11", "NOP", "", "D7"}, ""},
        {"device comment line", {"", "", ";X000=start"}, ""},
        {"end line", {"12", "", ""}, ""},
        {"line comment ignores the other columns", {"*note", "LD", "X001"}, ""},
    };
    for (const Case& c : cases) {
        FakeILGrid grid;
        grid.Add(c.cells);
        // Wrapping the expected text in an optional makes a missing result fail even where the
        // expected text is empty.
        EXPECT_EQ(ListFindText(grid, 0), std::optional<std::string>(c.expected)) << c.name;
    }
}

TEST(ILListFindTest, NothingWithoutASelection) {
    FakeILGrid grid;
    grid.Add({"0", "LD", "X000"});
    EXPECT_EQ(ListFindText(grid, -1), std::nullopt);
    // The grid holds one item, so 1 is the first number past its end.
    EXPECT_EQ(ListFindText(grid, 1), std::nullopt);
}

} // namespace qv::test
