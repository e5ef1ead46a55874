#include "platform/qt/KeyboardFocus.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

#if QORVEN_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace qv {

void MoveKeyboardTo(QWindow& window) {
#if QORVEN_HAVE_XCB
    // A window manager may take its time to activate the window, or refuse
    // to; meanwhile the keys would go on to the window that has the focus.
    // The program may move the focus between its own windows while it holds
    // it.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Only a window on the screen can take the focus.
    if (x11 && x11->connection() && window.isVisible() && !(window.windowStates() & Qt::WindowMinimized)) {
        xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, xcb_window_t(window.winId()),
                            XCB_CURRENT_TIME);
        xcb_flush(x11->connection());
    }
#endif
    window.requestActivate();
}

} // namespace qv
