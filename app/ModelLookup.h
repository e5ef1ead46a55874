#pragma once
// Controller models by their display names, as the model dialogs show them.
#include <cstdint>
#include <string>

namespace qv {

// The display name of a model code (the resource library's model name).
std::string ModelDisplayName(int32_t modelCode);
// The code of the first row of the model table whose display name equals
// the name, both trimmed of blanks; -1 when none does.
int32_t FindModelCodeByName(const std::string& name);

} // namespace qv
