#pragma once
// The rules of the grid list: a report list whose owner edits cells in place,
// with a row range chosen by the mouse, a copy and paste of column 2 between
// rows through a clipboard of its own, and boxed cells drawn over the list
// by display mode.
#include "controls/CellEditNavigation.h"
#include "controls/ListContent.h"
#include "controls/ListGeometry.h"
#include "platform/DrawContext.h"

#include <optional>
#include <string>
#include <vector>

namespace qv {

class GridListLogic {
public:
    // Set by the owner: 1 makes editors of column 2 take digits only and
    // those of column 3 digits and a leading minus.
    int32_t numericColumns = 0;
    int32_t rangeEnd = -1;
    int32_t rangeStart = -1;
    // Set by the owner: 0 stops Up and Down from moving an editor.
    int32_t arrowNavigation = 1;
    // Set by the owner: 0 to 5, what Paint draws over the list.
    int32_t displayMode = 0;
    // Set by the owner: the columns an editor's Tab moves through.
    TabColumns tabColumns;
    std::vector<std::string> clipboard;

    // The font of mode 2 and of editors in it.
    static Font FixedFont();

    // A left press: the range is reset and, on a cell of column 1 or 3 (in
    // mode 5 column 1 only), starts and ends at its row. True when the list
    // takes the focus.
    bool Press(const ListGeometry& list, Point point);
    // A move with the left button down: the range ends at the row under the
    // pointer, when there is one.
    void DragTo(const ListGeometry& list, Point point);
    bool HasRange() const { return rangeStart != -1 && rangeEnd != -1; }

    // Ctrl+C: column 2 of the range's rows into the clipboard, in row order.
    void CopyColumn(const ListContent& list);
    // Ctrl+V: the clipboard into column 2 from the range's first row on,
    // while rows exist.
    void PasteColumn(ListContent& list) const;

    // The cells the display mode draws over the list's own painting.
    void Paint(DrawContext& dc, const ListGeometry& list, const ListContent& content) const;

    // The editor's filter for a column: 0 none, 1 digits, 2 digits and a
    // leading minus.
    int32_t FilterFor(int32_t column) const;
    // Where an editor of the cell goes (the row already scrolled into view),
    // or none: columns 0 and 1 are never edited, nor columns that do not
    // exist or are narrower than 5 pixels.
    static std::optional<Rect> EditorRect(const ListGeometry& list, int32_t row, int32_t column);
};

// Whether a cell is drawn as a box: it exists and is at least 5 pixels wide.
bool IsDrawnColumn(const ListGeometry& list, int32_t column);

// A boxed cell: filled, outlined with a 1-pixel pen, its text 5 pixels in
// from the left and 1 pixel in from top and bottom, on a transparent
// background, '&' shown as it is. The text is drawn in the context's current
// font and colour.
void DrawBoxedCell(DrawContext& dc, const Rect& cell, Colour fill, Colour border, const std::string& text);

} // namespace qv
