/*
 * Checks both directions between a hot key entry and its text. An entry holds Shift, Ctrl and the
 * key code in this order, while the text names Ctrl before Shift. An entry without a name gives an
 * empty text, and an unreadable text gives kNoHotKey.
 */
#include "hotkeys/HotKeyEntry.h"
#include "hotkeys/HotKeyTable.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(HotKeyEntry, TextOfAnEntry) {
    struct Case {
        HotKeyEntry entry;
        const char* text;
    };
    // Function keys run from 112 for F1 to 123 for F12, so 124 has no name. Letters count by their
    // upper-case code only.
    const Case cases[] = {
        {{0, 0, 120}, "F9"},
        {{0, 1, 122}, "Ctrl+F11"},
        {{1, 0, 112}, "Shift+F1"},
        {{1, 1, 'K'}, "Ctrl+Shift+K"},
        {{0, 0, '7'}, "7"},
        {{0, 0, 123}, "F12"},
        {{0, 0, -1}, ""},
        // Modifiers without a key, and keys without a name, are no shortcut.
        {{1, 1, -1}, ""},
        {{0, 1, HotKeyCode::Delete}, ""},
        {{0, 0, 124}, ""},
        {{0, 0, 'a'}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HotKeyText(c.entry), c.text) << c.text;
}

TEST(HotKeyEntry, ParseOfATypedText) {
    struct Case {
        const char* text;
        HotKeyEntry entry;
    };
    // F9 is read as 112 + 8 = 120, and F0 and F13 fall just outside the range.
    const Case cases[] = {
        {"F9", {0, 0, 120}},
        {"Ctrl+Shift+Q", {1, 1, 'Q'}},
        {"Shift+F12", {1, 0, 123}},
        {"Ctrl+0", {0, 1, '0'}},
        {"7", {0, 0, '7'}},
        {"F1", {0, 0, 112}},
        // Anything else is no key, whatever modifiers it names.
        {"a", kNoHotKey},
        {"Space", kNoHotKey},
        {"Ctrl+Space", kNoHotKey},
        {"F13", kNoHotKey},
        {"F0", kNoHotKey},
        {"Ctrl+", kNoHotKey},
        {"", kNoHotKey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseHotKeyText(c.text), c.entry) << c.text;
}

TEST(HotKeyEntry, EveryDefaultKeyReadsBackFromItsText) {
    // The texts stand in the row order of the default table, which ties each key to its tool, so
    // swapping two defaults fails here.
    const char* texts[] = {"F9", "F10", "F11", "F12",      "Ctrl+F11",  "Ctrl+F12",  "F5",
                           "F6", "F7",  "F8",  "Shift+F9", "Shift+F10", "Shift+F11", "Shift+F12"};
    const HotKeyTable defaults = DefaultHotKeyTable();
    ASSERT_EQ(defaults.size(), 14u);
    for (size_t k = 0; k < defaults.size(); ++k) {
        EXPECT_EQ(HotKeyText(defaults[k]), texts[k]) << k;
        EXPECT_EQ(ParseHotKeyText(texts[k]), defaults[k]) << k;
    }
    EXPECT_EQ(ReservedHotKeyTable().size(), 20u);
}

} // namespace
} // namespace qv
