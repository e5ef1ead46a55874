/*
 * Checks the data behind a list view: texts, columns, selection, focus and the notices sent to an
 * observer. Rows either belong to the list or come from a ListRowSource that its owner edits;
 * selection and focus stay with the list in both cases. With a source set, the list refuses to
 * edit rows, and the owner calls RowSourceChanged after altering them. The recorder classes log
 * the notices, so the tests can show that a bulk change is announced once and not row by row.
 * ListEndLabelEdit, tested last, writes the result of a cell edit into such a list.
 */
#include "controls/ListContent.h"
#include "ListFixtures.h"
#include "controls/GetListColumnCount.h"
#include "controls/ListEndLabelEdit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qv {
namespace {

TEST(ListContent, IndexesOutsideTheListAreRefused) {
    ListContent list;
    test::FillContent(list, 3, 2);
    // Negative positions are refused, but one past the end means append: row 99 lands at index 3.
    // From then on the list has rows 0 to 3, so row 4 below is the first invalid one.
    EXPECT_EQ(list.InsertItem(-1, "x"), -1);
    EXPECT_EQ(list.InsertItem(99, "end"), 3);
    EXPECT_FALSE(list.SetItemText(4, 0, "x"));
    EXPECT_FALSE(list.SetItemText(0, 2, "x"));
    EXPECT_FALSE(list.SetItemText(0, -1, "x"));
    EXPECT_FALSE(list.DeleteItem(4));
    EXPECT_EQ(list.ItemText(9, 0), "");
    EXPECT_EQ(list.ItemText(0, 7), "");
    EXPECT_EQ(list.InsertColumn(-1, ListColumn{}), -1);
    // Columns follow the same rule: position 50 becomes index 2, the end of the two existing
    // columns.
    EXPECT_EQ(list.InsertColumn(50, ListColumn{"last", 10, 0}), 2);
    EXPECT_EQ(GetListColumnCount(list), 3);
}

TEST(ListContent, AListWithoutColumnsStillHoldsRowTexts) {
    ListContent list;
    EXPECT_EQ(list.InsertItem(0, "alone"), 0);
    // The text given to InsertItem is kept as column 0 even without a column, while other columns
    // are still refused.
    EXPECT_EQ(list.ItemText(0, 0), "alone");
    EXPECT_FALSE(list.SetItemText(0, 1, "x"));
}

// Records the row insertions a view is told of.
class InsertRecorder : public ListContentObserver {
public:
    void BeforeRowsInserted(int32_t first, int32_t last) override {
        calls.push_back("before " + std::to_string(first) + "-" + std::to_string(last));
    }
    void AfterRowsInserted() override { calls.push_back("after"); }
    void BeforeRowsRemoved(int32_t, int32_t) override {}
    void AfterRowsRemoved() override {}
    void BeforeColumnsInserted(int32_t, int32_t) override {}
    void AfterColumnsInserted() override {}
    void BeforeColumnsRemoved(int32_t, int32_t) override {}
    void AfterColumnsRemoved() override {}
    void CellChanged(int32_t, int32_t) override { calls.push_back("cell"); }
    void ColumnChanged(int32_t) override {}
    void StatesChanged(int32_t, int32_t) override {}
    std::vector<std::string> calls;
};

TEST(ListContent, AppendingRowsInBulkTellsTheViewOnce) {
    ListContent list;
    test::FillContent(list, 2, 3);
    list.SetItemState(1, ItemState::Focused, ItemState::Focused);
    InsertRecorder recorder;
    list.SetObserver(&recorder);
    // The rows have different lengths on purpose: missing texts read as empty and can be written
    // later, as row 3 shows. The list had two rows, so the new ones are 2 to 4.
    list.AppendItems({{"a0", "a1", "a2"}, {}, {"c0"}});
    // An empty batch sends no notice at all, so the log holds a single pair of calls.
    list.AppendItems({});
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"before 2-4", "after"}));
    ASSERT_EQ(list.ItemCount(), 5);
    EXPECT_EQ(list.ItemText(2, 2), "a2");
    EXPECT_EQ(list.ItemText(3, 0), "");
    EXPECT_EQ(list.ItemText(4, 0), "c0");
    EXPECT_EQ(list.ItemText(4, 1), "");
    EXPECT_EQ(list.FocusedRow(), 1);
    EXPECT_TRUE(list.SetItemText(3, 2, "later"));
    EXPECT_EQ(list.ItemText(3, 2), "later");
    // The recorder is destroyed before the list, so it is detached here to keep the list from
    // holding a dangling pointer.
    list.SetObserver(nullptr);
}

