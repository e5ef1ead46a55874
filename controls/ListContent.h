#pragma once
// The contents of a report-style list control: its columns (heading, width,
// format) and its rows (a text per column, the caller's item data, the
// selected and focused states). The list widgets show it; the rules of the
// controls read and change it without a window. Indexes count from 0 and
// are checked: an index outside the list changes nothing.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace qv {

// Column formats, with the platform's values.
namespace ColumnFormat {
enum : int32_t { Left = 0, Right = 1, Centre = 2 };
} // namespace ColumnFormat

// Item states, with the platform's values.
namespace ItemState {
enum : unsigned { Focused = 0x1, Selected = 0x2 };
} // namespace ItemState

struct ListColumn {
    std::string heading;
    int32_t width = 0;
    int32_t format = ColumnFormat::Left;
};

// Told of every change, before and after a change of structure, so that a
// view over the contents stays in step.
class ListContentObserver {
public:
    virtual ~ListContentObserver() = default;
    virtual void BeforeRowsInserted(int32_t first, int32_t last) = 0;
    virtual void AfterRowsInserted() = 0;
    virtual void BeforeRowsRemoved(int32_t first, int32_t last) = 0;
    virtual void AfterRowsRemoved() = 0;
    virtual void BeforeColumnsInserted(int32_t first, int32_t last) = 0;
    virtual void AfterColumnsInserted() = 0;
    virtual void BeforeColumnsRemoved(int32_t first, int32_t last) = 0;
    virtual void AfterColumnsRemoved() = 0;
    virtual void CellChanged(int32_t row, int32_t column) = 0;
    virtual void ColumnChanged(int32_t column) = 0;
    // The states of rows first to last changed.
    virtual void StatesChanged(int32_t first, int32_t last) = 0;
    // The rows were replaced as a whole (a row source changed).
    virtual void BeforeReset() {}
    virtual void AfterReset() {}
};

// Rows held outside the list (a large grid the list only shows): the list
// reads their count, texts and colours from it instead of keeping a copy.
class ListRowSource {
public:
    virtual ~ListRowSource() = default;
    virtual int32_t RowCount() const = 0;
    // The cell's text; an empty text outside the rows.
    virtual const std::string& RowText(int32_t row, int32_t column) const = 0;
    // The cell's text and background colours (Colour values); false when the
    // list's own colours apply.
    virtual bool CellColours(int32_t row, int32_t column, uint32_t& text, uint32_t& background) const {
        (void)row;
        (void)column;
        (void)text;
        (void)background;
        return false;
    }
};

class ListContent {
public:
    // Not owned; null stops the notifications.
    void SetObserver(ListContentObserver* observer) { m_observer = observer; }

    // Shows the rows of a source (not owned; null: the list's own rows
    // again, none). While a source is set the list's own rows stay empty and
    // the row edits fail; the selection and focus stay with the list.
    void SetRowSource(const ListRowSource* source);
    const ListRowSource* RowSource() const { return m_source; }
    // The source's rows changed: the views show them anew, and selected or
    // focused rows beyond the last row are dropped.
    void RowSourceChanged();

    // Columns. An index beyond the last column appends; a negative one fails
    // with -1. Inserting a column moves the texts of the later columns along.
    int32_t InsertColumn(int32_t index, const ListColumn& column);
    bool DeleteColumn(int32_t index);
    int32_t ColumnCount() const { return int32_t(m_columns.size()); }
    bool IsColumn(int32_t column) const { return column >= 0 && column < ColumnCount(); }
    // The column's description; an empty one outside the list.
    const ListColumn& Column(int32_t column) const;
    bool SetColumnWidth(int32_t column, int32_t width);
    bool SetColumnHeading(int32_t column, const std::string& heading);

    // Rows. An index beyond the last row appends; a negative one fails with
    // -1. Column 0 takes a text even while the list has no column.
    int32_t InsertItem(int32_t index, const std::string& text, uintptr_t data = 0);
    // Appends rows in one change, each given by its texts from column 0 on,
    // and tells the observer once: a view takes tens of thousands of rows
    // without a notification per row.
    void AppendItems(std::vector<std::vector<std::string>> rows);
    bool DeleteItem(int32_t row);
    void DeleteAllItems();
    int32_t ItemCount() const { return m_source ? m_source->RowCount() : int32_t(m_rows.size()); }
    bool IsRow(int32_t row) const { return row >= 0 && row < ItemCount(); }

    // The cell's text; empty outside the list.
    const std::string& ItemText(int32_t row, int32_t column) const;
    bool SetItemText(int32_t row, int32_t column, const std::string& text);
    // Tells the observer that the cell looks different (its colours changed).
    void RedrawCell(int32_t row, int32_t column) {
        if (m_observer && IsRow(row)) m_observer->CellChanged(row, column);
    }
    uintptr_t ItemData(int32_t row) const;
    bool SetItemData(int32_t row, uintptr_t data);
    // The row's tick, shown in column 0 when the list has check boxes; false
    // outside the list and for a source's rows.
    bool GetCheck(int32_t row) const;
    bool SetCheck(int32_t row, bool checked);

    // States: the bits of mask are set to those of state. Row -1 stands for
    // every row. One row at most is focused; in a single-selection list
    // selecting a row deselects the others.
    unsigned ItemStateOf(int32_t row, unsigned mask) const;
    bool SetItemState(int32_t row, unsigned state, unsigned mask);
    // Exactly these rows become selected and 'focused' the focused row (-1
    // none), told to the view once; rows outside the list are left out.
    void SetSelectedRows(const std::set<int32_t>& rows, int32_t focused);
    int32_t SelectedCount() const { return int32_t(m_selected.size()); }
    // The first selected row after the given one (-1: from the start), or -1.
    int32_t NextSelected(int32_t after = -1) const;
    int32_t FocusedRow() const { return m_focused; }

    // Styles of the list.
    bool singleSelection = false;
    bool showSelectionAlways = false;
    bool fullRowSelect = false;
    // Column 0 starts with a check box that a press on it flips.
    bool checkBoxes = false;

private:
    struct Row {
        std::vector<std::string> texts;
        uintptr_t data = 0;
        bool checked = false;
    };
    void ShiftRowsFrom(int32_t row, int32_t by);

    std::vector<ListColumn> m_columns;
    std::vector<Row> m_rows;
    std::set<int32_t> m_selected;
    int32_t m_focused = -1;
    ListContentObserver* m_observer = nullptr;
    const ListRowSource* m_source = nullptr;
};

} // namespace qv
