#pragma once
// The commands of the I/O page's popup menus: one insert command a catalogue
// kind, and the delete command. They are the page's own, not the main
// frame's (several numbers are also network commands there).
#include <cstdint>

namespace qv {

inline constexpr uint32_t kDeleteModuleCommand = 32902;
// Popup menus of the module tree: 171 for families 0-2, 246 for 3-5.
inline constexpr int32_t kModuleMenuSmall = 171;
inline constexpr int32_t kModuleMenuLarge = 246;

// The kind a command inserts; -1 when it is no insert command.
int32_t ModuleKindOfCommand(uint32_t command);
// The insert command of a kind; 0 when the kind has none.
uint32_t InsertCommandOfKind(int32_t kind);
// The order rule a kind follows: 2 for KVX02 kinds (below 10), 3 for KVX03
// kinds (10-99), 0 for KVX04 kinds, which may stand anywhere.
int32_t ModuleSeriesOf(int32_t kind);
// The popup menu of a model family.
int32_t ModuleMenuOfFamily(int32_t family);

} // namespace qv
