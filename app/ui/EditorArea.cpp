#include "app/ui/EditorArea.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>

namespace qv {

namespace {

bool IsCtrlTab(const QEvent& event) {
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return (key.modifiers() & Qt::ControlModifier) &&
           (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab);
}

} // namespace

EditorArea::EditorArea(QWidget* parent) : QMdiArea(parent) {}

bool EditorArea::eventFilter(QObject* watched, QEvent* event) {
    if (!IsCtrlTab(*event)) return QMdiArea::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    QMdiSubWindow* active = activeSubWindow();
    if (!active) {
        // A maximised child stays active while the frame is not.
        const QList<QMdiSubWindow*> children = subWindowList();
        active = children.isEmpty() ? nullptr : children.front();
    }
    QWidget* view = active ? active->widget() : nullptr;
    // Inside the view the key takes its own way; elsewhere in the area
    // (the area, a frame's border) it goes to the view once.
    if (m_forwarding || event->type() != QEvent::KeyPress || !view || !widget ||
        (widget != this && !isAncestorOf(widget)) || widget == view || view->isAncestorOf(widget))
        return false;
    auto& key = static_cast<QKeyEvent&>(*event);
    QKeyEvent copy(QEvent::KeyPress, key.key(), key.modifiers(), key.text(), key.isAutoRepeat(),
                   ushort(key.count()));
    m_forwarding = true;
    QCoreApplication::sendEvent(view, &copy);
    m_forwarding = false;
    return true;
}

} // namespace qv
