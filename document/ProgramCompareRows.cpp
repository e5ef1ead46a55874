/*
 * Turns a compared instruction list into dialog rows and finds the project step behind a chosen
 * row.
 */
#include "document/ProgramCompareRows.h"

namespace qv {

std::vector<CompareRow> BuildCompareRows(const std::vector<TextEntry>& instructions) {
    std::vector<CompareRow> rows;
    rows.reserve(instructions.size() + 1);
    int32_t address = 0;
    for (const TextEntry& entry : instructions) {
        // The address is the sum of the step counts before the entry: counts 1, 2, 1 give 0, 1, 3
        // and the total 4.
        rows.push_back({std::to_string(address), entry.text, entry.extra == 1});
        address += entry.stepCount;
    }
    rows.push_back({std::to_string(address), {}, false});
    return rows;
}

int32_t CompareRowToStepIndex(const std::vector<TextEntry>& projectSteps, int32_t row) {
    if (row < 0) return -1;
    int32_t seen = 0;
    // Only statements advance the count: with a statement, another entry and a statement, row 1
    // gives index 2.
    for (size_t i = 0; i < projectSteps.size(); ++i)
        if (projectSteps[i].kind == TextEntryKind::Statement && ++seen == row + 1) return int32_t(i);
    return -1;
}

int32_t CompareVerdictTextId(bool same) {
    return same ? 62840 : 62841;
}

} // namespace qv
