/*
 * Watches one object at a time through a Qt event filter and hands its events to WindowProc for
 * subclasses to override.
 */
#include "controls/ui/CSubclassWnd.h"

namespace qv {

CSubclassWnd::CSubclassWnd(QObject* parent) : QObject(parent) {}

CSubclassWnd::~CSubclassWnd() {
    HookWindow(nullptr);
}

bool CSubclassWnd::HookWindow(QObject* window) {
    // The QPointer is null once the window is destroyed.
    if (m_window) m_window->removeEventFilter(this);
    m_window = window;
    if (window) window->installEventFilter(this);
    return true;
}

bool CSubclassWnd::WindowProc(QObject*, QEvent*) {
    return false;
}

bool CSubclassWnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window) return false;
    return WindowProc(watched, event);
}

} // namespace qv
