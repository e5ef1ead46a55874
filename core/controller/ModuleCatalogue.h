#pragma once
// The expansion-module kinds that can be attached to a base unit, with the
// inputs, outputs and analogue channels each adds to the chain.
#include <cstdint>

namespace qv {

struct ModuleCatalogueRow {
    int32_t kind;
    const char* modelName;
    int32_t inputs;
    int32_t outputs;
    int32_t adChannels;
    int32_t daChannels;
};

inline constexpr int kModuleCatalogueCount = 44;
extern const ModuleCatalogueRow ModuleCatalogue[kModuleCatalogueCount];

// The row of a module kind, or null when the kind is not in the catalogue.
const ModuleCatalogueRow* FindModuleKind(int32_t kind);

} // namespace qv
