#include "compile/MemoryProgramRows.h"

#include <cstdint>

namespace qv {

std::vector<MemoryProgramRow>
BuildMemoryProgramRows(const std::vector<const std::vector<TextEntry>*>& stepLists) {
    std::vector<MemoryProgramRow> rows;
    // Summed wide so that a corrupt word count cannot overflow the sum.
    int64_t address = 0;
    for (const std::vector<TextEntry>* steps : stepLists) {
        if (!steps) continue;
        for (const TextEntry& step : *steps) {
            if (step.kind != TextEntryKind::Statement) continue;
            rows.push_back({std::to_string(address), step.text});
            address += step.stepCount;
        }
    }
    rows.push_back({std::to_string(address), {}});
    return rows;
}

} // namespace qv
