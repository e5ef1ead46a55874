#pragma once
// The heading of the device column that the project's device lists share.
#include <cstdint>

namespace qv {

inline constexpr int32_t kDeviceHeading = 61600;

} // namespace qv
