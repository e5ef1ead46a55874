#pragma once
// Which part of a tree row a point falls on, with the platform's hit-test
// flags, and the key-state flags that mouse messages carry.
#include <cstdint>

namespace qv {

namespace TreeHit {
enum : unsigned {
    Nowhere = 0x1,
    OnItemIcon = 0x2,
    OnItemLabel = 0x4,
    OnItemIndent = 0x8,
    OnItemButton = 0x10,
    OnItemRight = 0x20,
    OnItemStateIcon = 0x40,
    // A press here selects the item.
    OnItem = OnItemIcon | OnItemLabel | OnItemStateIcon,
};
} // namespace TreeHit

namespace MouseKeys {
enum : unsigned {
    LeftButton = 0x1,
    RightButton = 0x2,
    Shift = 0x4,
    Control = 0x8,
    MiddleButton = 0x10,
};
} // namespace MouseKeys

// The parts of one row from left to right, as x ranges [left, right) of the
// row's coordinates; a part the item lacks has its left equal to its right.
struct TreeRowParts {
    int32_t buttonLeft = 0; // the expand button's square (indent before it)
    int32_t buttonRight = 0;
    bool hasButton = false;    // the item has children to expand
    int32_t stateIconLeft = 0; // the check box
    int32_t iconLeft = 0;
    int32_t labelLeft = 0;
    int32_t labelRight = 0; // the space right of the label follows
};

// The hit-test flags of a point at x on a row with those parts.
unsigned TreeRowHitFlags(int32_t x, const TreeRowParts& parts);

} // namespace qv
