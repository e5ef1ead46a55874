#pragma once
// What the two pages of the graph channel dialog share: they check devices
// against the model's limits, Enter in a page asks the dialog for OK, and
// Escape in a page does nothing (it does not close the dialog).
#include "monitor/MonitorDeviceLimits.h"

#include <QtWidgets/QWidget>

namespace qv {

class GraphChannelPage : public QWidget {
    Q_OBJECT
public:
    GraphChannelPage(int32_t pageId, const MonitorDeviceLimits& limits, QWidget* parent);

signals:
    void okRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

    MonitorDeviceLimits m_limits;
};

} // namespace qv
