#pragma once
// Going to a step number in the IL view's list.
#include <cstdint>

namespace qv {

class ILFindGrid;

// The first item whose step range reaches the step: an item's value is -1
// without a step text, 0 with a step text but no instruction, else its step;
// the item matches when the previous item's value <= step <= its own. A step
// inside a multi-step statement lands on the statement after it. -1 when no
// item matches.
int32_t FindItemOfStep(const ILFindGrid& grid, int32_t step);

// The item the go-to command selects: FindItemOfStep, or the last item (the
// end line) when no statement reaches the step.
int32_t LocateItemOfStep(const ILFindGrid& grid, int32_t step);

} // namespace qv
