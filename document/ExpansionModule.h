#pragma once
// One expansion module of the I/O allocation, an 88-byte record kept in the
// project file as it is held: the kind code, the input, output and analogue
// ranges (end before start, as stored), then further settings.
#include <array>
#include <cstddef>
#include <cstdint>

namespace qv {

inline constexpr size_t kExpansionModuleBytes = 88;

struct ExpansionModule {
    int32_t kind = 0;
    int32_t inputEnd = 0;
    int32_t inputStart = 0;
    int32_t outputEnd = 0;
    int32_t outputStart = 0;
    int32_t analogInputEnd = 0;
    int32_t analogInputStart = 0;
    int32_t analogOutputEnd = 0;
    int32_t analogOutputStart = 0;
    std::array<int32_t, 13> settings{};

    bool operator==(const ExpansionModule&) const = default;
};

} // namespace qv
