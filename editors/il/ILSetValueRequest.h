#pragma once
// What a double click on a grid item offers while the controller is
// monitored or simulated: the set-value dialog with the first device of the
// item's statement that holds a value, and the width of the instruction's
// values.
#include "editors/ladder/LadderEditorHost.h"

#include <cstdint>
#include <optional>

namespace qv {

class ILGridModel;

// The request for 'item'; nothing when its column 0 is not a step number or
// its statement names no bit or word device (pointers and interrupt labels
// have no value).
std::optional<SetValueRequest> SetValueRequestOfItem(const ILGridModel& grid, int32_t item);

} // namespace qv
