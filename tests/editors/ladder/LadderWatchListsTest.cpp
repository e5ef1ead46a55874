/*
 * Checks how ladder cells are turned into sorted lists of device keys for monitoring, and how a
 * key's place in such a list is found. Cells are fed in row by row from left to right, because the
 * instruction in a head cell decides how the operands after it are keyed. Plain devices land in
 * one list, indexed and grouped operands in the other.
 */
#include "editors/ladder/LadderWatchLists.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct WatchCell {
    const char* text;
    LadderCellKind kind;
};

struct WatchListCase {
    const char* name;
    std::vector<std::vector<WatchCell>> rows;
    std::vector<std::string> watch;
    std::vector<std::string> composite;
};

TEST(LadderWatchLists, CellsBecomeTheKeysTheMonitorReads) {
    // The same device gets different keys by use: T5 as a contact stays T5, as a MOV operand it
    // becomes ;T5. A # marks double-word operands, as for DMOV, and for MUL the destination alone.
    // Constants such as K100 give no key.
    const WatchListCase cases[] = {
        {"MOV T5 D10",
         {{{"MOV", CellBoxHead}, {"T5", CellBoxMiddle}, {"D10", CellBoxEnd}}},
         {";T5", "D10"},
         {}},
        {"DMOV D0 D10",
         {{{"DMOV", CellBoxHead}, {"D0", CellBoxMiddle}, {"D10", CellBoxEnd}}},
         {"#D0", "#D10"},
         {}},
        {"MUL D0 D2 D4",
         {{{"MUL", CellBoxHead}, {"D0", CellBoxMiddle}, {"D2", CellBoxMiddle}, {"D4", CellBoxEnd}}},
         {"#D4", "D0", "D2"},
         {}},
        {"LD T5", {{{"T5", CellOpenContact}}}, {"T5"}, {}},
        {"D>= D0 D2",
         {{{"D>=", CellCompareHead}, {"D0", CellCompareMiddle}, {"D2", CellCompareEnd}, {"Y0", CellCoil}}},
         {"#D0", "#D2", "Y0"},
         {}},
        {"same device in two rows", {{{"X0", CellOpenContact}}, {{"X0", CellOpenContact}}}, {"X0"}, {}},
        {"indexed and grouped",
         {{{"MOV", CellBoxHead}, {"D0Z1", CellBoxMiddle}, {"K4M0", CellBoxEnd}}, {{"K100", CellBoxMiddle}}},
         {},
         {"D0Z1", "K4M0"}},
        {"one-cell instruction", {{{"END", CellSingleInstruction}}}, {}, {}},
    };
    for (const WatchListCase& c : cases) {
        SCOPED_TRACE(c.name);
        LadderWatchLists lists;
        for (const auto& row : c.rows) {
            // The state lasts for one row, while the lists collect over all rows and hold a
            // repeated device once.
            LadderWatchState state;
            for (const WatchCell& cell : row)
                AddWatchItems(state, lists, cell.text, cell.kind);
        }
        EXPECT_EQ(lists.watch, c.watch);
        EXPECT_EQ(lists.composite, c.composite);
    }
}

TEST(LadderWatchLists, SortedPositionsInByteOrder) {
    const std::vector<std::string> list = {"#D0", ";T5", "D10"};
    // A text already present gives -1; otherwise the result is the insertion position. "A" sorts
    // after # and ; but before D, giving 2.
    EXPECT_EQ(FindSortedTextPosition(list, "D10"), -1);
    EXPECT_EQ(FindSortedTextPosition(list, "A"), 2);
    EXPECT_EQ(FindSortedTextPosition(list, "Z"), 3);
    EXPECT_EQ(FindSortedTextPosition({}, "X0"), 0);
}

} // namespace
} // namespace qv
