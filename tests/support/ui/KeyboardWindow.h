#pragma once
// Which window has the keyboard, as the user meets it: for tests that wait
// until a dialog is in front before they act on it.
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace qv::test {

// The top-level widget whose window the window system gives the keys to;
// while a popup is open, the window that opened it. Taken from the focus
// window, because QApplication's active window lags behind it when a window
// is activated while a popup is open (Qt keeps the active window it had):
// on a loaded machine a dialog's activation can come after the keys typed
// ahead into it have opened its completion list.
inline QWidget* WindowWithKeyboard() {
    QWidget* window = nullptr;
    if (QWindow* focus = QGuiApplication::focusWindow()) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == focus) {
                window = top;
                break;
            }
    }
    if (!window) window = QApplication::activeWindow();
    while (window && window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

// Whether the window of widget has the keyboard.
inline bool HasKeyboard(const QWidget& widget) {
    return widget.isActiveWindow() || WindowWithKeyboard() == widget.window();
}

} // namespace qv::test
