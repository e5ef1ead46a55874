/*
 * Turns a step number into a list item by comparing it with the step values of neighbouring items.
 */
#include "editors/il/ILStepLocate.h"

#include "editors/il/ILFindGrid.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

int32_t StepValue(const ILFindGrid& grid, int32_t item) {
    const std::string step = Trim(grid.CellText(item, 0));
    if (step.empty()) return -1;
    if (grid.CellText(item, 1).empty()) return 0;
    return AtoI(step);
}

} // namespace

int32_t FindItemOfStep(const ILFindGrid& grid, int32_t step) {
    int32_t previous = 0;
    for (int32_t item = 0; item < grid.ItemCount(); ++item) {
        const int32_t value = StepValue(grid, item);
        if (item == 0) previous = value;
        // With item values 0, 1 and 4, step 2 fails at item 1 (0 to 1) and matches item 2 (1 to
        // 4).
        if (previous <= step && step <= value) return item;
        previous = value;
    }
    return -1;
}

int32_t LocateItemOfStep(const ILFindGrid& grid, int32_t step) {
    const int32_t item = FindItemOfStep(grid, step);
    return item >= 0 ? item : grid.ItemCount() - 1;
}

} // namespace qv
