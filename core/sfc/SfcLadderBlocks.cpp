/*
 * Measures instruction boxes and collects ladder blocks by plain scans that change nothing; the
 * collected pointers remain owned by their elements.
 */
#include "core/sfc/SfcLadderBlocks.h"

#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCRow.h"
#include "core/sfc/SfcTypes.h"

#include <algorithm>

namespace qv {

int32_t LadderMaxBoxWidth(const CLadderProgram& ladder) {
    int32_t widest = 0;
    for (const auto& row : ladder.rows) {
        if (!row->IsNormal()) continue;
        const int32_t n = row->CellCount();
        for (int32_t i = 0; i < n; ++i) {
            if (row->cells[size_t(i)]->kind != CellBoxHead) continue;
            // Runs to the box end marked as last, passing over other box ends, or to the row's
            // last cell when there is none. A head at 2 with its last end at 5 gives width 4, and
            // the scan resumes at 6.
            int32_t j = i;
            while (j < n - 1 &&
                   !(row->cells[size_t(j)]->kind == CellBoxEnd && row->cells[size_t(j)]->isLast == 1))
                ++j;
            widest = std::max(widest, j - i + 1);
            i = j;
        }
    }
    return widest;
}

std::vector<CLadderProgram*> ChartLadderBlocks(const CSFCChart& chart) {
    std::vector<CLadderProgram*> blocks;
    for (const CSFCRow* row : chart.Rows())
        for (const auto& element : row->Elements()) {
            if (SfcAttachedBlockOf(element->GetType()) != SfcAttached::Ladder) continue;
            if (CLadderProgram* ladder = element->GetLadderBlock()) blocks.push_back(ladder);
        }
    return blocks;
}

} // namespace qv
