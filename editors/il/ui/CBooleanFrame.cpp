#include "editors/il/ui/CBooleanFrame.h"

#include "core/program/ViewKind.h"
#include "core/services/ResourceStrings.h"
#include "editors/EditorHost.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

namespace qv {

void CBooleanFrame::Attach(QWidget* childFrame) {
    if (!childFrame || childFrame == m_childFrame) return;
    if (m_childFrame) m_childFrame->removeEventFilter(this);
    m_childFrame = childFrame;
    m_childFrame->installEventFilter(this);
}

bool CBooleanFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_childFrame || event->type() != QEvent::Close)
        return QObject::eventFilter(watched, event);
    if (m_host.IsMonitoring()) {
        Ui().MessageBox(ResourceString(kMonitoringText));
        event->ignore();
        return true;
    }
    // The frame goes once the close has run; the main frame makes a new one
    // for the next IL program.
    EditorHost* frame = &m_host;
    QTimer::singleShot(0, qApp, [frame] { frame->DestroyEditorFrame(ViewKind::IL); });
    return QObject::eventFilter(watched, event);
}

} // namespace qv
