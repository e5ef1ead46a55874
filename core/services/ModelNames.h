#pragma once
// Controller models found by their display name. The model table knows codes
// only; names are the text service's model-name texts, looked up by code.
#include "core/controller/ControllerModelTable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The first record whose display name (the text service's model name) equals
// the name byte for byte, or null.
const ControllerModelRecord* FindControllerModelByName(std::string_view name);

// The display name of a model code; empty when the text service has none.
std::string ModelNameOfCode(int32_t modelCode);

} // namespace qv
