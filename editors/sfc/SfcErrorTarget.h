#pragma once
// Where a statement address of an SFC program's step list stands in its
// chart: the element whose compiled statements hold it and the position
// inside them. Ladder block nodes and initial steps start a new block of the
// program's block list, whose statements come before the address is matched.
#include <cstdint>

namespace qv {

class CSFCChart;
class CSFCProgram;

struct SfcErrorTarget {
    int32_t row = 1;
    int32_t column = 1;
    int32_t position = 0;
    bool found = false;
    int32_t kind = -1;
};

SfcErrorTarget FindSfcErrorTarget(const CSFCProgram& program, const CSFCChart& chart, int32_t address);

// The position the block pane's ladder view shows for the target: a step's
// first statement is its STL line, so steps count from the one after it.
int32_t SfcErrorBlockPosition(const SfcErrorTarget& target);

} // namespace qv
