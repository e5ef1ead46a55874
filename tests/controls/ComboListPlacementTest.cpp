/*
 * Checks where a combo box's drop-down list goes for a given field, list size and screen
 * rectangle. The vertical side is chosen by the room available, and the horizontal position
 * follows the field's left edge until the screen limits it.
 */
#include "controls/ComboListPlacement.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ComboListPlacement, UnderTheFieldAboveItOrAsCloseAsTheScreenAllows) {
    const Rect screen{0, 0, 1280, 800};
    const struct {
        const char* name;
        Rect field;
        Size list;
        // Below, the list starts at bottom - 1: 184 gives 183. Above, it starts at top - height +
        // 1: 700 - 180 + 1 = 521. For the oversized list, 800 - 700 = 100. At the right, 1280 -
        // 300 = 980; for a width of 1500 that would be negative, so the left edge wins.
        Point expected;
    } cases[] = {
        {"room below: on the field's last line", {505, 160, 805, 184}, {300, 180}, {505, 183}},
        {"no room below, room above: ending on its first line", {505, 700, 805, 724}, {300, 180}, {505, 521}},
        {"room on neither side: the side with more, inside the screen",
         {10, 300, 310, 324},
         {300, 700},
         {10, 100}},
        {"more room above than below", {10, 500, 310, 524}, {300, 700}, {10, 0}},
        {"past the right edge: moved left", {1100, 100, 1400, 124}, {300, 180}, {980, 123}},
        {"past the left edge: moved right", {-40, 100, 260, 124}, {300, 180}, {0, 123}},
        {"wider than the screen: at its left edge", {0, 100, 300, 124}, {1500, 180}, {0, 123}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComboListPlace(c.field, c.list, screen), c.expected) << c.name;
}

TEST(ComboListPlacement, FollowsTheScreenItIsOn) {
    const Rect second{1280, 0, 2560, 1024};
    EXPECT_EQ(ComboListPlace({1300, 40, 1500, 64}, {200, 100}, second), (Point{1300, 63}));
    EXPECT_EQ(ComboListPlace({1200, 40, 1400, 64}, {200, 100}, second), (Point{1280, 63}));
}

} // namespace
} // namespace qv
