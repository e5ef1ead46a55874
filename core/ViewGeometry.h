#pragma once
// Points and rectangles in the FBD view's logical pixels (y grows downwards).
#include <cstdint>

namespace qv {

struct ViewPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const ViewPoint&) const = default;
};

struct ViewRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const ViewRect&) const = default;
    // Left and top edges belong to the rectangle, right and bottom do not.
    bool Contains(ViewPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

} // namespace qv
