/*
 * Draws the bar's gripper strip and works its close button. The bar supplies the geometry in its
 * own coordinates, so points and painting are shifted by the strip's offset. The tracker keeps the
 * hover and press state; events that do not concern the button are ignored, and Qt then offers
 * them to the bar.
 */
#include "controls/ui/CoolBarCaption.h"

#include "controls/ui/CCoolBar.h"
#include "platform/qt/QtDrawContext.h"

#include <QMouseEvent>
#include <QPainter>

namespace qv {

CoolBarCaption::CoolBarCaption(CCoolBar& bar) : QWidget(&bar), m_bar(bar) {
    // Moves must arrive with no button held, or the hover look could not follow the pointer.
    setMouseTracking(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

QPoint CoolBarCaption::OffsetInBar() const {
    return mapTo(&m_bar, QPoint(0, 0));
}

bool CoolBarCaption::OverCloseButton(QPointF point) const {
    // With the strip at (10, 0) in the bar, a pointer at (3, 4) is tested as (13, 4).
    const QPoint at = point.toPoint() + OffsetInBar();
    return m_bar.Geometry().CloseButton().Contains({at.x(), at.y()});
}

void CoolBarCaption::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPoint offset = OffsetInBar();
    painter.translate(-offset);
    QtDrawContext dc(painter);
    PaintCoolBarGripper(dc, m_bar.Geometry(), m_tracker.Look(), m_bar.Colours());
}

void CoolBarCaption::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && OverCloseButton(event->position())) {
        m_tracker.Press(true);
        update();
        event->accept();
        return;
    }
    // The bar drags by the rest of the strip.
    event->ignore();
}

void CoolBarCaption::mouseMoveEvent(QMouseEvent* event) {
    if (m_tracker.Move(OverCloseButton(event->position()), event->buttons() & Qt::LeftButton)) update();
    // While the button is pressed the bar must not see the moves, or it could start dragging.
    if (m_tracker.Pressing())
        event->accept();
    else
        event->ignore();
}

void CoolBarCaption::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_tracker.Pressing()) {
        event->ignore();
        return;
    }
    // The tracker decides from where the release happens whether the bar is to hide.
    const bool hide = m_tracker.Release(OverCloseButton(event->position()));
    update();
    event->accept();
    if (hide) m_bar.hide();
}

void CoolBarCaption::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click on the close button is two clicks on it, not a float.
    if (OverCloseButton(event->position())) {
        // Qt sends this in place of the second press, so it is handled as one.
        mousePressEvent(event);
        return;
    }
    event->ignore();
}

void CoolBarCaption::leaveEvent(QEvent* event) {
    if (m_tracker.Leave()) update();
    QWidget::leaveEvent(event);
}

} // namespace qv
