#pragma once
// What the SFC program asks of the ladder blocks of its elements beyond the
// ladder program's own operations.
#include <cstdint>
#include <vector>

namespace qv {

class CLadderProgram;
class CSFCChart;

// The largest number of cells an instruction box takes in any normal row of
// the block (0 when it has no box).
int32_t LadderMaxBoxWidth(const CLadderProgram& ladder);

// The ladder blocks of the chart's steps, transitions and ladder block nodes,
// row by row; an element that has no block yet adds none.
std::vector<CLadderProgram*> ChartLadderBlocks(const CSFCChart& chart);

} // namespace qv
