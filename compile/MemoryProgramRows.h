#pragma once
// The program memory as the controller will hold it: every statement of every
// program in program order with the step address it starts at, and a closing
// row with the first free step.
#include "core/program/TextEntry.h"

#include <string>
#include <vector>

namespace qv {

struct MemoryProgramRow {
    std::string step; // decimal step address
    std::string text; // statement text; empty on the closing row

    bool operator==(const MemoryProgramRow&) const = default;
};

// stepLists: the compiled step list of each program, in the order of the
// project's program list; a null entry counts as an empty list. Only
// statement entries get a row and take steps; a statement of zero words
// (one the conversion library refused) shares its address with the next.
std::vector<MemoryProgramRow>
BuildMemoryProgramRows(const std::vector<const std::vector<TextEntry>*>& stepLists);

} // namespace qv
