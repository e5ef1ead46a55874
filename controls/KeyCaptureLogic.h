#pragma once
// The rules of the key list's cell editor: in mode 0 a number from -32768 to
// 65535; in mode 1 a key combination recorded from the keys pressed, such as
// "Ctrl+Shift+F5": an optional "Ctrl+", "Shift+" or "Ctrl+Shift+" and a
// letter, a digit or F1 to F12 (a digit or a function key may stand alone).
#include "controls/ListInputCodes.h"

#include <cstdint>
#include <string>

namespace qv {

// Mode 0: an optional "-" and digits whose value lies from -32768 to 65535
// (the digits may be missing while typing).
bool IsKeyListNumberText(const std::string& text);

class KeyCaptureLogic {
public:
    // 1 once a combination with a key after its modifiers was recorded.
    int32_t m_bKeyComplete = 0;

    // A key-down: true when it is handled here (the text may change), false
    // when it goes to the edit control. The modifier keys themselves count
    // as held while they are pressed.
    bool KeyDown(uint32_t vk, KeyModifiers mods, std::string& text);
    // A key-up: true when handled here.
    bool KeyUp(uint32_t vk, std::string& text);

    // What becomes of a character typed.
    enum class CharRoute {
        Ignore,        // dropped
        Handled,       // the text was changed here
        EditThenCheck, // the edit control types it; a text other than one digit is put back
        Edit,          // the edit control types it
    };
    CharRoute Char(char ch, KeyModifiers mods, std::string& text);
    // After EditThenCheck: whether the typed text stays.
    static bool TypedTextStays(const std::string& text);

    // The text checked when the editor closes: trimmed, and empty when it
    // ends in "+" (modifiers without a key).
    static std::string ClosingText(const std::string& text);
};

} // namespace qv
