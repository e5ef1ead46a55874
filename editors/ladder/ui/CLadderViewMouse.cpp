// The ladder view's mouse: each event is hit-tested at logical coordinates
// (viewport point + scroll position) and handed to the mouse editing; the
// popup menu it asks for runs here.
#include "editors/ladder/ui/CLadderView.h"

#include "editors/ladder/ui/LadderPopupMenu.h"
#include "editors/ladder/ui/LadderToolCursor.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

namespace qv {

LadderPointerPlace CLadderView::PlaceAt(QPoint viewportPoint) {
    LadderPointerPlace place;
    CLadderProgram* program = GetCurrentProgram();
    if (!program) return place;
    // The rows as the view shows them now.
    LadderViewGeometry& geometry = m_painter.Geometry();
    geometry.UpdateZoomMetrics();
    geometry.SetRowSpanFrom(*program);
    geometry.LayoutRows(*program);
    const Point logical{viewportPoint.x() + horizontalScrollBar()->value(),
                        viewportPoint.y() + verticalScrollBar()->value()};
    place.hit = geometry.CellFromPoint(*program, logical);
    place.onCell = geometry.IsPointOnCell(*program, logical) != 0;
    place.belowRows = geometry.IsPointBelowRows(*program, logical);
    return place;
}

void CLadderView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const LadderPointerPlace place = PlaceAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_mouse.OnLButtonDown(place);
    else if (event->button() == Qt::RightButton)
        m_mouse.OnRButtonDown(place);
    event->accept();
}

void CLadderView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    m_mouse.OnLButtonDblClk(PlaceAt(event->position().toPoint()));
    event->accept();
}

void CLadderView::mouseMoveEvent(QMouseEvent* event) {
    const bool leftOnly = event->buttons() == Qt::LeftButton;
    m_mouse.OnMouseMove(PlaceAt(event->position().toPoint()), leftOnly);
    event->accept();
}

void CLadderView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_mouse.OnLButtonUp();
    } else if (event->button() == Qt::RightButton) {
        // The right button's release drops the tool.
        m_currentTool = 0;
        ResetPointer();
    }
    event->accept();
}

void CLadderView::ShowPopupMenu(const LadderPopupStates& states) {
    QMenu* menu = BuildLadderPopupMenu(states, this);
    QPointer<CLadderView> alive(this);
    QAction* chosen = menu->exec(QCursor::pos());
    if (!alive) return;
    const uint32_t command = chosen ? chosen->data().toUInt() : 0;
    menu->deleteLater();
    if (command == 0) return;
    // The command goes to the view first, then on as a menu's would.
    if (m_router)
        m_router->Execute(command);
    else if (const CommandMap::Handler* handler = m_commands.FindHandler(command))
        (*handler)(command);
}

} // namespace qv
