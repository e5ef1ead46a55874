/*
 * Holds one pointer to the installed environment and falls back to a default-built one while it is
 * null.
 */
#include "core/element/ElementEnvironment.h"

namespace qv {
namespace {

ElementEnvironment*& Installed() {
    // Starts as null, so Environment() works before anything is installed.
    static ElementEnvironment* installed = nullptr;
    return installed;
}

} // namespace

const ElementViewStyle& ElementEnvironment::ViewStyle() const {
    static const ElementViewStyle style;
    return style;
}

ElementEnvironment& Environment() {
    static ElementEnvironment headless;
    return Installed() ? *Installed() : headless;
}

void SetElementEnvironment(ElementEnvironment* environment) {
    Installed() = environment;
}

} // namespace qv
