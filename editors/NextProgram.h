#pragma once
// The program Ctrl+Tab activates, in every editor: the next one, the first
// after the last or when none is current; -1 when the project has no
// programs.
#include <cstdint>

namespace qv {

inline int32_t NextProgramIndex(int32_t current, int32_t programCount) {
    if (programCount <= 0) return -1;
    if (current < 0 || current + 1 >= programCount) return 0;
    return current + 1;
}

} // namespace qv
