#pragma once
// Compiled-network records of a ladder program, to set and compare the
// compiled list in one line.
#include "core/ladder/CLadderProgram.h"

#include <cstdint>
#include <vector>

namespace qv::test {

// A compiled network over rows first to last, without statements.
inline CompiledNetwork Compiled(int32_t first, int32_t last, int32_t firstStep = 0, int32_t lastStep = 0) {
    return CompiledNetwork{first, last, firstStep, lastStep, 0, 0, {}};
}

// The row ranges of the program's compiled list, in order.
inline std::vector<RowRange> CompiledRanges(const CLadderProgram& program) {
    std::vector<RowRange> out;
    for (const CompiledNetwork& net : program.compiledNetworks)
        out.push_back(net.Range());
    return out;
}

} // namespace qv::test
