#pragma once
// The kinds of editor a program is shown in, one per notation, and the
// CANopen network editor. The frame, the editors and the hot-key tables
// (which apply to the ladder editor only) tell the views apart by them.
#include <cstdint>

namespace qv {

namespace ViewKind {
enum : int32_t { None = -1, IL = 0, Ladder = 1, SFC = 2, FBD = 3, Network = 4 };
}

} // namespace qv
