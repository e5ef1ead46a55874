#pragma once
// What the SFC program asks of the ladder blocks of its elements beyond the
// ladder program's own operations.
#include <cstdint>

namespace qv {

class CLadderProgram;

// The largest number of cells an instruction box takes in any normal row of
// the block (0 when it has no box).
int32_t LadderMaxBoxWidth(const CLadderProgram& ladder);

} // namespace qv
