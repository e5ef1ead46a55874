#pragma once
// Top-level windows that leave a window manager's title bar room for their
// whole title. A message box is only as wide as its text, and a short
// message under the program's name had its title cut ("KVX-... RVEN") by
// the frame's icon and buttons. Every message box and message window of the
// program is one of these.
#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

namespace qv {

// The width a window needs for its whole title: the title in the platform's
// title font made bold and a quarter wider (a frame's title font may be
// larger or bolder), beside six title-bar heights for the frame's icon, its
// minimise, maximise and close buttons and their gaps (a frame needed five
// and a half). The title bar is the window's own frame's once the window
// manager has framed it, else the style's; a frame taller than the style's
// guess widens the text in proportion. Never wider than the window's screen.
int WholeTitleWidth(const QWidget& window);

// Makes a window about to show at least WholeTitleWidth wide (the style's
// title bar, before any frame is known): a dialog then centres itself on its
// owner at its final size. A message box, which sizes itself each time it
// lays itself out, keeps the width in its button row. Called before it
// shows, so that nothing resizes the window while the window manager frames
// it: an X window resized then was placed by its frame's unsettled size,
// once at the screen's corner with its title bar off the screen.
void ReserveTitleRoom(QWidget& window);

// Widens a shown window that the window manager has framed to
// WholeTitleWidth when it is narrower (its frame's title bar may be taller
// than the style's), keeping its centre where it was.
void KeepTitleWhole(QWidget& window);

// The window Window, wide enough for its title when it shows and, once
// active (by then the window manager has framed it, and its frame's title
// bar is known), after each time it lays itself out, moves, or changes
// title, font, style or language.
template <typename Window> class WholeTitleWindow : public Window {
public:
    using Window::Window;

    void setVisible(bool visible) override {
        if (visible && !this->isVisible()) {
            m_framed = false;
            ReserveTitleRoom(*this);
        }
        Window::setVisible(visible);
    }

protected:
    bool event(QEvent* event) override {
        const bool handled = Window::event(event);
        switch (event->type()) {
        case QEvent::WindowActivate:
            m_framed = true;
            KeepTitleWhole(*this);
            break;
        case QEvent::LayoutRequest:
        case QEvent::Move:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::WindowTitleChange:
        case QEvent::LanguageChange:
            if (m_framed) KeepTitleWhole(*this);
            break;
        default:
            break;
        }
        return handled;
    }

private:
    bool m_framed = false;
};

} // namespace qv
