#pragma once
// Whether a device value table of a kind and number range fits the model
// family currently set, by the family's fixed limits (families 0 to 3) or by
// the device limits the model holds (families 4 and 5).
#include "core/controller/ControllerModel.h"
#include "document/DeviceValueTable.h"

#include <cstdint>

namespace qv {

// 1 when a table of that kind from first to last is allowed for the family
// of model, else 0. A negative number or a first number above the last
// fails; a kind outside 0-6 passes, as no limit applies to it.
int32_t CheckTableRange(int32_t kind, int32_t first, int32_t last, const CControllerModel& model);
// The same check for a family mode and the device limits of its models.
bool TableRangeFits(int32_t family, const DeviceRanges& ranges, int32_t kind, int32_t first, int32_t last);

} // namespace qv
