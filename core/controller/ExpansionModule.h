#pragma once
// One record of a project's expansion-module chain, and the record that
// describes the base unit in the same form. The project file stores the
// record as these 88 bytes, little-endian, in this field order.
#include <cstddef>
#include <cstdint>

namespace qv {

inline constexpr size_t kExpansionModuleBytes = 88;
inline constexpr size_t kExpansionModelNameBytes = 52;

struct ExpansionModule {
    int32_t kind = -1;  // module kind of the catalogue; -1 for the base unit
    int32_t xEnd = 0;   // first input number after the module's inputs (base unit: its input count)
    int32_t xStart = 0; // first input number + 1; equal to xEnd without inputs; 0 for the base unit
    int32_t yEnd = 0;   // the same for outputs
    int32_t yStart = 0;
    int32_t adEnd = 0;   // last analogue-input channel (channels count from 1)
    int32_t adStart = 0; // first analogue-input channel; equal to adEnd without any
    int32_t daEnd = 0;   // the same for analogue outputs
    int32_t daStart = 0;
    // Zero-terminated; only the base unit's record uses it. A module's
    // record keeps whatever bytes the file held here.
    char modelName[kExpansionModelNameBytes] = {};

    bool operator==(const ExpansionModule&) const = default;
};
static_assert(sizeof(ExpansionModule) == kExpansionModuleBytes);

} // namespace qv
