/*
 * Paints the report list's cells in the colours ColorListLogic picks for a row, and sends column
 * calls to the list's content. The logic is built on that same content, so rows and nodes stay
 * together.
 */
#include "controls/ui/CColorListCtrl.h"

#include "platform/qt/QtColour.h"

#include <QPainter>

namespace qv {

CColorListCtrl::CColorListCtrl(QWidget* parent) : ReportListView(parent), m_color(Content()) {
    // Taken from the active group so that a selected row looks the same in an inactive window.
    m_color.highlightText = ToColour(palette().color(QPalette::Active, QPalette::HighlightedText));
    m_color.highlightBackground = ToColour(palette().color(QPalette::Active, QPalette::Highlight));
}

CColorListCtrl::~CColorListCtrl() {
    // Runs while the base view, and with it the content, still exists.
    m_color.DeleteAllItems();
}

int32_t CColorListCtrl::InsertColumn(int32_t index, const ListColumn& column) {
    return Content().InsertColumn(index, column);
}

int32_t CColorListCtrl::InsertColumn(int32_t index, const std::string& heading, int32_t format, int32_t width,
                                     int32_t) {
    return Content().InsertColumn(index, ListColumn{heading, width == -1 ? 0 : width, format});
}

void CColorListCtrl::PaintCell(QPainter& painter, const QRect& rect, int32_t row, int32_t column) {
    const auto colours =
        m_color.ColoursOf(row, ColorListLogic::CellColours{ToColour(palette().color(QPalette::Text)),
                                                           ToColour(palette().color(QPalette::Base))});
    painter.fillRect(rect, ToQColor(colours.background));
    DrawCellText(painter, rect, column, Content().ItemText(row, column), ToQColor(colours.text));
}

// Repaints the whole viewport on a scroll action.
void CColorListCtrl::OnVerticalScrollAction(int) {
    viewport()->update();
}

} // namespace qv
