/*
 * Adds an extra paint pass, focus taking and owner notices to the report list. Input is announced
 * to the owners before the list acts on it, and a left press is then carried out by PaintListLogic
 * in place of the base class.
 */
#include "controls/ui/CPaintListCtrl.h"

#include "controls/ui/ListQtInput.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qv {

CPaintListCtrl::CPaintListCtrl(QWidget* parent) : ReportListView(parent) {
    m_swallowTab = true;
}

void CPaintListCtrl::PaintOver(DrawContext& dc) {
    m_paint.Paint(dc, Geometry(), Content(), ListFont());
}

void CPaintListCtrl::OnVerticalScrollAction(int) {
    TakeFocus();
}

void CPaintListCtrl::OnHorizontalScrollAction(int) {
    TakeFocus();
}

void CPaintListCtrl::wheelEvent(QWheelEvent* event) {
    // Scrolling by wheel takes the focus just as the scroll bar actions do.
    TakeFocus();
    ReportListView::wheelEvent(event);
}

void CPaintListCtrl::mousePressEvent(QMouseEvent* event) {
    const Point point = ToPoint(event->position().toPoint());
    const unsigned flags = MouseKeyFlagsOf(*event);
    if (event->button() == Qt::RightButton) {
        if (Owner()) Owner()->OnListRButtonDown(flags, point);
        return ReportListView::mousePressEvent(event);
    }
    if (event->button() != Qt::LeftButton) return ReportListView::mousePressEvent(event);
    if (m_ownersOwner) m_ownersOwner->OnListLButtonDown(flags, point);
    if (Owner()) Owner()->OnListLButtonDown(flags, point);
    // The base class does not see left presses, so Press alone acts on the content, and the
    // repaint has to be requested here.
    PaintListLogic::Press(Geometry(), Content(), point);
    viewport()->update();
    event->accept();
}

void CPaintListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && Owner())
        Owner()->OnListLButtonDblClk(MouseKeyFlagsOf(*event), ToPoint(event->position().toPoint()));
    event->accept();
}

void CPaintListCtrl::keyPressEvent(QKeyEvent* event) {
    const uint32_t vk = VirtualKeyOf(*event);
    // Both owners hear of the key before the base class handles it, so they still find the list as
    // it was before the key.
    if (m_ownersOwner) m_ownersOwner->OnListKeyDown(vk);
    if (Owner()) Owner()->OnListKeyDown(vk);
    ReportListView::keyPressEvent(event);
}

} // namespace qv
