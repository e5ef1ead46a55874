/*
 * Turns key codes into shortcut texts and typed texts back into entries, with HotKeyName supplying
 * the F-key names for both directions.
 */
#include "hotkeys/HotKeyEntry.h"

namespace qv {

std::string HotKeyName(int32_t key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
    if (key >= HotKeyCode::F1 && key <= HotKeyCode::F12)
        return "F" + std::to_string(key - HotKeyCode::F1 + 1);
    // Insert and Delete have codes but end here, so HotKeyText gives no text for them.
    return {};
}

std::string HotKeyText(const HotKeyEntry& entry) {
    std::string name = HotKeyName(entry.key);
    if (name.empty()) return {};
    std::string text;
    if (entry.ctrl) text += "Ctrl+";
    if (entry.shift) text += "Shift+";
    return text + name;
}

HotKeyEntry ParseHotKeyText(std::string_view text) {
    // Splitting at the last plus leaves an empty part for "Ctrl+", which ends as kNoHotKey.
    const size_t plus = text.rfind('+');
    const std::string_view part = plus == std::string_view::npos ? text : text.substr(plus + 1);
    int32_t key = HotKeyCode::None;
    if (part.size() == 1 && ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= '0' && part[0] <= '9'))) {
        key = part[0];
    } else if (part.size() >= 2 && part.size() <= 3 && part[0] == 'F') {
        for (int32_t k = HotKeyCode::F1; k <= HotKeyCode::F12; ++k)
            if (part == HotKeyName(k)) key = k;
    }
    if (key == HotKeyCode::None) return kNoHotKey;
    // The modifier names are searched in the whole text, so "Shift+Ctrl+Q" gives the same entry as
    // "Ctrl+Shift+Q".
    return HotKeyEntry{text.find("Shift") != std::string_view::npos ? 1 : 0,
                       text.find("Ctrl") != std::string_view::npos ? 1 : 0, key};
}

} // namespace qv
