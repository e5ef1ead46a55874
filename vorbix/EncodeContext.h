#pragma once
// What every encoding step of one statement shares: the mode read once at
// the start of the call and its device ranges.
#include "vorbix/DeviceNumbering.h"

#include <cstdint>

namespace qv::vorbix {

struct EncodeContext {
    int32_t mode;
    const DeviceRanges& ranges;
};

} // namespace qv::vorbix
