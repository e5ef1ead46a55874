/*
 * An event filter on one child frame turns its close event into a deferred request that the host
 * drop the FBD frame, and lets the close itself go on.
 */
#include "editors/fbd/ui/CFBDFrame.h"

#include "core/program/ViewKind.h"
#include "editors/EditorHost.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace qv {

// The view calls this at each show, so null or the frame already watched changes nothing.
void CFBDFrame::Attach(QWidget* childFrame) {
    if (!childFrame || childFrame == m_childFrame) return;
    if (m_childFrame) m_childFrame->removeEventFilter(this);
    m_childFrame = childFrame;
    m_childFrame->installEventFilter(this);
}

bool CFBDFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_childFrame || event->type() != QEvent::Close)
        return QObject::eventFilter(watched, event);
    // The frame goes once the close has run; the project stays open.
    EditorHost* frame = &m_host;
    QTimer::singleShot(0, qApp, [frame] { frame->DestroyEditorFrame(ViewKind::FBD); });
    return QObject::eventFilter(watched, event);
}

} // namespace qv
