#pragma once
// The rules of the extended list: every cell has its own text and background
// colour, held in records per row; the list draws every cell itself, outlines
// its one selected row, selects rows by pressing and dragging (scrolling when
// the pointer leaves the rows) and passes most keys on to its owner.
#include "controls/ListContent.h"
#include "controls/ListGeometry.h"
#include "platform/DrawContext.h"

#include <optional>
#include <string>
#include <vector>

namespace qv {

// A colour argument that stands for the list's window text colour (as the
// text colour) or window colour (as the background).
inline constexpr Colour kDefaultCellColour = 0xFFFFFFFFu;

struct XListCellData {
    Colour crText = 0;
    Colour crBackground = 0;
};

// The system colours the list draws with; the list reloads them whenever the
// system colours change.
struct XListColours {
    Colour btnFace = Rgb(240, 240, 240);
    Colour highLight = Rgb(0, 120, 215);
    Colour highLightText = Rgb(255, 255, 255);
    Colour window = Rgb(255, 255, 255);
    Colour windowText = Rgb(0, 0, 0);
};

class XListLogic {
public:
    explicit XListLogic(ListContent& content) : m_content(content) {}

    int32_t m_bOutlineSelection = 1;
    int32_t m_bDragging = 0;
    int32_t m_bRedrawAnchor = 1;
    int32_t m_nAnchor = -1;
    int32_t m_nDragEnd = -1;
    int32_t m_nLastClicked = 0;
    int32_t m_nRangeStart = -1;
    int32_t m_nRangeEnd = -1;
    XListColours colours;
    // Text alignment of column 0 as a text-drawing flag: 0 left, 2 right, 1 centre.
    unsigned m_nFirstColumnFormat = 0;

    // Inserts the row with its text in column 0 and a record for every
    // column the list has now, in the window colours; -1 for a negative
    // index.
    int32_t InsertItem(int32_t row, const std::string& text);
    bool SetItemText(int32_t row, int32_t column, const std::string& text);
    // Sets the text when one is given and the cell's colours, a colour of
    // kDefaultCellColour standing for the window text or window colour. A
    // column added after the row was inserted gets its record now.
    bool SetItemTextColor(int32_t row, int32_t column, const std::optional<std::string>& text,
                          Colour textColour, Colour backgroundColour);
    bool DeleteItem(int32_t row);
    void DeleteAllItems();
    // The row becomes selected and focused.
    bool SelectItem(int32_t row);
    // 0 left, 1 right, 2 centre; other values change nothing.
    void SetFirstColumnFormat(int32_t format);
    // With two or more rows selected, only row 0 stays selected and focused.
    void KeepSingleSelection();
    // The records of a row (empty for a row without them).
    const std::vector<XListCellData>& RecordsOf(int32_t row) const;

    // The colours a cell is drawn in (a row source's own colours when it
    // gives them).
    XListCellData CellColours(int32_t row, int32_t column, bool hasFocus) const;
    // Draws one cell in its rectangle: filled, its text in the list's font.
    void DrawCell(DrawContext& dc, const Rect& rect, int32_t row, int32_t column, bool hasFocus,
                  const Font& listFont) const;
    // The outline of the one selected row, drawn after the list's painting.
    void DrawOutline(DrawContext& dc, const ListGeometry& list, Font listFont) const;

    // Whether a key-down goes to the owner instead of the list: the letters,
    // Enter, Shift, Ctrl, Space, Insert and Delete.
    static bool KeyGoesToOwner(uint32_t vk);

    // A left press (the list's own press handling does not run).
    void Press(const ListGeometry& list, Point point);
    // A mouse move while dragging. Returns the rows to scroll: 1 down, -1
    // up, 0 none. passOn tells whether the list's own handling is to follow.
    int32_t MoveWhileDragging(const ListGeometry& list, Point point, bool& passOn);
    // The left button released while this list holds the mouse.
    void Release(const ListGeometry& list, Point point);
    // The list's click notification with the pointer at point.
    void Click(const ListGeometry& list, Point point);

private:
    // The text-drawing alignment of a column.
    unsigned AlignmentOf(int32_t column) const;

    ListContent& m_content;
    // Records of each row, in row order.
    std::vector<std::vector<XListCellData>> m_records;
};

} // namespace qv
