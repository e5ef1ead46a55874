#pragma once
// The element classes live in instructions/, which builds on the element
// base; a reader of stored elements (the FBD network records) creates the
// class of a type code through this hook, which instructions/ installs at
// start-up (InstallElementFactory). Without it no type code has a class.
#include "core/element/CElement.h"

#include <cstdint>
#include <memory>

namespace qv {

// The element class of a stored type code with its default constructor;
// null for a code that has no element class. A plain function: a network
// reader calls it once per element record.
using ElementTypeFactory = std::unique_ptr<CElement> (*)(int32_t typeCode);

void SetElementTypeFactory(ElementTypeFactory factory);
// The installed factory's element, or null without one.
std::unique_ptr<CElement> CreateInstalledElementOfType(int32_t typeCode);

} // namespace qv
