#pragma once
// Moves the keyboard to another window of the program.
class QWindow;

namespace qv {

// Asks the window manager to activate 'window' and, under X11, gives it the
// keyboard focus at once: the window system then sends every key typed from
// now on to it, in order, whether or when the window manager follows.
void MoveKeyboardTo(QWindow& window);

} // namespace qv
