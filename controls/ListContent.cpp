/*
 * Holds the columns, rows, selection and focus of a report list and tells one observer about
 * changes. A change of structure is checked first, then announced, made and confirmed, so a
 * refused call sends nothing and each Before call is followed by its After call. With a row source
 * set, the count and the texts come from the source and the list's own rows stay empty. Selection
 * and focus are kept as row numbers, so inserting or deleting a row has to renumber them.
 */
#include "controls/ListContent.h"

#include <algorithm>

namespace qv {

namespace {
// Returned by reference for cells and columns outside the list, so these must outlive the call; a
// local object would leave the caller with a dangling reference.
const std::string kNoText;
const ListColumn kNoColumn;
} // namespace

int32_t ListContent::InsertColumn(int32_t index, const ListColumn& column) {
    if (index < 0) return -1;
    // Clamped before the observer hears of it, so that it gets the real position: index 9 in a
    // list of 3 columns becomes 3.
    index = std::min(index, ColumnCount());
    if (m_observer) m_observer->BeforeColumnsInserted(index, index);
    m_columns.insert(m_columns.begin() + index, column);
    // A row stores texts only as far as they were set. Inserting column 1 turns "a", "b" into "a",
    // "", "b"; inserting column 2 leaves that row alone, as a text not stored reads as empty.
    for (Row& row : m_rows)
        if (size_t(index) < row.texts.size()) row.texts.insert(row.texts.begin() + index, std::string());
    if (m_observer) m_observer->AfterColumnsInserted();
    return index;
}

bool ListContent::DeleteColumn(int32_t index) {
    if (!IsColumn(index)) return false;
    if (m_observer) m_observer->BeforeColumnsRemoved(index, index);
    m_columns.erase(m_columns.begin() + index);
    for (Row& row : m_rows)
        if (size_t(index) < row.texts.size()) row.texts.erase(row.texts.begin() + index);
    if (m_observer) m_observer->AfterColumnsRemoved();
    return true;
}

const ListColumn& ListContent::Column(int32_t column) const {
    return IsColumn(column) ? m_columns[size_t(column)] : kNoColumn;
}

bool ListContent::SetColumnWidth(int32_t column, int32_t width) {
    if (!IsColumn(column)) return false;
    width = std::max(width, 0);
    // An unchanged width succeeds without a notification, so setting the same width again from
    // within ColumnChanged ends here.
    if (m_columns[size_t(column)].width == width) return true;
    m_columns[size_t(column)].width = width;
    if (m_observer) m_observer->ColumnChanged(column);
    return true;
}

bool ListContent::SetColumnHeading(int32_t column, const std::string& heading) {
    if (!IsColumn(column)) return false;
    m_columns[size_t(column)].heading = heading;
    if (m_observer) m_observer->ColumnChanged(column);
    return true;
}

// Renumbers the selected and focused rows from row on. With rows 1 and 3 selected, an insertion at
// 2 calls this with by = 1 and leaves 1 and 4. A focus of -1 is below any row passed here and
// stays.
void ListContent::ShiftRowsFrom(int32_t row, int32_t by) {
    std::set<int32_t> shifted;
    for (int32_t r : m_selected)
        shifted.insert(r >= row ? r + by : r);
    m_selected = std::move(shifted);
    if (m_focused >= row) m_focused += by;
}

// The source is read again on each count or text, so it must stay alive until another source or
// null is set. The list's own rows are discarded, not kept for later.
void ListContent::SetRowSource(const ListRowSource* source) {
    if (m_observer) m_observer->BeforeReset();
    m_source = source;
    m_rows.clear();
    m_selected.clear();
    m_focused = -1;
    if (m_observer) m_observer->AfterReset();
}

// The source has already changed when this runs, so ItemCount gives the new count even during
// BeforeReset.
void ListContent::RowSourceChanged() {
    if (m_observer) m_observer->BeforeReset();
    const int32_t count = ItemCount();
    // With rows 2, 5 and 9 selected and a new count of 5, only row 2 stays selected.
    m_selected.erase(m_selected.lower_bound(count), m_selected.end());
    if (m_focused >= count) m_focused = -1;
    if (m_observer) m_observer->AfterReset();
}

int32_t ListContent::InsertItem(int32_t index, const std::string& text, uintptr_t data) {
    if (index < 0 || m_source) return -1;
    index = std::min(index, ItemCount());
    if (m_observer) m_observer->BeforeRowsInserted(index, index);
    Row row;
    row.texts.push_back(text);
    row.data = data;
    m_rows.insert(m_rows.begin() + index, std::move(row));
    // ItemCount already includes the new row, so the test is false for an append, where no later
    // row needs a new number. The shift comes before AfterRowsInserted so that the observer finds
    // the states in step with the rows.
    if (index < ItemCount() - 1) ShiftRowsFrom(index, 1);
    if (m_observer) m_observer->AfterRowsInserted();
    return index;
}

void ListContent::AppendItems(std::vector<std::vector<std::string>> rows) {
    // An empty batch must stop here, since it would announce a range whose last row lies before
    // its first. Three rows added to ten are announced as 10 to 12. No states move, as the rows go
    // at the end.
    if (rows.empty() || m_source) return;
    const int32_t first = ItemCount();
    if (m_observer) m_observer->BeforeRowsInserted(first, first + int32_t(rows.size()) - 1);
    m_rows.reserve(m_rows.size() + rows.size());
    for (std::vector<std::string>& texts : rows) {
        Row row;
        row.texts = std::move(texts);
        // Column 0 always has a text, as InsertItem gives it.
        if (row.texts.empty()) row.texts.emplace_back();
        m_rows.push_back(std::move(row));
    }
    if (m_observer) m_observer->AfterRowsInserted();
}

bool ListContent::DeleteItem(int32_t row) {
    if (!IsRow(row) || m_source) return false;
    if (m_observer) m_observer->BeforeRowsRemoved(row, row);
    m_rows.erase(m_rows.begin() + row);
    // The deleted row must leave the selection before the shift; otherwise its number would stay
    // and mark the row that moves into its place. Deleting row 3 with 3 and 5 selected leaves 4.
    m_selected.erase(row);
    // The focus is dropped, not passed to a neighbour.
    if (m_focused == row) m_focused = -1;
    ShiftRowsFrom(row + 1, -1);
    if (m_observer) m_observer->AfterRowsRemoved();
    return true;
}

void ListContent::DeleteAllItems() {
    if (m_rows.empty() || m_source) return;
    if (m_observer) m_observer->BeforeRowsRemoved(0, ItemCount() - 1);
    m_rows.clear();
    m_selected.clear();
    m_focused = -1;
    if (m_observer) m_observer->AfterRowsRemoved();
}

const std::string& ListContent::ItemText(int32_t row, int32_t column) const {
    if (!IsRow(row) || column < 0) return kNoText;
    // Only a negative column is stopped above; one beyond the last column reaches the source.
    if (m_source) return m_source->RowText(row, column);
    const Row& r = m_rows[size_t(row)];
    return size_t(column) < r.texts.size() ? r.texts[size_t(column)] : kNoText;
}

bool ListContent::SetItemText(int32_t row, int32_t column, const std::string& text) {
    if (!IsRow(row) || m_source || column < 0 || (column > 0 && !IsColumn(column))) return false;
    Row& r = m_rows[size_t(row)];
    // Setting column 3 in a row with one text grows it to four, with columns 1 and 2 empty.
    if (r.texts.size() <= size_t(column)) r.texts.resize(size_t(column) + 1);
    r.texts[size_t(column)] = text;
    if (m_observer) m_observer->CellChanged(row, column);
    return true;
}

uintptr_t ListContent::ItemData(int32_t row) const {
    // The source test is needed besides IsRow: IsRow goes by the source's count, while m_rows is
    // empty, so the index would run past its end.
    return IsRow(row) && !m_source ? m_rows[size_t(row)].data : 0;
}

bool ListContent::SetItemData(int32_t row, uintptr_t data) {
    if (!IsRow(row) || m_source) return false;
    m_rows[size_t(row)].data = data;
    return true;
}

bool ListContent::GetCheck(int32_t row) const {
    return IsRow(row) && !m_source && m_rows[size_t(row)].checked;
}

bool ListContent::SetCheck(int32_t row, bool checked) {
    if (!IsRow(row) || m_source) return false;
    m_rows[size_t(row)].checked = checked;
    if (m_observer) m_observer->CellChanged(row, 0);
    return true;
}

unsigned ListContent::ItemStateOf(int32_t row, unsigned mask) const {
    if (!IsRow(row)) return 0;
    unsigned state = 0;
    if (m_selected.count(row)) state |= ItemState::Selected;
    if (m_focused == row) state |= ItemState::Focused;
    return state & mask;
}

bool ListContent::SetItemState(int32_t row, unsigned state, unsigned mask) {
    if (row == -1) {
        // Without rows there is nothing to mark, and the notification below would name the range 0
        // to -1.
        if (ItemCount() == 0) return true;
        if (mask & ItemState::Selected) {
            m_selected.clear();
            if (state & ItemState::Selected)
                for (int32_t r = 0; r < ItemCount(); ++r)
                    m_selected.insert(m_selected.end(), r);
        }
        // For all rows at once the focus can only be taken away; a request to set it is ignored,
        // since a single row holds it.
        if ((mask & ItemState::Focused) && !(state & ItemState::Focused)) m_focused = -1;
        if (m_observer) m_observer->StatesChanged(0, ItemCount() - 1);
        return true;
    }
    if (!IsRow(row)) return false;
    int32_t first = row, last = row;
    // Widens the reported range to the rows that lose a state. In a single-selection list with row
    // 2 selected, selecting row 7 reports 2 to 7, rows between included. The negative test skips a
    // focus of -1.
    auto widen = [&](int32_t r) {
        if (r < 0) return;
        first = std::min(first, r);
        last = std::max(last, r);
    };
    if (mask & ItemState::Selected) {
        if (state & ItemState::Selected) {
            if (singleSelection) {
                for (int32_t r : m_selected)
                    widen(r);
                m_selected.clear();
            }
            m_selected.insert(row);
        } else {
            m_selected.erase(row);
        }
    }
    if (mask & ItemState::Focused) {
        if (state & ItemState::Focused) {
            widen(m_focused);
            m_focused = row;
        } else if (m_focused == row) {
            m_focused = -1;
        }
    }
    if (m_observer) m_observer->StatesChanged(first, last);
    return true;
}

void ListContent::SetSelectedRows(const std::set<int32_t>& rows, int32_t focused) {
    m_selected.clear();
    // The set is in ascending order, so a single-selection list keeps the lowest row that exists:
    // from 4 and 7 it keeps 4.
    for (int32_t row : rows)
        if (IsRow(row) && !(singleSelection && !m_selected.empty())) m_selected.insert(m_selected.end(), row);
    m_focused = IsRow(focused) ? focused : -1;
    // Reports the whole list, because the rows that were selected before may lie anywhere.
    if (m_observer && ItemCount() > 0) m_observer->StatesChanged(0, ItemCount() - 1);
}

// Feeding each result back in walks the selection: with rows 0 and 4 selected, -1 gives 0, 0 gives
// 4 and 4 gives -1. The row passed in need not be selected itself.
int32_t ListContent::NextSelected(int32_t after) const {
    auto it = m_selected.upper_bound(after);
    return it == m_selected.end() ? -1 : *it;
}

} // namespace qv
