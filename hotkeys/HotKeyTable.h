#pragma once
// The ladder editor's hot-key tables: one entry per drawing tool, in the
// order of the tools below. The ladder view holds three of them: the
// defaults, the table in force and the reserved combinations that the
// hot-key dialog refuses to assign.
#include "hotkeys/HotKeyEntry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qv {

using HotKeyTable = std::vector<HotKeyEntry>;

// A drawing tool of the ladder toolbar that has a hot key: its command and
// the string of its name.
struct HotKeyTool {
    int32_t command;
    int32_t nameId;
};

inline constexpr int32_t kHotKeyToolCount = 14;

// Open, closed, rising and falling contact, coil, closed coil, horizontal
// line, invert, vertical line, delete vertical line, and the four branch
// contacts.
inline constexpr std::array<HotKeyTool, kHotKeyToolCount> kHotKeyTools{{
    {32841, 62932},
    {32843, 62933},
    {32869, 62934},
    {32870, 62935},
    {32844, 62936},
    {32873, 62937},
    {32857, 62938},
    {32872, 62939},
    {32856, 62940},
    {32859, 62941},
    {32875, 62942},
    {32876, 62943},
    {32877, 62944},
    {32878, 62945},
}};

// The tool entry of a toolbar command, -1 for any other command.
int32_t HotKeyToolOfCommand(int32_t command);

// F9, F10, F11, F12, Ctrl+F11, Ctrl+F12, F5, F6, F7, F8, Shift+F9,
// Shift+F10, Shift+F11, Shift+F12.
HotKeyTable DefaultHotKeyTable();
// The 20 combinations the frame and the editors keep for themselves.
HotKeyTable ReservedHotKeyTable();

// The first row other than skipRow whose entry has the same Ctrl, Shift and
// key; -1 when none. An entry without a key matches nothing.
int32_t FindHotKey(const HotKeyTable& table, const HotKeyEntry& entry, int32_t skipRow = -1);

} // namespace qv