// Rows kept by their owner, as a large grid keeps them.
class GridSource : public ListRowSource {
public:
    int32_t RowCount() const override { return int32_t(rows.size()); }
    const std::string& RowText(int32_t row, int32_t column) const override {
        // The function returns a reference, so the empty answer for a missing cell needs a string
        // that outlives the call.
        static const std::string none;
        if (row < 0 || row >= RowCount() || column < 0 || size_t(column) >= rows[size_t(row)].size())
            return none;
        return rows[size_t(row)][size_t(column)];
    }
    std::vector<std::vector<std::string>> rows;
};

class ResetRecorder : public InsertRecorder {
public:
    void BeforeReset() override { calls.push_back("reset"); }
    // Logs the row count as it is during the notice. This shows that the new rows are already in
    // place when the view is told to look again; -1 means no counter was set.
    void AfterReset() override { calls.push_back("shown " + std::to_string(count ? count() : -1)); }
    std::function<int32_t()> count;
};

TEST(ListContent, ARowSourceIsShownWithoutACopyAndTheRowEditsAreRefused) {
    ListContent list;
    test::FillContent(list, 2, 3);
    ResetRecorder recorder;
    recorder.count = [&list] { return list.ItemCount(); };
    list.SetObserver(&recorder);
    GridSource grid;
    grid.rows = {{"0", "LD", "X000"}, {"1", "OUT", "Y000"}, {"2"}};
    // The list keeps a pointer to the source, so the source has to live until it is replaced or
    // cleared. The two rows the list held before no longer count.
    list.SetRowSource(&grid);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"reset", "shown 3"}));
    EXPECT_EQ(list.ItemCount(), 3);
    EXPECT_EQ(list.ItemText(1, 2), "Y000");
    EXPECT_EQ(list.ItemText(2, 1), "");
    EXPECT_EQ(list.ItemText(3, 0), "");
    // The owner edits its rows; the list's own edits would fall out of step.
    EXPECT_EQ(list.InsertItem(0, "x"), -1);
    EXPECT_FALSE(list.DeleteItem(0));
    EXPECT_FALSE(list.SetItemText(0, 1, "x"));
    list.AppendItems({{"x"}});
    list.DeleteAllItems();
    EXPECT_EQ(list.ItemCount(), 3);
    EXPECT_EQ(list.ItemText(0, 1), "LD");

    // Selection and focus stay the list's; rows that went away lose them.
    list.SetItemState(-1, ItemState::Selected, ItemState::Selected);
    EXPECT_EQ(list.SelectedCount(), 3);
    list.SetItemState(-1, 0, ItemState::Selected);
    EXPECT_EQ(list.SelectedCount(), 0);
    list.SetItemState(0, ItemState::Selected, ItemState::Selected);
    list.SetItemState(2, ItemState::Selected | ItemState::Focused, ItemState::Selected | ItemState::Focused);
    // The owner changes its rows first and tells the list afterwards. Row 2 had both selection and
    // focus and is now gone, so one selected row is left, row 0, and the focus becomes -1.
    grid.rows.pop_back();
    grid.rows[0][1] = "LDI";
    recorder.calls.clear();
    list.RowSourceChanged();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"reset", "shown 2"}));
    EXPECT_EQ(list.SelectedCount(), 1);
    EXPECT_EQ(list.NextSelected(), 0);
    EXPECT_EQ(list.FocusedRow(), -1);
    EXPECT_EQ(list.ItemText(0, 1), "LDI");

    // Going back to its own rows leaves the list empty; the two from before the source do not
    // return. Inserting works again.
    list.SetRowSource(nullptr);
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(list.InsertItem(0, "own"), 0);
    list.SetObserver(nullptr);
}

TEST(ListContent, SettingTheSelectedRowsTellsTheViewOnce) {
    ListContent list;
    test::FillContent(list, 5, 1);
    class StateRecorder : public InsertRecorder {
    public:
        void StatesChanged(int32_t first, int32_t last) override {
            calls.push_back(std::to_string(first) + "-" + std::to_string(last));
        }
    } recorder;
    list.SetSelectedRows({0, 1}, 0);
    list.SetObserver(&recorder);
    // One notice has to cover both the rows that lose a state and those that gain one: 0 and 1 are
    // cleared, 2 and 4 are set, which gives 0-4. Rows 7 and -1 do not exist in this list and are
    // skipped.
    list.SetSelectedRows({2, 4, 7, -1}, 4);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"0-4"}));
    EXPECT_EQ(list.SelectedCount(), 2);
    EXPECT_EQ(list.NextSelected(), 2);
    EXPECT_EQ(list.NextSelected(2), 4);
    EXPECT_EQ(list.FocusedRow(), 4);
    // Row 9 does not exist, so the focus is cleared instead of pointing outside the list.
    list.SetSelectedRows({}, 9);
    EXPECT_EQ(list.SelectedCount(), 0);
    EXPECT_EQ(list.FocusedRow(), -1);
    list.singleSelection = true;
    // With single selection, the first of the given rows wins.
    list.SetSelectedRows({1, 3}, 1);
    EXPECT_EQ(list.SelectedCount(), 1);
    EXPECT_EQ(list.NextSelected(), 1);
    list.SetObserver(nullptr);
}

