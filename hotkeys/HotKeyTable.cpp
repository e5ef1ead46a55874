/*
 * Builds the default and reserved tables and looks up rows in them, where row k of a tool table
 * belongs to kHotKeyTools[k].
 */
#include "hotkeys/HotKeyTable.h"

namespace qv {

namespace {

constexpr HotKeyEntry Key(int32_t key) {
    return HotKeyEntry{0, 0, key};
}
constexpr HotKeyEntry Ctrl(int32_t key) {
    return HotKeyEntry{0, 1, key};
}
constexpr HotKeyEntry Shift(int32_t key) {
    return HotKeyEntry{1, 0, key};
}
// F(9) is 112 + 9 - 1 = 120.
constexpr int32_t F(int32_t n) {
    return HotKeyCode::F1 + n - 1;
}

} // namespace

int32_t HotKeyToolOfCommand(int32_t command) {
    for (int32_t k = 0; k < kHotKeyToolCount; ++k)
        if (kHotKeyTools[size_t(k)].command == command) return k;
    return -1;
}

// The entries must stay in the order of kHotKeyTools, since the tool tips pick an entry by its
// tool's row.
HotKeyTable DefaultHotKeyTable() {
    return {Key(F(9)), Key(F(10)), Key(F(11)), Key(F(12)),  Ctrl(F(11)),  Ctrl(F(12)),  Key(F(5)),
            Key(F(6)), Key(F(7)),  Key(F(8)),  Shift(F(9)), Shift(F(10)), Shift(F(11)), Shift(F(12))};
}

// These rows belong to no tool, so their order has no link to kHotKeyTools.
HotKeyTable ReservedHotKeyTable() {
    return {Ctrl('A'),
            Ctrl('C'),
            Ctrl('M'),
            Ctrl('N'),
            Ctrl('O'),
            Ctrl('S'),
            Ctrl('P'),
            Ctrl('V'),
            Ctrl(HotKeyCode::Delete),
            Ctrl(HotKeyCode::Insert),
            Ctrl('X'),
            Ctrl('Z'),
            Shift(HotKeyCode::Delete),
            Shift(HotKeyCode::Insert),
            Ctrl('F'),
            Key(F(1)),
            Shift(F(1)),
            Shift(F(2)),
            Key(F(3)),
            Key(F(4))};
}

int32_t FindHotKey(const HotKeyTable& table, const HotKeyEntry& entry, int32_t skipRow) {
    // Without this test, two tools that both lack a key would count as a clash.
    if (entry.key == HotKeyCode::None) return -1;
    for (size_t row = 0; row < table.size(); ++row)
        if (int32_t(row) != skipRow && table[row] == entry) return int32_t(row);
    return -1;
}

} // namespace qv
