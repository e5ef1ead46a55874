#pragma once
// What the device monitor and the set-value dialog need of the selected
// model: its family, its device ranges and whether W registers exist. Taken
// on the UI thread from the current model when a window acts, so a model
// chosen meanwhile applies from the next action on.
#include "core/controller/ControllerModel.h"
#include "monitor/DeviceAddressMap.h"

#include <cstdint>

namespace qv {

struct MonitorDeviceLimits {
    int32_t family = 0;
    DeviceRanges ranges{};
    // The model belongs to the family with W registers.
    bool hasW = false;

    bool SmallFamily() const { return family == 2 || family == 3; }
    MonitorModel Model() const { return {family, ranges}; }
    bool RangeFamily() const { return family == 4 || family == 5; }
};

// The limits of a model (its family mode, ranges and code).
MonitorDeviceLimits MonitorLimitsOf(const CControllerModel& model);

} // namespace qv
