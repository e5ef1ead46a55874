#include "core/element/ElementTypeFactory.h"

#include <utility>

namespace qv {

namespace {
ElementTypeFactory& InstalledElementTypeFactory() {
    static ElementTypeFactory factory;
    return factory;
}
} // namespace

void SetElementTypeFactory(ElementTypeFactory factory) {
    InstalledElementTypeFactory() = std::move(factory);
}

std::unique_ptr<CElement> CreateInstalledElementOfType(int32_t typeCode) {
    const ElementTypeFactory& factory = InstalledElementTypeFactory();
    return factory ? factory(typeCode) : nullptr;
}

} // namespace qv
