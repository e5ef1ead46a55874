/*
 * Compares a process name with the program's own executable name.
 */
#include "app/InstanceProcessName.h"

namespace qv {

bool IsInstanceProcessName(const std::string& name) {
    return name == kInstanceExecutableName;
}

} // namespace qv
