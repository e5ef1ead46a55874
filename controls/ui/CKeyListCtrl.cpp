/*
 * Paints the key list in two passes and reports presses, double clicks, wheel turns and vertical
 * scrolling to the owner. The first pass paints the cells and gathers the row pictures in
 * m_pictures; paintEvent then draws these on top. Every way of scrolling takes the focus first,
 * which makes an open CKeyCellEdit check and store its text before the list moves.
 */
#include "controls/ui/CKeyListCtrl.h"

#include "controls/ListCellEditorRect.h"
#include "controls/ui/CKeyCellEdit.h"
#include "controls/ui/KeyRowPictures.h"
#include "controls/ui/ListQtInput.h"
#include "platform/qt/QtText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace qv {

CKeyListCtrl::CKeyListCtrl(QWidget* parent, std::string name)
    : ReportListView(parent), m_strName(std::move(name)) {}

int32_t CKeyListCtrl::HitTestEx(Point point, int32_t& column) const {
    return KeyListLogic::HitTestEx(Geometry(), point, column);
}

CKeyCellEdit* CKeyListCtrl::EditSubItem(int32_t row, int32_t column) {
    if (column == 0 || !EnsureVisible(row)) return nullptr;
    // This asks only whether the cell has a place for an editor. The place itself is read after
    // the column has been scrolled into view, as the scrolling may change it.
    if (!KeyListEditorRect(Geometry(), row, column)) return nullptr;
    ScrollColumnIntoView(column);
    const auto rect = KeyListEditorRect(Geometry(), row, column);
    auto* editor = new CKeyCellEdit(*this, row, column, *rect);
    editor->Start();
    return editor;
}

void CKeyListCtrl::paintEvent(QPaintEvent* event) {
    // Emptied for each paint, or pictures of rows that have since scrolled away would be drawn
    // again.
    m_pictures.clear();
    ReportListView::paintEvent(event);
    if (m_pictures.empty()) return;
    // Created only after the base class has finished painting, because a widget can have just one
    // active painter at a time.
    QPainter painter(viewport());
    for (const PictureSpot& spot : m_pictures)
        painter.drawImage(QPoint(spot.at.x, spot.at.y), KeyRowPicture(spot.id));
}

void CKeyListCtrl::PaintOver(DrawContext& dc) {
    // The cells follow the font of the parent window; a list without a parent uses its own.
    const QFont f = parentWidget() ? parentWidget()->font() : font();
    const Font parentFont{ToCodePage(f.family()), QFontMetrics(f).height(), int32_t(f.weight()), f.italic()};
    m_keys.Paint(dc, Geometry(), Content(), parentFont, m_pictures);
}

void CKeyListCtrl::OnVerticalScrollAction(int action) {
    TakeFocus();
    const int32_t code = ScrollCodeOfAction(action);
    // A negative code marks an action that has no counterpart for the owner, so it is not
    // reported.
    if (code >= 0 && Owner()) Owner()->OnListVScroll(code, verticalScrollBar()->sliderPosition());
}

void CKeyListCtrl::OnHorizontalScrollAction(int) {
    TakeFocus();
}

void CKeyListCtrl::wheelEvent(QWheelEvent* event) {
    TakeFocus();
    if (Owner()) {
        // The held buttons and modifier keys are gathered by hand, since a QWheelEvent is not a
        // QMouseEvent.
        unsigned flags = 0;
        if (event->buttons() & Qt::LeftButton) flags |= MouseKey::LButton;
        if (event->buttons() & Qt::RightButton) flags |= MouseKey::RButton;
        if (event->modifiers() & Qt::ShiftModifier) flags |= MouseKey::Shift;
        if (event->modifiers() & Qt::ControlModifier) flags |= MouseKey::Control;
        // The delta is in eighths of a degree: one notch of an ordinary wheel gives 120, negative
        // when turned towards the user.
        Owner()->OnListMouseWheel(flags, event->angleDelta().y());
    }
    ReportListView::wheelEvent(event);
}

void CKeyListCtrl::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // The check box is handled before the owner is called, so the owner's handler sees the result
    // of the press. The press is not passed on to the base class, unlike a double click.
    if (event->button() == Qt::LeftButton) PressCheckBox(event->position().toPoint());
    if (event->button() == Qt::LeftButton && Owner())
        Owner()->OnListLButtonDown(MouseKeyFlagsOf(*event), ToPoint(event->position().toPoint()));
}

void CKeyListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && Owner())
        Owner()->OnListLButtonDblClk(MouseKeyFlagsOf(*event), ToPoint(event->position().toPoint()));
    ReportListView::mouseDoubleClickEvent(event);
}

} // namespace qv
