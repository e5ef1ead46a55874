#pragma once
// The monitor's device limits of a model family, as the monitor windows take
// them from the current model.
#include "core/controller/ControllerModel.h"
#include "monitor/MonitorDeviceLimits.h"

namespace qv::test {

inline MonitorDeviceLimits FamilyMonitorLimits(int32_t family) {
    CControllerModel model;
    model.SetModelMode(family);
    return MonitorLimitsOf(model);
}

} // namespace qv::test
