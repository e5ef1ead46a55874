#pragma once
// The direction in which the find operations of the program kinds go through
// a program's rows.
#include <cstdint>

namespace qv {

enum class SearchDirection : int32_t {
    Backward = 0, // towards the first row
    Forward = 1,  // towards the last row
};

} // namespace qv
