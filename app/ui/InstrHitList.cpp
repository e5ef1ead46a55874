/*
 * Finds row changes by comparison: the press and key handlers note the current row before the base
 * class acts, and ReportIfChanged looks again afterwards. A row is reported when it is selected
 * now and was either a different row or unselected before, so pressing the selected row again
 * stays silent. SelectRow takes the same path for changes made from code.
 */
#include "app/ui/InstrHitList.h"

#include "controls/ui/ListQtInput.h"
#include "platform/qt/QtText.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace qv {

InstrHitList::InstrHitList(QWidget* parent) : ReportListView(parent) {
    Content().fullRowSelect = true;
    Content().singleSelection = true;
    // The kind chosen stays marked while its instructions are browsed.
    Content().showSelectionAlways = true;
    setFocusPolicy(Qt::StrongFocus);
}

InstrHitList::RowState InstrHitList::CurrentRow() const {
    const int32_t row = Content().FocusedRow();
    return RowState{row, row >= 0 && Content().ItemStateOf(row, ItemState::Selected) != 0};
}

void InstrHitList::SelectRow(int32_t row) {
    const RowState before = CurrentRow();
    // The old selection goes first, so a row outside the list ends with nothing selected and
    // nothing reported.
    Content().SetItemState(-1, 0, ItemState::Selected);
    if (Content().IsRow(row)) {
        Content().SetItemState(row, ItemState::Selected | ItemState::Focused,
                               ItemState::Selected | ItemState::Focused);
        EnsureVisible(row);
    }
    ReportIfChanged(before);
}

void InstrHitList::ReportIfChanged(RowState before) {
    const RowState now = CurrentRow();
    if (now.selected && (now.row != before.row || !before.selected) && onItemChanged) onItemChanged(now.row);
}

void InstrHitList::mousePressEvent(QMouseEvent* event) {
    const RowState before = CurrentRow();
    ReportListView::mousePressEvent(event);
    // Only the left button reports; whatever another button changes in the base class stays
    // unreported.
    if (event->button() == Qt::LeftButton) ReportIfChanged(before);
}

void InstrHitList::keyPressEvent(QKeyEvent* event) {
    const RowState before = CurrentRow();
    ReportListView::keyPressEvent(event);
    // A key the base class left ignored reports nothing.
    if (event->isAccepted()) ReportIfChanged(before);
}

bool InstrHitList::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int32_t row = Geometry().HitTest(ToPoint(help->pos()));
        const std::string tip = row >= 0 && infoTip ? infoTip(row) : std::string();
        if (tip.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), ToQString(tip), viewport());
        // The event ends here even without a tip, when any tip still showing has just been hidden.
        return true;
    }
    return ReportListView::viewportEvent(event);
}

} // namespace qv
