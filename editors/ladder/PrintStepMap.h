#pragma once
// The step numbers a ladder print shows beside the rows: one entry per
// compiled network, first naming the row number of the network's first
// element row and later its index in the print row list.
#include <cstdint>
#include <vector>

namespace qv {

class CLadderProgram;

struct PrintStepEntry {
    int32_t row = 0;
    int32_t step = 0;

    bool operator==(const PrintStepEntry&) const = default;
};

using PrintStepMap = std::vector<PrintStepEntry>;

// One entry per compiled network, in order: the first element row at or
// after the network's first row, with the network's first step. When the
// network ends on the row before the program's trailing row, a second entry
// gives the trailing row the step after the network's last one.
PrintStepMap BuildPrintStepMap(const CLadderProgram& program);

} // namespace qv
