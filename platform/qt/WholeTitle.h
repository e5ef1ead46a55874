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

// Widens the window to WholeTitleWidth when it is narrower. A window of
// fixed size stays fixed, as high as its layout needs at the new width;
// keepCentre keeps its centre where it was, else its left edge.
void KeepTitleWhole(QWidget& window, bool keepCentre);

// The window Window, kept wide enough for its title after each time it lays
// itself out, shows, changes title, font, style or language, moves, or
// becomes active (by then the window manager has framed it, and its frame's
// title bar is known). It widens about its centre,
// except when it has laid itself out again after its first showing: a
// message box then takes back its own width at its left edge, and widening
// about the centre each time would walk it to the left.
template <typename Window> class WholeTitleWindow : public Window {
public:
    using Window::Window;

protected:
    bool event(QEvent* event) override {
        const bool handled = Window::event(event);
        switch (event->type()) {
        case QEvent::LayoutRequest:
            KeepTitleWhole(*this, !m_placed);
            break;
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::WindowActivate:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::WindowTitleChange:
        case QEvent::LanguageChange:
            KeepTitleWhole(*this, true);
            break;
        default:
            break;
        }
        if (event->type() == QEvent::Show) m_placed = true;
        return handled;
    }

private:
    bool m_placed = false;
};

} // namespace qv
