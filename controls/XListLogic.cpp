/*
 * Stores colours per cell, paints cells from them, and turns presses and drags into a selection of
 * rows. m_records runs parallel to the content's rows, so a row must be inserted or deleted in
 * both, or the colours would shift to other rows. CellColours feeds DrawCell, and DrawOutline
 * repaints a single selected row with a border. Press sets the anchor, MoveWhileDragging grows or
 * shrinks the range from it, and Release finishes through Click, which leaves a selection of two
 * or more rows alone.
 */
#include "controls/XListLogic.h"

#include "controls/ListInputCodes.h"

#include <algorithm>

namespace qv {

namespace {

// RecordsOf returns a reference, so its empty answer must be an object that outlives the call.
const std::vector<XListCellData> kNoRecords;

// Texts keep this many pixels from the sides of their cell, so that they
// never touch the next column's text or the outline of the selected row.
constexpr int32_t kTextMargin = 3;

Rect TextRect(const Rect& cell) {
    return Rect{cell.left + kTextMargin, cell.top, cell.right - kTextMargin, cell.bottom};
}

} // namespace

int32_t XListLogic::InsertItem(int32_t row, const std::string& text) {
    if (row < 0) return -1;
    const int32_t index = m_content.InsertItem(row, text);
    if (index < 0) return -1;
    // The index the content returned, not row, decides the place. The colours are copied now: a
    // later change of the default colours does not reach rows already inserted.
    m_records.insert(m_records.begin() + index,
                     std::vector<XListCellData>(size_t(m_content.ColumnCount()),
                                                XListCellData{colours.windowText, colours.window}));
    return index;
}

bool XListLogic::SetItemText(int32_t row, int32_t column, const std::string& text) {
    if (!m_content.IsRow(row) || !m_content.IsColumn(column)) return false;
    return m_content.SetItemText(row, column, text);
}

bool XListLogic::SetItemTextColor(int32_t row, int32_t column, const std::optional<std::string>& text,
                                  Colour textColour, Colour backgroundColour) {
    if (!m_content.IsRow(row) || !m_content.IsColumn(column)) return false;
    const bool result = text ? m_content.SetItemText(row, column, *text) : true;
    if (m_records.size() <= size_t(row)) m_records.resize(size_t(row) + 1);
    std::vector<XListCellData>& records = m_records[size_t(row)];
    if (records.size() <= size_t(column))
        records.resize(size_t(column) + 1, XListCellData{colours.windowText, colours.window});
    // The default marker is resolved here, so the record holds a real colour and not the marker.
    records[size_t(column)].crText = textColour == kDefaultCellColour ? colours.windowText : textColour;
    records[size_t(column)].crBackground =
        backgroundColour == kDefaultCellColour ? colours.window : backgroundColour;
    m_content.RedrawCell(row, column);
    return result;
}

bool XListLogic::DeleteItem(int32_t row) {
    if (!m_content.IsRow(row)) return false;
    m_records.erase(m_records.begin() + row);
    return m_content.DeleteItem(row);
}

void XListLogic::DeleteAllItems() {
    m_records.clear();
    m_content.DeleteAllItems();
}

bool XListLogic::SelectItem(int32_t row) {
    return m_content.SetItemState(row, ItemState::Selected | ItemState::Focused,
                                  ItemState::Selected | ItemState::Focused);
}

// Turns a column format into the matching text format; an unknown one keeps the present setting.
void XListLogic::SetFirstColumnFormat(int32_t format) {
    switch (format) {
    case ColumnFormat::Left:
        m_nFirstColumnFormat = TextFormat::Left;
        break;
    case ColumnFormat::Right:
        m_nFirstColumnFormat = TextFormat::Right;
        break;
    case ColumnFormat::Centre:
        m_nFirstColumnFormat = TextFormat::Center;
        break;
    default:
        break;
    }
}

void XListLogic::KeepSingleSelection() {
    if (m_content.SelectedCount() < 2) return;
    // Row -1 addresses all rows. Row 0 ends up selected even if it was not among the selected
    // ones.
    m_content.SetItemState(-1, 0, ItemState::Selected);
    SelectItem(0);
}

const std::vector<XListCellData>& XListLogic::RecordsOf(int32_t row) const {
    return m_content.IsRow(row) && size_t(row) < m_records.size() ? m_records[size_t(row)] : kNoRecords;
}

// Later sources override earlier ones: the stored record or the defaults, then the row source,
// then the selection. A row source that returns false leaves the record's colours.
XListCellData XListLogic::CellColours(int32_t row, int32_t column, bool hasFocus) const {
    const std::vector<XListCellData>& records = RecordsOf(row);
    XListCellData c = size_t(column) < records.size() ? records[size_t(column)]
                                                      : XListCellData{colours.windowText, colours.window};
    if (const ListRowSource* source = m_content.RowSource()) {
        Colour text = 0, background = 0;
        if (source->CellColours(row, column, text, background)) c = XListCellData{text, background};
    }
    const bool selected = m_content.ItemStateOf(row, ItemState::Selected) != 0;
    if (selected && (m_content.fullRowSelect || column == 0)) {
        // Without focus, and without showSelectionAlways, a selected cell keeps its ordinary
        // colours.
        if (hasFocus) {
            c = XListCellData{colours.highLightText, colours.highLight};
        } else if (m_content.showSelectionAlways) {
            c = XListCellData{colours.windowText, colours.btnFace};
        }
    }
    return c;
}

unsigned XListLogic::AlignmentOf(int32_t column) const {
    if (column == 0) return m_nFirstColumnFormat;
    switch (m_content.Column(column).format) {
    case ColumnFormat::Centre:
        return TextFormat::Center;
    case ColumnFormat::Right:
        return TextFormat::Right;
    default:
        return TextFormat::Left;
    }
}

void XListLogic::DrawCell(DrawContext& dc, const Rect& rect, int32_t row, int32_t column, bool hasFocus,
                          const Font& listFont) const {
    const XListCellData c = CellColours(row, column, hasFocus);
    // The fill comes before the return for an empty text, since an empty cell must still show its
    // background.
    dc.FillRect(rect, c.crBackground);
    const std::string& text = m_content.ItemText(row, column);
    if (text.empty()) return;
    SavedDrawState saved(dc);
    dc.SetFont(listFont);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextColour(c.crText);
    unsigned format =
        AlignmentOf(column) | TextFormat::SingleLine | TextFormat::NoPrefix | TextFormat::EndEllipsis;
    // Single-line text without this flag is drawn at the top of the cell, which is where column 0
    // stays.
    if (column != 0) format |= TextFormat::VCenter;
    dc.DrawText(text, TextRect(rect), format);
}

void XListLogic::DrawOutline(DrawContext& dc, const ListGeometry& list, Font listFont) const {
    // m_nDragEnd other than -1 means a dragged range. It stays set even if the pointer comes back
    // to the anchor, so the outline stays away until a press on a row resets it.
    if (m_bOutlineSelection != 1 || m_nDragEnd != -1 || m_content.SelectedCount() != 1) return;
    const int32_t row = m_content.NextSelected();
    const Rect bounds = list.RowBounds(row);
    // A row scrolled under the header is not outlined.
    if (bounds.top < 0) return;
    SavedDrawState saved(dc);
    dc.SetPen(Pen{PenStyle::Solid, 1, Rgb(0, 0, 0)});
    dc.SetBrush(Brush{false, Rgb(255, 255, 255)});
    dc.DrawRectangle(bounds);
    listFont.weight = 400;
    dc.SetFont(listFont);
    dc.SetTextColour(Rgb(0, 0, 0));
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    for (int32_t column = 0; column < list.ColumnCount(); ++column) {
        const Rect cell = TextRect(list.SubItemRect(row, column));
        const std::string& text = m_content.ItemText(row, column);
        if (column == 0) {
            dc.DrawText(text, cell, m_nFirstColumnFormat | TextFormat::NoPrefix);
        } else {
            dc.DrawText(text, cell,
                        AlignmentOf(column) | TextFormat::VCenter | TextFormat::SingleLine |
                            TextFormat::NoPrefix | TextFormat::EndEllipsis);
        }
    }
    // The same rectangle again after the texts, its blue line replacing the black one. This brush
    // must leave the inside unpainted, or the texts just drawn would vanish.
    dc.SetPen(Pen{PenStyle::Solid, 1, Rgb(10, 33, 192)});
    dc.SetBrush(Brush{true});
    dc.DrawRectangle(bounds);
}

bool XListLogic::KeyGoesToOwner(uint32_t vk) {
    // Virtual-key codes do not tell capital from small letters, so the one range covers both.
    if (vk >= Vk::LetterA && vk <= Vk::LetterZ) return true;
    switch (vk) {
    case Vk::Return:
    case Vk::Shift:
    case Vk::Control:
    case Vk::Space:
    case Vk::Insert:
    case Vk::Delete:
        return true;
    default:
        return false;
    }
}

void XListLogic::Press(const ListGeometry& list, Point point) {
    m_bDragging = 1;
    // Cleared before the hit test: a press outside the rows leaves no anchor and keeps the
    // selection, and MoveWhileDragging then makes no range.
    m_nAnchor = -1;
    const int32_t row = list.HitTest(point);
    if (row < 0) return;
    m_content.SetItemState(-1, 0, ItemState::Selected);
    m_nDragEnd = -1;
    SelectItem(row);
    m_nAnchor = m_nRangeStart = row;
    m_nRangeEnd = -1;
    m_bRedrawAnchor = 1;
}

int32_t XListLogic::MoveWhileDragging(const ListGeometry& list, Point point, bool& passOn) {
    passOn = true;
    const int32_t row = list.HitTest(point);
    bool rangeChanged = false;
    // A drag that began outside every row makes no range; it only scrolls.
    if (row >= 0 && m_nAnchor >= 0) {
        if (m_nDragEnd == -1 && row == m_nAnchor) {
            passOn = false;
            return 0;
        }
        // The range's end before this move; the anchor stands in for it on the first step away.
        const int32_t previous = m_nDragEnd == -1 ? m_nAnchor : m_nDragEnd;
        m_nDragEnd = m_nRangeEnd = row;
        if (row == previous) {
            passOn = false;
            return 0;
        }
        const int32_t low = std::min(m_nAnchor, row), high = std::max(m_nAnchor, row);
        // Only rows between the old and new end can change. Anchor 5, old end 8 and row 3 visit 3
        // to 8: the range is now 3 to 5, so 3 and 4 are selected and 6 to 8 deselected.
        for (int32_t r = std::min(previous, row); r <= std::max(previous, row); ++r) {
            const bool inRange = r >= low && r <= high;
            if ((m_content.ItemStateOf(r, ItemState::Selected) != 0) != inRange)
                m_content.SetItemState(r, inRange ? unsigned(ItemState::Selected) : 0u, ItemState::Selected);
        }
        m_bRedrawAnchor = 0;
        rangeChanged = true;
    }
    // True only for a drag without an anchor, which does not scroll while it is over a row.
    if (row >= 0 && !rangeChanged) return 0;
    // The scroll-up zone is measured from the top of the header, which is
    // the top of the list's client area on the platform.
    if (point.y >= list.client.cy) return 1;
    // With a header of 20 and rows of 18, y below 16 scrolls up.
    if (point.y + list.headerHeight < 2 * list.rowHeight) return -1;
    return 0;
}

void XListLogic::Release(const ListGeometry& list, Point point) {
    m_bDragging = 0;
    Click(list, point);
}

void XListLogic::Click(const ListGeometry& list, Point point) {
    // A dragged range of several rows survives the release here.
    if (m_content.SelectedCount() >= 2) return;
    const int32_t row = list.HitTest(point);
    if (row >= 0) {
        m_nLastClicked = row;
        SelectItem(row);
    } else if (m_nRangeEnd != -1) {
        // A click outside the rows brings back the last dragged range, which Press leaves in
        // m_nRangeStart and m_nRangeEnd when it hits no row.
        m_nDragEnd = m_nRangeEnd;
        m_nAnchor = m_nRangeStart;
        for (int32_t r = std::min(m_nAnchor, m_nDragEnd); r <= std::max(m_nAnchor, m_nDragEnd); ++r)
            m_content.SetItemState(r, ItemState::Selected, ItemState::Selected);
    } else if (m_nLastClicked != -1) {
        m_content.SetItemState(m_nLastClicked, ItemState::Selected, ItemState::Selected);
    }
}

} // namespace qv
