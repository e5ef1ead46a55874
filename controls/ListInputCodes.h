#pragma once
// The input codes the list controls pass to their owners and reason about:
// virtual-key codes, the key flags of a mouse press and the scroll codes, with
// the platform's values, so that an owner sees the same numbers whatever
// window system delivered the input.
#include <cstdint>

namespace qv {

namespace Vk {
enum : uint32_t {
    Back = 0x08,
    Tab = 0x09,
    Return = 0x0D,
    Shift = 0x10,
    Control = 0x11,
    Menu = 0x12,
    Escape = 0x1B,
    Space = 0x20,
    Prior = 0x21, // Page Up
    Next = 0x22,  // Page Down
    End = 0x23,
    Home = 0x24,
    Left = 0x25,
    Up = 0x26,
    Right = 0x27,
    Down = 0x28,
    Insert = 0x2D,
    Delete = 0x2E,
    Digit0 = 0x30,  // '0' to '9' are 0x30 to 0x39
    LetterA = 0x41, // 'A' to 'Z' are 0x41 to 0x5A
    LetterZ = 0x5A,
    Numpad0 = 0x60, // keypad digits 0x60 to 0x69
    Numpad9 = 0x69,
    F1 = 0x70,
    F10 = 0x79,
    F12 = 0x7B,
};
} // namespace Vk

// Key flags of a mouse message.
namespace MouseKey {
enum : unsigned { LButton = 0x1, RButton = 0x2, Shift = 0x4, Control = 0x8, MButton = 0x10 };
} // namespace MouseKey

// Codes of a vertical-scroll message.
namespace ScrollCode {
enum : int32_t {
    LineUp = 0,
    LineDown = 1,
    PageUp = 2,
    PageDown = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    Top = 6,
    Bottom = 7,
    EndScroll = 8,
};
} // namespace ScrollCode

// The modifier keys held with a key or a character.
struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
};

} // namespace qv
