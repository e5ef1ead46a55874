/*
 * Lets MonitorListScroll decide which scroll bar actions may move the list, and passes right
 * presses and left double clicks to the owner. Actions are judged before they take effect, and a
 * released thumb is judged once more.
 */
#include "controls/ui/CMonitorListCtrl.h"

#include "controls/MonitorListLogic.h"
#include "controls/ui/ListQtInput.h"

#include <QMouseEvent>
#include <QScrollBar>

namespace qv {

CMonitorListCtrl::CMonitorListCtrl(QWidget* parent) : ReportListView(parent) {}

void CMonitorListCtrl::OnVerticalScrollAction(int action) {
    const int32_t code = ScrollCodeOfAction(action);
    if (code < 0) return;
    // Qt sets the value from the slider position after this handler, so putting the slider back
    // cancels the action. With top row 5 and a line down, the slider stands at 6; back at 5,
    // nothing scrolls.
    QScrollBar* bar = verticalScrollBar();
    // The slider already shows the action's result; the top row is still the value.
    if (MonitorListScroll(code, bar->value(), Content()).kind == MonitorScroll::None)
        bar->setSliderPosition(bar->value());
}

void CMonitorListCtrl::OnVerticalThumbReleased() {
    const MonitorScroll scroll = MonitorListScroll(ScrollCode::ThumbPosition, TopIndex(), Content());
    // Only an upward correction is carried out. The row count is negated because ScrollRows takes
    // upward steps as negative: 3 rows up become -3.
    if (scroll.kind == MonitorScroll::Up) ScrollRows(-scroll.rows);
}

void CMonitorListCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        if (Owner())
            Owner()->OnListRButtonDown(MouseKeyFlagsOf(*event), ToPoint(event->position().toPoint()));
        return;
    }
    ReportListView::mousePressEvent(event);
}

void CMonitorListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    // Accepted without calling the base class, so the owner alone decides what a double click
    // does.
    event->accept();
    if (event->button() == Qt::LeftButton && Owner())
        Owner()->OnListLButtonDblClk(MouseKeyFlagsOf(*event), ToPoint(event->position().toPoint()));
}

} // namespace qv
