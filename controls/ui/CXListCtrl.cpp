/*
 * Connects the list logic in m_x to Qt: cells, outline and dragging are worked out there, while
 * this code converts coordinates, colours and keys and repaints. A left press starts a drag, moves
 * may scroll the rows, and the release ends it. Right presses, double clicks on rows, certain
 * keys, scrolling and column clicks go to the owner if there is one.
 */
#include "controls/ui/CXListCtrl.h"

#include "controls/ui/CXHeaderCtrl.h"
#include "controls/ui/ListQtInput.h"
#include "platform/qt/QtColour.h"
#include "platform/qt/QtDrawContext.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace qv {

// The logic works on the base view's content, which exists by now because the base is constructed
// first.
CXListCtrl::CXListCtrl(QWidget* parent) : ReportListView(parent), m_x(Content()) {
    m_header = new CXHeaderCtrl(this);
    setHorizontalHeader(m_header);
    // Lets a column be narrowed down to nothing.
    m_header->setMinimumSectionSize(0);
    m_header->setStretchLastSection(false);
    m_header->setHighlightSections(false);
    m_header->setSectionsClickable(true);
    m_bHeaderSubclassed = 1;
    // The owner is looked up at each click, so one set after construction is still told.
    connect(m_header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (Owner()) Owner()->OnListColumnClick(column);
    });
    // Pressing and dragging keep the mouse until the release.
    setFocusPolicy(Qt::ClickFocus);
    LoadColours();
}

void CXListCtrl::LoadColours() {
    const QPalette& p = palette();
    m_x.colours = XListColours{ToColour(p.color(QPalette::Button)), ToColour(p.color(QPalette::Highlight)),
                               ToColour(p.color(QPalette::HighlightedText)),
                               ToColour(p.color(QPalette::Base)), ToColour(p.color(QPalette::Text))};
}

void CXListCtrl::changeEvent(QEvent* event) {
    ReportListView::changeEvent(event);
    // The logic and the header painter keep their own copies of the colours, so both must be
    // loaded again.
    if (event->type() == QEvent::PaletteChange) {
        LoadColours();
        m_header->LoadColours();
    }
}

void CXListCtrl::PaintCell(QPainter& painter, const QRect& rect, int32_t row, int32_t column) {
    QtDrawContext dc(painter);
    m_x.DrawCell(dc, ToRect(rect), row, column, hasFocus(), ListFont());
}

void CXListCtrl::PaintOver(DrawContext& dc) {
    m_x.DrawOutline(dc, Geometry(), ListFont());
}

void CXListCtrl::OnVerticalScrollAction(int action) {
    const int32_t code = ScrollCodeOfAction(action);
    // A negative code stands for an action the owner is not told about. Qt can move the slider
    // position ahead of the bar's value during an action, so the slider position is the one passed
    // on.
    if (code >= 0 && Owner()) Owner()->OnListVScroll(code, verticalScrollBar()->sliderPosition());
}

void CXListCtrl::mousePressEvent(QMouseEvent* event) {
    // The base handler is not called, so Qt's own selection by mouse stays out of the way of the
    // logic's.
    event->accept();
    const Point point = ToPoint(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        if (Owner()) Owner()->OnListRButtonDown(MouseKeyFlagsOf(*event), point);
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    m_x.Press(Geometry(), point);
    viewport()->update();
}

void CXListCtrl::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!m_x.m_bDragging) return;
    bool passOn = true;
    const int32_t rows = m_x.MoveWhileDragging(Geometry(), ToPoint(event->position().toPoint()), passOn);
    if (rows != 0) ScrollRows(rows);
}

void CXListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !m_x.m_bDragging) return;
    m_x.Release(Geometry(), ToPoint(event->position().toPoint()));
    viewport()->update();
}

void CXListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    const Point point = ToPoint(event->position().toPoint());
    // A negative hit means the point is on no row, and the owner hears nothing.
    if (event->button() == Qt::LeftButton && Geometry().HitTest(point) >= 0 && Owner())
        Owner()->OnListLButtonDblClk(MouseKeyFlagsOf(*event), point);
}

void CXListCtrl::keyPressEvent(QKeyEvent* event) {
    const uint32_t vk = VirtualKeyOf(*event);
    // Keys meant for the owner stop here even when there is none; the others get the base view's
    // handling.
    if (XListLogic::KeyGoesToOwner(vk)) {
        if (Owner()) Owner()->OnListKeyDown(vk);
        event->accept();
        return;
    }
    ReportListView::keyPressEvent(event);
}

} // namespace qv
