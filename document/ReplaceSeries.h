#pragma once
// The series of device replacements the replace dialog sends for a scope: the
// typed pair first, then each pair counted up by one device from the one
// before, until the scope is reached or a counted-up text stops naming a
// device.
#include <cstdint>
#include <functional>
#include <string>

namespace qv {

struct ReplaceRequest {
    int32_t direction = 1; // 0 up, 1 down
    std::string oldDevice;
    std::string newDevice;

    bool operator==(const ReplaceRequest&) const = default;
};

// Sends 'typed' as given, then pairs 2 up to 'scope', each counted up
// (X and Y in octal), in canonical upper-case form. A scope of 0 or less
// counts as 1. Returns the number of requests sent.
int32_t SendReplaceSeries(const ReplaceRequest& typed, int32_t scope,
                          const std::function<void(const ReplaceRequest&)>& send);

} // namespace qv
