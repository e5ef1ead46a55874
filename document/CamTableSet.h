#pragma once
// The eight electronic-cam tables of the project: per table 128 points of a
// master and a slave value, and four values the controller takes with the
// table. Edited in the cam table dialog, saved with the project, written to
// and read from MV300 controllers.
#include <array>
#include <cstdint>

namespace qv {

inline constexpr int32_t kCamTableCount = 8;
inline constexpr int32_t kCamPointCount = 128;

struct CamTableSet {
    using Points = std::array<std::array<int32_t, kCamPointCount>, kCamTableCount>;
    using PerTable = std::array<int32_t, kCamTableCount>;

    Points slave{};
    Points master{};
    PerTable value1022{};
    PerTable value1093{};
    PerTable cycleLength{};
    PerTable modeIndex{};

    bool operator==(const CamTableSet&) const = default;
};

} // namespace qv
