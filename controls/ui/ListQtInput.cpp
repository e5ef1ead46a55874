/*
 * Translates Qt key, mouse and scroll bar values into the codes of the list controls. The
 * functions keep no state, so each result depends on the one event or action passed in. A key
 * handler needs both VirtualKeyOf and ModifiersOf to tell the whole key: Shift+Tab, for instance,
 * arrives from Qt as Backtab and is split into Tab and the Shift flag.
 */
#include "controls/ui/ListQtInput.h"

#include <QAbstractSlider>
#include <QKeyEvent>
#include <QMouseEvent>

namespace qv {

uint32_t VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    // Digits are consecutive in both code sets, so the offset carries over. Key_7 gives Digit0 +
    // 7, or Numpad0 + 7 when the event bears the keypad modifier.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const uint32_t digit = uint32_t(key - Qt::Key_0);
        return (event.modifiers() & Qt::KeypadModifier) ? Vk::Numpad0 + digit : Vk::Digit0 + digit;
    }
    // Qt reports a letter key by its capital whether or not Shift is held, so this one range
    // covers both cases.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return Vk::LetterA + uint32_t(key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return Vk::F1 + uint32_t(key - Qt::Key_F1);
    switch (key) {
    // The digit keys with Shift on the US layout, which the program sets.
    case Qt::Key_ParenRight:
        return Vk::Digit0;
    case Qt::Key_Exclam:
        return Vk::Digit0 + 1;
    case Qt::Key_At:
        return Vk::Digit0 + 2;
    case Qt::Key_NumberSign:
        return Vk::Digit0 + 3;
    case Qt::Key_Dollar:
        return Vk::Digit0 + 4;
    case Qt::Key_Percent:
        return Vk::Digit0 + 5;
    case Qt::Key_AsciiCircum:
        return Vk::Digit0 + 6;
    case Qt::Key_Ampersand:
        return Vk::Digit0 + 7;
    case Qt::Key_Asterisk:
        return Vk::Digit0 + 8;
    case Qt::Key_ParenLeft:
        return Vk::Digit0 + 9;
    case Qt::Key_Backspace:
        return Vk::Back;
    case Qt::Key_Tab:
    // Only the key is settled here; the Shift that Backtab implies is added by ModifiersOf.
    case Qt::Key_Backtab:
        return Vk::Tab;
    case Qt::Key_Return:
    // Qt names the keypad's Enter apart from Return; here both give the same code.
    case Qt::Key_Enter:
        return Vk::Return;
    case Qt::Key_Shift:
        return Vk::Shift;
    case Qt::Key_Control:
        return Vk::Control;
    case Qt::Key_Alt:
        return Vk::Menu;
    case Qt::Key_Escape:
        return Vk::Escape;
    case Qt::Key_Space:
        return Vk::Space;
    case Qt::Key_PageUp:
        return Vk::Prior;
    case Qt::Key_PageDown:
        return Vk::Next;
    case Qt::Key_End:
        return Vk::End;
    case Qt::Key_Home:
        return Vk::Home;
    case Qt::Key_Left:
        return Vk::Left;
    case Qt::Key_Up:
        return Vk::Up;
    case Qt::Key_Right:
        return Vk::Right;
    case Qt::Key_Down:
        return Vk::Down;
    case Qt::Key_Insert:
        return Vk::Insert;
    case Qt::Key_Delete:
        return Vk::Delete;
    default:
        return 0;
    }
}

KeyModifiers ModifiersOf(const QInputEvent& event) {
    KeyModifiers mods;
    mods.ctrl = (event.modifiers() & Qt::ControlModifier) != 0;
    mods.shift = (event.modifiers() & Qt::ShiftModifier) != 0;
    // The type is checked before the cast below, which is valid only for a key event. Mouse events
    // keep the plain modifiers read above.
    if (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease) {
        // Backtab is Tab with Shift, whatever the modifiers say. A press of
        // Ctrl or Shift itself counts the key as held (X11 reports the
        // modifier only from the next event on), so that pressing Ctrl on
        // the way to Ctrl+C is not an unmodified key.
        const int key = static_cast<const QKeyEvent&>(event).key();
        if (key == Qt::Key_Backtab) mods.shift = true;
        // Only a press adds the key itself; on release the key is no longer counted as held
        // through this step.
        if (event.type() == QEvent::KeyPress) {
            if (key == Qt::Key_Control) mods.ctrl = true;
            if (key == Qt::Key_Shift) mods.shift = true;
        }
    }
    return mods;
}

unsigned MouseKeyFlagsOf(const QMouseEvent& event) {
    unsigned flags = 0;
    // Qt's buttons() gives the state after the event, so a press includes its own button and a
    // release leaves it out.
    if (event.buttons() & Qt::LeftButton) flags |= MouseKey::LButton;
    if (event.buttons() & Qt::RightButton) flags |= MouseKey::RButton;
    if (event.buttons() & Qt::MiddleButton) flags |= MouseKey::MButton;
    if (event.modifiers() & Qt::ShiftModifier) flags |= MouseKey::Shift;
    if (event.modifiers() & Qt::ControlModifier) flags |= MouseKey::Control;
    return flags;
}

int32_t ScrollCodeOfAction(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return ScrollCode::LineUp;
    case QAbstractSlider::SliderSingleStepAdd:
        return ScrollCode::LineDown;
    case QAbstractSlider::SliderPageStepSub:
        return ScrollCode::PageUp;
    case QAbstractSlider::SliderPageStepAdd:
        return ScrollCode::PageDown;
    case QAbstractSlider::SliderToMinimum:
        return ScrollCode::Top;
    case QAbstractSlider::SliderToMaximum:
        return ScrollCode::Bottom;
    // Covers dragging the thumb. Letting it go is no slider action and reaches the list through
    // sliderReleased instead.
    case QAbstractSlider::SliderMove:
        return ScrollCode::ThumbTrack;
    default:
        return -1;
    }
}

} // namespace qv
