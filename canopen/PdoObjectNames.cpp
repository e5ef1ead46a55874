/*
 * Looks up the display text only when the stored name equals one of the reader's two constants
 * exactly.
 */
#include "canopen/PdoObjectNames.h"

#include "core/services/ResourceStrings.h"

namespace qv {

std::string ShownPdoObjectName(const std::string& storedName) {
    if (storedName == kReceivePdoObjectName) return ResourceString(kReceivePdoObjectText);
    if (storedName == kTransmitPdoObjectName) return ResourceString(kTransmitPdoObjectText);
    return storedName;
}

} // namespace qv
