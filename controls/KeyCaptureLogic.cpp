/*
 * Checks the numbers typed in the key list and records key combinations as text. A combination
 * grows over several events: KeyDown writes the modifier prefix and then the whole text once
 * another key comes, Char treats the characters typed, and KeyUp clears a prefix left without a
 * key. They share m_bKeyComplete, which a new press of Ctrl or Shift sets back to 0.
 */
#include "controls/KeyCaptureLogic.h"

#include "platform/ByteString.h"

namespace qv {

bool IsKeyListNumberText(const std::string& text) {
    size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    // Accepts an empty text and a lone "-", and so guarantees that text[0] exists further down.
    if (i == text.size()) return true;
    long value = 0;
    for (; i < text.size(); ++i) {
        if (!IsAsciiDigit(text[i])) return false;
        value = value * 10 + (text[i] - '0');
        // Stops long digit runs before value can overflow. 65536 still passes here and is refused
        // by the range test at the end.
        if (value > 65535 + 1L) return false;
    }
    if (text[0] == '-') value = -value;
    return value >= -32768 && value <= 65535;
}

namespace {

std::string Prefix(KeyModifiers mods) {
    std::string prefix;
    if (mods.ctrl) prefix += "Ctrl+";
    if (mods.shift) prefix += "Shift+";
    return prefix;
}

} // namespace

bool KeyCaptureLogic::KeyDown(uint32_t vk, KeyModifiers mods, std::string& text) {
    if (vk == Vk::Shift) mods.shift = true;
    if (vk == Vk::Control) mods.ctrl = true;
    const bool modified = mods.ctrl || mods.shift;
    if (vk >= Vk::LetterA && vk <= Vk::LetterZ) {
        // A letter without a modifier is swallowed: reported as handled, with the text unchanged.
        if (modified) {
            text = Prefix(mods) + char(vk);
            m_bKeyComplete = 1;
        }
        return true;
    }
    int32_t digit = -1;
    if (vk >= Vk::Digit0 && vk <= Vk::Digit0 + 9) digit = int32_t(vk - Vk::Digit0);
    if (vk >= Vk::Numpad0 && vk <= Vk::Numpad9) digit = int32_t(vk - Vk::Numpad0);
    if (digit >= 0) {
        text = (modified ? Prefix(mods) : std::string()) + char('0' + digit);
        if (modified) m_bKeyComplete = 1;
        return true;
    }
    if (vk >= Vk::F1 && vk <= Vk::F12) {
        // With Ctrl held, the key four codes after F1 gives "Ctrl+F5".
        text = (modified ? Prefix(mods) : std::string()) + Format("F%u", vk - Vk::F1 + 1);
        if (modified) m_bKeyComplete = 1;
        return true;
    }
    switch (vk) {
    case Vk::Shift:
    case Vk::Control:
        text = Prefix(mods);
        m_bKeyComplete = 0;
        return true;
    case Vk::Back:
    case Vk::Delete:
        text.clear();
        return true;
    case Vk::Prior:
    case Vk::Next:
    case Vk::End:
    case Vk::Home:
    case Vk::Left:
    case Vk::Up:
    case Vk::Right:
    case Vk::Down:
        return true;
    default:
        return false;
    }
}

bool KeyCaptureLogic::KeyUp(uint32_t vk, std::string& text) {
    if (vk == Vk::Shift || vk == Vk::Control) {
        // A finished combination survives the release of its modifiers; a bare prefix such as
        // "Ctrl+" does not.
        if (m_bKeyComplete == 0) text.clear();
        return true;
    }
    return vk == Vk::Prior || vk == Vk::Next;
}

KeyCaptureLogic::CharRoute KeyCaptureLogic::Char(char ch, KeyModifiers mods, std::string& text) {
    // Once KeyDown has recorded the whole combination, a character that follows from the same key
    // must not be added again.
    if (m_bKeyComplete == 1 || ch == '\t' || ch == '\r' || ch == '\x1b') return CharRoute::Ignore;
    if (mods.ctrl || mods.shift) {
        if (IsAsciiAlpha(ch)) {
            // Raised to a capital to match the letters KeyDown writes.
            text += char(ch >= 'a' ? ch - 'a' + 'A' : ch);
            m_bKeyComplete = 1;
            return CharRoute::Handled;
        }
        return CharRoute::Edit;
    }
    return CharRoute::EditThenCheck;
}

bool KeyCaptureLogic::TypedTextStays(const std::string& text) {
    return text.size() == 1 && IsAsciiDigit(text[0]);
}

std::string KeyCaptureLogic::ClosingText(const std::string& text) {
    std::string closing = Trim(text);
    if (EndsWith(closing, "+")) closing.clear();
    return closing;
}

} // namespace qv
