#pragma once
// One key combination of the ladder editor's hot-key tables, and the texts
// that name it. The key is the character code of a letter A-Z or a digit
// 0-9, 112 to 123 for F1 to F12, or -1 for no key (the codes the ladder
// view's key handler compares with).
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

namespace HotKeyCode {
enum : int32_t { None = -1, Insert = 45, Delete = 46, F1 = 112, F12 = 123 };
}

struct HotKeyEntry {
    int32_t shift = 0;
    int32_t ctrl = 0;
    int32_t key = HotKeyCode::None;

    bool operator==(const HotKeyEntry&) const = default;
};

// The entry of a tool without a shortcut.
inline constexpr HotKeyEntry kNoHotKey{};

// The name of a key: the letter or digit itself, "F1" to "F12"; empty for
// no key and for any key that has no name here.
std::string HotKeyName(int32_t key);

// The shortcut text of an entry: "Ctrl+" when Ctrl is set, then "Shift+"
// when Shift is set, then the key's name ("Ctrl+Shift+F5", "F9", "Q").
// Empty when the key has no name: modifiers alone are no shortcut.
std::string HotKeyText(const HotKeyEntry& entry);

// The entry a typed key text stands for: Ctrl and Shift when the text names
// them, the key from the text after its last "+" (the whole text without
// one): a single letter "A"-"Z" or digit gives its character code, "F1" to
// "F12" give 112 to 123. Any other key part ("a", "Space", "F13") gives no
// key, and then the entry is kNoHotKey as a whole.
HotKeyEntry ParseHotKeyText(std::string_view text);

} // namespace qv
