#pragma once
// The rules of the table list of the device value table: a run of rows
// selected by dragging in the name column, scrolled automatically while the
// pointer is held at the top or bottom edge, highlighted over the list's own
// painting; and what its cell editor stores.
#include "controls/ListContent.h"
#include "controls/ListGeometry.h"
#include "controls/ListInputCodes.h"
#include "platform/DrawContext.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class TableListLogic {
public:
    // The list is laid out for this many visible rows; the scroll zones are
    // measured from them.
    static constexpr int32_t kLaidOutRows = 20;

    // Set by the owner.
    int32_t dataWidth = 0;          // 0 16-bit values, 1 32-bit values, -1 bits
    int32_t valueFormat = 0;        // 0 hexadecimal, 1 decimal, 2 floating point
    int32_t deviceKind = 0;         // 0, 1, 2, 6 words; 3 any number; others bits
    int32_t hoveredRow = 0;         // the row under the pointer at the last drag step
    int32_t pressedRow = 0;         // set by the owner
    int32_t pressedColumn = 0;      // set by the owner; dragging selects only in column 1
    std::string editorText;         // the open editor's text, after every change of it
    // Set by an owner whose values follow a check of its own: it then
    // decides, in place of TableValueCheck with the fields above, which
    // value texts a closing editor keeps.
    std::function<bool(const std::string&)> valueCheck;
    // Set by an owner that says why a value is refused (with valueCheck):
    // the value column's editor then keeps a value the check refuses, open
    // with the text as typed, and calls this with its row, in place of
    // storing "0" when it closes (RefusesValue).
    std::function<void(int32_t row)> valueRefused;
    int32_t anchorRow = 0;          // set by the owner
    std::vector<int32_t> selection; // selected rows, the anchor first
    int32_t scrollUp = 0;
    int32_t scrollDown = 0;
    // Set by the owner's press handling when it has handled the press itself
    // (it opened an editor, changed the selection or refused the press);
    // the list then leaves out its own press handling, which would take the
    // focus from that editor. The list clears it after each press.
    bool pressHandled = false;

    // A press on a row of the name column: a plain press selects only that
    // row and makes it the anchor; with Shift the rows from the anchor to it
    // (the anchor first); with Ctrl the row leaves the selection when it is
    // in it, else it joins it and becomes the anchor.
    void ClickSelect(int32_t row, KeyModifiers mods);
    // The selected rows from top to bottom, each once.
    std::vector<int32_t> SelectedRowsInOrder() const;

    // Whether a mouse move drags: the left button down without Shift or
    // Ctrl, after a press in column 1. The list then takes the focus and
    // makes the drag step.
    bool Drags(bool leftDown, KeyModifiers mods) const;
    // One drag step with the pointer at point: the scroll zones, the hovered
    // row and the selection from the anchor to it. True when the selection
    // changed, so that the list repaints.
    bool DragStep(const ListGeometry& list, Point point);
    // The left button released: no more automatic scrolling.
    void Release() { scrollUp = scrollDown = 0; }
    // One tick of the automatic scrolling: the selection grows (or shrinks,
    // when its last step went the other way) by one row. Returns the rows the
    // list scrolls: 1 down, -1 up, 0 none.
    int32_t AutoScrollStep(bool leftDown, int32_t itemCount);

    // The selected rows from the first visible row on, drawn as boxes over
    // columns 0 to 5, in the context's current font.
    void Paint(DrawContext& dc, const ListGeometry& list, const ListContent& content) const;

    // Where an editor of the cell goes, or none: column 0 is never edited,
    // column 2 only while the row has a name in column 1, and no column that
    // does not exist or is narrower than 5 pixels.
    static std::optional<Rect> EditorRect(const ListGeometry& list, const ListContent& content, int32_t row,
                                          int32_t column);
    // After a character typed in a row's editor: a row without a number in
    // column 0 gets row + 1 there once its cell has a text.
    static void NumberRow(ListContent& content, int32_t row, const std::string& text);
    // The text an editor stores when it closes: trimmed; in the value column
    // (2), empty or failing the value check (the owner's, when it set one)
    // it becomes "0". Names and the
    // other columns are not values and keep what was typed.
    std::string ClosingText(const std::string& text, int32_t column) const;
    // Whether the editor of the column keeps the text open for the owner to
    // refuse: the owner says why values are refused, and in the value column
    // the trimmed text is not empty and fails the check.
    bool RefusesValue(const std::string& text, int32_t column) const;

private:
    // The owner's check of a trimmed value text, else TableValueCheck.
    bool Accepts(const std::string& value) const;
};

} // namespace qv
