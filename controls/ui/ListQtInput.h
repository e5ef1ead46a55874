#pragma once
// Qt's input events in the codes the list controls and their owners use:
// virtual keys, mouse key flags, scroll codes, and points and rectangles of
// the list's client area.
#include "controls/ListInputCodes.h"
#include "platform/DrawContext.h"

#include <QPoint>
#include <QRect>

class QKeyEvent;
class QMouseEvent;
class QInputEvent;

namespace qv {

// The virtual key of a key event, 0 for keys the lists do not know. Keypad
// digits are the keypad's keys; shifted digits of the US layout are digits.
uint32_t VirtualKeyOf(const QKeyEvent& event);
// Ctrl and Shift held with the event.
KeyModifiers ModifiersOf(const QInputEvent& event);
// The key flags of a mouse event, buttons and modifiers.
unsigned MouseKeyFlagsOf(const QMouseEvent& event);
// The scroll code of a scroll bar's action (QAbstractSlider::SliderAction),
// -1 for none.
int32_t ScrollCodeOfAction(int action);

inline Point ToPoint(const QPoint& p) {
    return Point{p.x(), p.y()};
}
inline QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}
inline Rect ToRect(const QRect& r) {
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace qv
