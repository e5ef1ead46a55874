/*
 * Gives a channel page its number as object name and decides which keys travel on to the dialog.
 */
#include "monitor/ui/GraphChannelPage.h"

#include <QtGui/QKeyEvent>

namespace qv {

GraphChannelPage::GraphChannelPage(int32_t pageId, const MonitorDeviceLimits& limits, QWidget* parent)
    : QWidget(parent), m_limits(limits) {
    setObjectName(QString::number(pageId));
}

void GraphChannelPage::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit okRequested();
        return;
    case Qt::Key_Escape:
        // An ignored key event would go on to the parent, and a QDialog closes on Escape.
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace qv
