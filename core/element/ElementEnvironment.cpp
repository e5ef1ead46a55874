#include "core/element/ElementEnvironment.h"

namespace qv {
namespace {

ElementEnvironment*& Installed() {
    static ElementEnvironment* installed = nullptr;
    return installed;
}

} // namespace

ElementEnvironment& Environment() {
    static ElementEnvironment headless;
    return Installed() ? *Installed() : headless;
}

void SetElementEnvironment(ElementEnvironment* environment) {
    Installed() = environment;
}

} // namespace qv
