#pragma once
// The list of the monitor dialogs: vertical scrolling is kept away from
// blank rows (rows without a column-1 text), right presses go to the owner
// instead of the list, and double clicks are told to the owner.
#include "controls/ui/ReportListView.h"

namespace qv {

class CMonitorListCtrl : public ReportListView {
    Q_OBJECT
public:
    explicit CMonitorListCtrl(QWidget* parent = nullptr);

protected:
    void OnVerticalScrollAction(int action) override;
    void OnVerticalThumbReleased() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace qv
