/*
 * Opens operand editors over the list's cells, draws the browse boxes on top of its painting and
 * passes left presses and vertical scrolling to the owner. EditSubItem creates the editor, which
 * then stores its text and closes itself when it loses the focus. Each scroll handler therefore
 * takes the focus before anything else, so that an open editor ends before the rows move under it.
 */
#include "controls/ui/CEditListCtrl.h"

#include "controls/EditListLogic.h"
#include "controls/ListCellEditorRect.h"
#include "controls/ui/CListCellEdit.h"
#include "controls/ui/ListQtInput.h"
#include "core/element/CElement.h"

#include <QMouseEvent>
#include <QScrollBar>

namespace qv {

CEditListCtrl::CEditListCtrl(QWidget* parent, std::string name)
    : ReportListView(parent), m_strName(std::move(name)) {}

CListCellEdit* CEditListCtrl::EditSubItem(int32_t row, int32_t column) {
    // The row is brought into view before Geometry() is read, because the editor's rectangle
    // depends on where the row then stands.
    if (column == 0 || !EnsureVisible(row)) return nullptr;
    const auto rect = EditListEditorRect(Geometry(), row, column, m_bNarrowEditColumn2 != 0);
    if (!rect) return nullptr;
    auto* editor = new CListCellEdit(*this, row, column, *rect);
    editor->Start();
    return editor;
}

void CEditListCtrl::PaintOver(DrawContext& dc) {
    if (m_pElement) PaintBrowseBoxes(dc, Geometry(), m_pElement->m_typeCode);
}

void CEditListCtrl::OnVerticalScrollAction(int action) {
    TakeFocus();
    const int32_t code = ScrollCodeOfAction(action);
    // While a scroll bar action is being reported, sliderPosition() already holds the new place
    // and value() still the old one, so the owner is given the new one.
    if (code >= 0 && Owner()) Owner()->OnListVScroll(code, verticalScrollBar()->sliderPosition());
    viewport()->update(); // the browse boxes are painted again
}

void CEditListCtrl::OnHorizontalScrollAction(int) {
    TakeFocus();
    viewport()->update();
}

void CEditListCtrl::wheelEvent(QWheelEvent* event) {
    TakeFocus();
    ReportListView::wheelEvent(event);
}

void CEditListCtrl::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && Owner())
        Owner()->OnListLButtonDown(MouseKeyFlagsOf(*event), ToPoint(event->position().toPoint()));
}

} // namespace qv
