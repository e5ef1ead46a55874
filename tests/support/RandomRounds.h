#pragma once
// How many rounds a randomised test runs: all of them in the optimised
// build, a smaller sample in the sanitized build, whose job is to catch
// memory and undefined-behaviour faults on every path, not to search long.
#include <cstdint>

namespace qv::test {

constexpr uint32_t RandomRounds(uint32_t full, uint32_t sanitized) {
#ifdef QORVEN_SANITIZED
    (void)full;
    return sanitized;
#else
    (void)sanitized;
    return full;
#endif
}

} // namespace qv::test
