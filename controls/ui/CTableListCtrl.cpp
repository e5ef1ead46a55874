/*
 * Passes Qt mouse, wheel, key and scroll input to the table's selection state and to two owners,
 * and opens cell editors. A left press sets m_leftDown and lets the owners record the pressed
 * cell; pointer moves then extend the selection, and each timer step scrolls for as long as
 * m_leftDown allows. Owners hear of a press or key before the base view does.
 */
#include "controls/ui/CTableListCtrl.h"

#include "controls/ui/CTableCellEdit.h"
#include "controls/ui/ListQtInput.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qv {

CTableListCtrl::CTableListCtrl(QWidget* parent) : ReportListView(parent) {
    m_swallowTab = true;
}

CTableCellEdit* CTableListCtrl::EditSubItem(int32_t row, int32_t column) {
    if (column == 0 || !EnsureVisible(row)) return nullptr;
    // A first check that the cell has an editor rectangle, so that a refused cell does not scroll
    // the columns.
    if (!TableListLogic::EditorRect(Geometry(), Content(), row, column)) return nullptr;
    ScrollColumnIntoView(column);
    // Measured again, because scrolling the column into view can move the cell.
    const auto rect = TableListLogic::EditorRect(Geometry(), Content(), row, column);
    auto* editor = new CTableCellEdit(*this, row, column, *rect);
    editor->Start();
    return editor;
}

void CTableListCtrl::AutoScrollSelection() {
    const int32_t rows = m_table.AutoScrollStep(m_leftDown, Content().ItemCount());
    if (rows == 0) return;
    ScrollRows(rows);
    viewport()->update();
}

void CTableListCtrl::PaintOver(DrawContext& dc) {
    m_table.Paint(dc, Geometry(), Content());
}

void CTableListCtrl::OnVerticalScrollAction(int) {
    TakeFocus();
}

void CTableListCtrl::OnHorizontalScrollAction(int) {
    TakeFocus();
}

void CTableListCtrl::wheelEvent(QWheelEvent* event) {
    TakeFocus();
    ReportListView::wheelEvent(event);
}

void CTableListCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_leftDown = true;
        const Point point = ToPoint(event->position().toPoint());
        const unsigned flags = MouseKeyFlagsOf(*event);
        if (m_ownersOwner) m_ownersOwner->OnListLButtonDown(flags, point);
        if (Owner()) Owner()->OnListLButtonDown(flags, point);
        // An owner sets this flag during the calls above. It is cleared here so that it counts for
        // one press and does not swallow the next.
        if (m_table.pressHandled) {
            m_table.pressHandled = false;
            event->accept();
            return;
        }
    }
    ReportListView::mousePressEvent(event);
}

void CTableListCtrl::mouseMoveEvent(QMouseEvent* event) {
    ReportListView::mouseMoveEvent(event);
    if (!m_table.Drags((event->buttons() & Qt::LeftButton) != 0, ModifiersOf(*event))) return;
    TakeFocus();
    if (m_table.DragStep(Geometry(), ToPoint(event->position().toPoint()))) viewport()->update();
}

void CTableListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_leftDown = false;
    m_table.Release();
    ReportListView::mouseReleaseEvent(event);
}

void CTableListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends a double click in place of the second press, so that press neither sets m_leftDown
    // nor reaches the owners.
    event->accept();
}

void CTableListCtrl::keyPressEvent(QKeyEvent* event) {
    const uint32_t vk = VirtualKeyOf(*event);
    if (m_ownersOwner) m_ownersOwner->OnListKeyDown(vk);
    if (Owner()) Owner()->OnListKeyDown(vk);
    ReportListView::keyPressEvent(event);
}

} // namespace qv
