#pragma once
// Assigning the I/O addresses of the expansion-module chain belongs to the
// I/O allocation, which installs its assigner here at start-up (and tests
// install what they need). Without one the modules keep their addresses.
#include "document/ExpansionModule.h"

#include <functional>
#include <vector>

namespace qv {

struct ModelRecord;

using ModuleAddressAssigner = std::function<void(std::vector<ExpansionModule>&, const ModelRecord&)>;

void SetModuleAddressAssigner(ModuleAddressAssigner assigner);
// Runs the installed assigner; nothing when there is none.
void AssignModuleAddresses(std::vector<ExpansionModule>& modules, const ModelRecord& model);

} // namespace qv
