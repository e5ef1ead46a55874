#pragma once
// One spin step of an operand row's number: constants wrap within their
// width, device numbers step through the ranges of the controller family
// (two-part ranges jump the gap), X and Y count in octal.
#include "core/controller/ControllerModel.h"

#include <cstdint>
#include <string>

namespace qv {

// deviceText is the row's device kind ("D", "K", "KnX" ...), numberText its
// number as shown; delta >= 1 steps up, <= 0 down. family is the model's
// family mode; families above 3 take their ranges from ranges. Returns the
// new number text.
std::string StepDeviceNumber(const std::string& deviceText, const std::string& numberText,
                             int32_t operandKind, int32_t delta, int32_t family, const DeviceRanges& ranges);

} // namespace qv
