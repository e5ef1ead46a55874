/*
 * Connects the list widget to GridListLogic, which holds the chosen range, paints the boxes and
 * copies or pastes the column. Mouse and key events are translated here and handed to it, followed
 * by a repaint after presses and drags. Cell editors are made on request by EditSubItem, normally
 * from the owner's press handler.
 */
#include "controls/ui/CGridListCtrl.h"

#include "controls/ui/CGridCellEdit.h"
#include "controls/ui/ListQtInput.h"
#include "platform/qt/QtFonts.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qv {

CGridListCtrl::CGridListCtrl(QWidget* parent, bool ownWindow) : ReportListView(parent) {
    m_swallowTab = true;
    if (ownWindow) setFont(FixedQFont());
}

QFont CGridListCtrl::FixedQFont() {
    QFont font = QtFont(GridListLogic::FixedFont());
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

CGridCellEdit* CGridListCtrl::EditSubItem(int32_t row, int32_t column) {
    if (column < 2 || !EnsureVisible(row)) return nullptr;
    // The first call only asks whether the cell can have an editor, so a refused cell does not
    // scroll the list sideways. The rectangle is worked out again below, since bringing the column
    // into view can shift it.
    if (!GridListLogic::EditorRect(Geometry(), row, column)) return nullptr;
    ScrollColumnIntoView(column);
    const auto rect = GridListLogic::EditorRect(Geometry(), row, column);
    auto* editor = new CGridCellEdit(*this, row, column, *rect, m_grid.FilterFor(column));
    // In display mode 2 the editor gets the fixed font too; it is set before Start.
    if (m_grid.displayMode == 2) editor->setFont(FixedQFont());
    editor->Start();
    return editor;
}

void CGridListCtrl::PaintOver(DrawContext& dc) {
    m_grid.Paint(dc, Geometry(), Content());
}

void CGridListCtrl::OnHorizontalScrollAction(int) {
    TakeFocus();
}

void CGridListCtrl::wheelEvent(QWheelEvent* event) {
    TakeFocus();
    ReportListView::wheelEvent(event);
}

void CGridListCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return ReportListView::mousePressEvent(event);
    const Point point = ToPoint(event->position().toPoint());
    if (Owner()) Owner()->OnListLButtonDown(MouseKeyFlagsOf(*event), point);
    // The focus is taken only when Press asks for it. Taking it after every press would end an
    // editor that the owner has just opened in its handler.
    if (m_grid.Press(Geometry(), point)) TakeFocus();
    viewport()->update();
    event->accept();
}

void CGridListCtrl::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // During a move button() names no button, so the held ones are read from buttons().
    if (!(event->buttons() & Qt::LeftButton)) return;
    m_grid.DragTo(Geometry(), ToPoint(event->position().toPoint()));
    viewport()->update();
}

void CGridListCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_C) m_grid.CopyColumn(Content());
        if (event->key() == Qt::Key_V) m_grid.PasteColumn(Content());
    }
    ReportListView::keyPressEvent(event);
}

} // namespace qv
