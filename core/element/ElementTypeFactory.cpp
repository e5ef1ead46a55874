#include "core/element/ElementTypeFactory.h"

namespace qv {

namespace {
// Set once at start-up; constant-initialized, so reading it needs no guard.
ElementTypeFactory g_installedElementTypeFactory = nullptr;
} // namespace

void SetElementTypeFactory(ElementTypeFactory factory) {
    g_installedElementTypeFactory = factory;
}

std::unique_ptr<CElement> CreateInstalledElementOfType(int32_t typeCode) {
    return g_installedElementTypeFactory ? g_installedElementTypeFactory(typeCode) : nullptr;
}

} // namespace qv
