#pragma once
// The default parameter operand of the PID wizard: the first run of 25
// registers from D100 on that no program of the project uses.
#include "core/controller/ControllerModel.h"

#include <string>
#include <vector>

namespace qv {
class ModelChangeTarget;
}

namespace qv::wizards {

// The first register of the first free run of 25: D registers from D100
// below the model's first D range's end, tested against both lists; else W
// registers from W100 below the W range's end, tested against the used
// list; else "". Both lists are sorted byte-wise, as the document collects
// them.
std::string FindFreeParameterBlock(const std::vector<std::string>& used,
                                   const std::vector<std::string>& covered, const DeviceRanges& ranges);

// The same over the devices the project's programs use now.
std::string FindFreeParameterBlock(ModelChangeTarget& document, const DeviceRanges& ranges);

} // namespace qv::wizards
