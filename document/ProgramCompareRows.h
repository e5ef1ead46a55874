#pragma once
// What the program compare dialog lists: one row per instruction with its
// step address, the differing ones marked, and a closing row with the total
// step count; and which step-list entry a listed instruction is.
#include "core/program/TextEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct CompareRow {
    std::string step; // decimal step address, or the total on the last row
    std::string text; // statement text; empty on the total row
    bool differs = false;

    bool operator==(const CompareRow&) const = default;
};

// The differs flag of a compare entry is held in its extra field.
std::vector<CompareRow> BuildCompareRows(const std::vector<TextEntry>& instructions);

// The index into the project's step list of the listed instruction at row,
// counting only statement entries; -1 for the total row, a row beyond it or
// a negative row.
int32_t CompareRowToStepIndex(const std::vector<TextEntry>& projectSteps, int32_t row);

// The verdict text: 62840 when the programs are the same, else 62841.
int32_t CompareVerdictTextId(bool same);

} // namespace qv
