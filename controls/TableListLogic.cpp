/*
 * Keeps the selection as an ordered run of rows whose last entry is the moving end. Clicks start
 * or change the run, and each drag step rebuilds it from anchorRow to the pointer's row. DragStep
 * also sets scrollUp and scrollDown, which AutoScrollStep reads to extend or shorten the run at
 * its end. As the order carries the direction, SelectedRowsInOrder sorts a copy. Apart from that,
 * ClosingText and RefusesValue trim an editor's text and put it to the same check.
 */
#include "controls/TableListLogic.h"

#include "controls/GridListLogic.h"
#include "controls/TableValueCheck.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

bool TableListLogic::Drags(bool leftDown, KeyModifiers mods) const {
    return leftDown && !mods.shift && !mods.ctrl && pressedColumn == 1;
}

bool TableListLogic::DragStep(const ListGeometry& list, Point point) {
    const int32_t top = list.topIndex;
    const int32_t lastLaidOut = top + kLaidOutRows - 1;
    scrollDown = point.y >= list.RowBounds(lastLaidOut).bottom - 50 ? 1 : 0;
    scrollUp = point.y < list.RowBounds(top).top + 5 ? 1 : 0;
    if (top == 0) scrollUp = 0;
    // Once the laid-out rows pass the last item there is nothing below to scroll to: with 30
    // items, top row 10 still scrolls (29 < 30), top row 11 does not.
    if (lastLaidOut >= list.itemCount) scrollDown = 0;

    // The first row from the top one down whose bounds hold the point.
    const Rect first = list.RowBounds(top);
    if (point.y < first.top || point.x < first.left || point.x >= first.right || list.rowHeight <= 0)
        return false;
    // The height test above keeps this from dividing by zero. With rows 20 high and the first at y
    // 18, y 65 gives (65 - 18) / 20 = 2 rows below the top.
    const int32_t row = top + (point.y - first.top) / list.rowHeight;
    if (!list.IsRow(row)) return false;

    hoveredRow = row;
    std::vector<int32_t> next;
    // In a scroll zone that lies against the run's direction the selection is left to
    // AutoScrollStep. Otherwise anchor 6 and row 3 give {6, 5, 4, 3}.
    if (anchorRow < row && scrollUp == 0) {
        for (int32_t r = anchorRow; r <= row; ++r)
            next.push_back(r);
    } else if (anchorRow >= row && scrollDown == 0) {
        for (int32_t r = anchorRow; r >= row; --r)
            next.push_back(r);
    } else {
        return false;
    }
    if (next == selection) return false;
    selection = std::move(next);
    return true;
}

void TableListLogic::ClickSelect(int32_t row, KeyModifiers mods) {
    if (mods.shift) {
        selection.clear();
        // anchorRow stays put, so a further Shift click measures from the same row. Anchor 5 and
        // row 3 push 5, 4, 3; the loop ends at 2.
        const int32_t step = row >= anchorRow ? 1 : -1;
        for (int32_t r = anchorRow; r != row + step; r += step)
            selection.push_back(r);
        return;
    }
    if (mods.ctrl) {
        const auto found = std::find(selection.begin(), selection.end(), row);
        if (found != selection.end()) {
            selection.erase(found);
        } else {
            selection.push_back(row);
            anchorRow = row;
        }
        return;
    }
    anchorRow = row;
    selection = {row};
}

std::vector<int32_t> TableListLogic::SelectedRowsInOrder() const {
    std::vector<int32_t> rows = selection;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int32_t TableListLogic::AutoScrollStep(bool leftDown, int32_t itemCount) {
    if (!leftDown) scrollUp = scrollDown = 0;
    auto stepBack = [&](bool lastWentBack) {
        if (selection.size() >= 2 && lastWentBack) {
            selection.pop_back();
            return true;
        }
        return false;
    };
    if (scrollDown) {
        const size_t n = selection.size();
        // A run whose last step went up loses its end first: {5, 4, 3} becomes {5, 4}, while {5,
        // 6} grows to {5, 6, 7}. At the last item the run stops growing, yet 1 is still returned.
        if (!stepBack(n >= 2 && selection[n - 1] < selection[n - 2]) && n > 0 &&
            selection.back() + 1 < itemCount)
            selection.push_back(selection.back() + 1);
        return 1;
    }
    if (scrollUp) {
        const size_t n = selection.size();
        if (!stepBack(n >= 2 && selection[n - 1] > selection[n - 2]) && n > 0 && selection.back() - 1 >= 0)
            selection.push_back(selection.back() - 1);
        return -1;
    }
    return 0;
}

void TableListLogic::Paint(DrawContext& dc, const ListGeometry& list, const ListContent& content) const {
    SavedDrawState saved(dc);
    const int32_t top = list.topIndex;
    for (int32_t row : selection) {
        if (row < top || row > top + kLaidOutRows - 1 || !list.IsRow(row)) continue;
        for (int32_t column = 0; column <= 5; ++column)
            if (IsDrawnColumn(list, column))
                DrawBoxedCell(dc, list.CellRect(row, column), Rgb(150, 150, 255), Rgb(255, 255, 255),
                              content.ItemText(row, column));
    }
}

std::optional<Rect> TableListLogic::EditorRect(const ListGeometry& list, const ListContent& content,
                                               int32_t row, int32_t column) {
    if (column == 0 || !list.IsRow(row)) return std::nullopt;
    if (column == 2 && content.ItemText(row, 1).empty()) return std::nullopt;
    if (column < 0 || !IsDrawnColumn(list, column)) return std::nullopt;
    return list.CellRect(row, column);
}

void TableListLogic::NumberRow(ListContent& content, int32_t row, const std::string& text) {
    // Row 0 gets "1"; a number already there is neither replaced nor cleared.
    if (content.ItemText(row, 0).empty() && !text.empty()) content.SetItemText(row, 0, Format("%d", row + 1));
}

bool TableListLogic::Accepts(const std::string& value) const {
    return valueCheck ? valueCheck(value) : TableValueCheck(value, dataWidth, valueFormat, deviceKind);
}

std::string TableListLogic::ClosingText(const std::string& text, int32_t column) const {
    std::string closing = Trim(text);
    if (column != 2) return closing;
    // The check runs even on an empty text, so an owner's valueCheck must cope with one.
    const bool valid = Accepts(closing);
    if (closing.empty() || !valid) return std::string(1, '0');
    return closing;
}

bool TableListLogic::RefusesValue(const std::string& text, int32_t column) const {
    if (column != 2 || !valueRefused) return false;
    // An empty value is not refused; ClosingText turns it into "0".
    const std::string value = Trim(text);
    return !value.empty() && !Accepts(value);
}

} // namespace qv
