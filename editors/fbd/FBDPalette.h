#pragma once
// The palette's tool codes: the group entries (5000, 6000, 6100 to 7700 in
// steps of 100) select no tool; every other listed code places one element
// of its class, which may join an existing network in the way of its
// placement kind.
#include "core/element/CElement.h"

#include <cstdint>
#include <memory>

namespace qv {

// Where a new element may join an existing network.
enum class FBDPlacementKind : int32_t {
    None = 0,    // not a placing code
    OutputOnly,  // its output may feed an input pin
    InputOnly,   // its input may take an output
    InputOutput, // both
    OwnNetwork,  // always a network of its own
};

// 5000, 6000 and 6100 ... 7700 in steps of 100.
bool IsPaletteGroupCode(int32_t code);
FBDPlacementKind PlacementKindOf(int32_t code);
// A new element of the code's class in its default state (not numbered);
// null for a code that places nothing.
std::unique_ptr<CElement> CreatePaletteElement(int32_t code);

} // namespace qv
