#pragma once
// A user name of a P label.
#include <cstdint>
#include <string>

namespace qv {

struct PLabelAlias {
    int32_t number = 0;
    std::string alias;

    bool operator==(const PLabelAlias&) const = default;
};

} // namespace qv
