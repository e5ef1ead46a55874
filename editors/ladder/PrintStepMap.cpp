#include "editors/ladder/PrintStepMap.h"

#include "core/ladder/CLadderProgram.h"

namespace qv {

PrintStepMap BuildPrintStepMap(const CLadderProgram& program) {
    PrintStepMap map;
    const auto rowTotal = int32_t(program.rows.size());
    for (const CompiledNetwork& network : program.compiledNetworks) {
        int32_t row = network.firstRow;
        // Comment rows head a network; its step belongs beside the first element row.
        for (const CLadderRow* r = program.GetRow(row); r != nullptr && !r->IsNormal();
             r = program.GetRow(row))
            ++row;
        map.push_back({row, network.firstStep});
        if (network.lastRow == rowTotal - 2) map.push_back({network.lastRow + 1, network.lastStep + 1});
    }
    return map;
}

} // namespace qv
