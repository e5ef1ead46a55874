#pragma once
// A user name of a P label. The project's alias list holds them by ascending
// label.
#include <cstdint>
#include <string>

namespace qv {

struct PLabelAlias {
    int32_t label = 0;
    std::string alias;

    bool operator==(const PLabelAlias&) const = default;
};

} // namespace qv
