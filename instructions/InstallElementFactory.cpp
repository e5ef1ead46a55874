/*
 * Hands the address of CreateElementOfType to the core layer; creates no element itself.
 */
#include "instructions/InstallElementFactory.h"

#include "core/element/ElementTypeFactory.h"
#include "instructions/CreateElementOfType.h"

namespace qv {

void InstallElementFactory() {
    SetElementTypeFactory(&CreateElementOfType);
}

} // namespace qv