TEST(ListContent, InsertingAColumnMovesTheLaterTexts) {
    ListContent list;
    test::FillContent(list, 2, 3);
    // Texts from position 1 on move one place right and the new column starts empty. Deleting it
    // moves them back, so texts stay with their own column.
    list.InsertColumn(1, ListColumn{"new", 10, 0});
    EXPECT_EQ(list.ItemText(1, 0), "r1c0");
    EXPECT_EQ(list.ItemText(1, 1), "");
    EXPECT_EQ(list.ItemText(1, 2), "r1c1");
    EXPECT_EQ(list.ItemText(1, 3), "r1c2");
    list.DeleteColumn(1);
    EXPECT_EQ(list.ItemText(1, 1), "r1c1");
}

TEST(ListContent, StatesFollowTheirRowsThroughInsertsAndDeletes) {
    ListContent list;
    test::FillContent(list, 5, 1);
    list.SetItemState(1, ItemState::Selected, ItemState::Selected);
    list.SetItemState(3, ItemState::Selected | ItemState::Focused, ItemState::Selected | ItemState::Focused);
    // A row put in front shifts the selected rows 1 and 3 to 2 and 4, and the focus moves along
    // with its row.
    list.InsertItem(0, "first");
    EXPECT_EQ(list.NextSelected(), 2);
    EXPECT_EQ(list.NextSelected(2), 4);
    EXPECT_EQ(list.FocusedRow(), 4);
    list.DeleteItem(2);
    EXPECT_EQ(list.NextSelected(), 3);
    EXPECT_EQ(list.SelectedCount(), 1);
    EXPECT_EQ(list.FocusedRow(), 3);
    // The focus goes away with the deleted row; it does not pass to a neighbour.
    list.DeleteItem(3);
    EXPECT_EQ(list.SelectedCount(), 0);
    EXPECT_EQ(list.FocusedRow(), -1);
}

TEST(ListContent, SingleSelectionKeepsOneRowAndOneRowHasTheFocus) {
    ListContent list;
    test::FillContent(list, 4, 1);
    list.SetItemState(0, ItemState::Selected | ItemState::Focused, ItemState::Selected | ItemState::Focused);
    // Setting the focus on row 2 takes it from row 0, whereas the selection of row 0 stays while
    // several rows may be selected.
    list.SetItemState(2, ItemState::Selected | ItemState::Focused, ItemState::Selected | ItemState::Focused);
    EXPECT_EQ(list.SelectedCount(), 2);
    EXPECT_EQ(list.FocusedRow(), 2);
    list.singleSelection = true;
    list.SetItemState(3, ItemState::Selected, ItemState::Selected);
    EXPECT_EQ(list.SelectedCount(), 1);
    EXPECT_EQ(list.NextSelected(), 3);
    // Addressing all rows goes past the single selection rule: all four end up selected.
    list.SetItemState(-1, ItemState::Selected, ItemState::Selected);
    EXPECT_EQ(list.SelectedCount(), 4);
    list.SetItemState(-1, 0, ItemState::Selected);
    EXPECT_EQ(list.SelectedCount(), 0);
}

TEST(ListEndLabelEdit, StoresTheTextAndReportsAnEmptyCell) {
    ListContent list;
    test::FillContent(list, 3, 3);
    // The return value tells whether the cell is empty after the edit, not whether the edit was
    // stored.
    EXPECT_FALSE(ListEndLabelEdit(list, 1, 2, std::string("x")));
    EXPECT_EQ(list.ItemText(1, 2), "x");
    EXPECT_TRUE(ListEndLabelEdit(list, 1, 2, std::string()));
    // A cancelled edit changes nothing; an empty cell is still reported.
    EXPECT_TRUE(ListEndLabelEdit(list, 1, 2, std::nullopt));
    EXPECT_FALSE(ListEndLabelEdit(list, 0, 2, std::nullopt));
    EXPECT_EQ(list.ItemText(0, 2), "r0c2");
    // Row 5 does not exist, so nothing is reported even though the text is empty.
    EXPECT_FALSE(ListEndLabelEdit(list, 5, 0, std::string()));
}

} // namespace
} // namespace qv
