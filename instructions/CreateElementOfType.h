#pragma once
// Creates the element class of a stored type code with its default
// constructor, as the FBD network loader does; null for a code that has no
// element class.
#include "core/element/CElement.h"

#include <memory>

namespace qv {

std::unique_ptr<CElement> CreateElementOfType(int32_t typeCode);

} // namespace qv
