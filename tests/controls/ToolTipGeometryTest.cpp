// Where the rich tooltip goes and what shape it has.
#include "controls/tooltip/ToolTipGeometry.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr Rect kScreen{0, 0, 800, 600};
// A body of 100 x 40 whose text sits inside 12-pixel margins.
constexpr Rect kBody{0, 0, 100, 40};
constexpr Rect kContent{12, 12, 88, 28};

struct PlaceCase {
    int32_t direction;
    Point point;
    Rect screen;
    int32_t placed;
    Point anchor;
};

class ToolTipPlacing : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ToolTipPlacing, KeepsTheTipOnTheScreen) {
    const auto& c = GetParam();
    const ToolTipPlacement p =
        ComputeToolTipDirection(c.direction, c.point, kBody, kContent, DefaultToolTipSizes(true), c.screen);
    EXPECT_EQ(p.direction, c.placed);
    EXPECT_EQ(p.anchor, c.anchor);
}

// Balloon sizes: anchor 16 long and 12 wide, 16 from the end of the edge.
INSTANTIATE_TEST_SUITE_P(Table, ToolTipPlacing,
                         ::testing::Values(
                             // Above the point, the anchor near the left end of the bottom edge.
                             PlaceCase{16, {400, 300}, kScreen, 16, {16, 56}},
                             // Near the right border the anchor moves to the right end...
                             PlaceCase{16, {750, 300}, kScreen, 17, {84, 56}},
                             // ...and to the centre when neither end fits.
                             PlaceCase{16, {60, 300}, {0, 0, 120, 600}, 18, {50, 56}},
                             // Near the top the tip goes below the point.
                             PlaceCase{16, {400, 20}, kScreen, 0, {16, 0}},
                             PlaceCase{1, {30, 300}, kScreen, 0, {16, 0}},
                             // Centred near the left border: to the left end.
                             PlaceCase{18, {10, 300}, kScreen, 16, {10, 56}},
                             // Centred and cut by the border: the anchor follows the point.
                             PlaceCase{18, {40, 300}, kScreen, 18, {40, 56}},
                             // Beside the point: at the right border the tip goes to the left.
                             PlaceCase{32, {790, 300}, kScreen, 48, {116, 16}},
                             PlaceCase{49, {10, 300}, kScreen, 33, {0, 24}},
                             PlaceCase{34, {300, 590}, kScreen, 33, {0, 30}}));

TEST(ToolTipPlacement, BelowThePointTheBodyMovesDownBehindTheAnchor) {
    const ToolTipPlacement p =
        ComputeToolTipDirection(0, {400, 300}, kBody, kContent, DefaultToolTipSizes(true), kScreen);
    EXPECT_EQ(p.full, (Rect{0, 0, 100, 56}));
    EXPECT_EQ(p.body, (Rect{0, 16, 100, 56}));
    EXPECT_EQ(p.content, (Rect{12, 28, 88, 44}));
    const ToolTipPlacement side =
        ComputeToolTipDirection(32, {400, 300}, kBody, kContent, DefaultToolTipSizes(true), kScreen);
    EXPECT_EQ(side.full, (Rect{0, 0, 116, 40}));
    EXPECT_EQ(side.body, (Rect{16, 0, 116, 40}));
}

TEST(ToolTipShape, ABalloonHasRoundCornersAndAnAnchor) {
    const Region shape = CreateToolTipShape(16, {16, 56}, 100, 56, DefaultToolTipSizes(true));
    EXPECT_TRUE(shape.Contains({50, 20}));
    EXPECT_FALSE(shape.Contains({0, 0})); // a round corner
    EXPECT_TRUE(shape.Contains({8, 20}));
    EXPECT_TRUE(shape.Contains({17, 50})); // in the anchor
    EXPECT_FALSE(shape.Contains({40, 50}));
}

TEST(ToolTipShape, ARectangleIsItsRectangle) {
    const Region shape = CreateToolTipShape(16, {0, 40}, 100, 40, DefaultToolTipSizes(false));
    EXPECT_EQ(shape, Region(Rect{0, 0, 100, 40}));
}

TEST(ToolTipSizes, BalloonAndRectangleDefaults) {
    EXPECT_EQ(DefaultToolTipSizes(true), (ToolTipSizes{16, 16, 12, 12, 12, 16, 16, 0, 0}));
    EXPECT_EQ(DefaultToolTipSizes(false), (ToolTipSizes{0, 0, 3, 1, 0, 0, 0, 0, 0}));
}

TEST(ToolTipBackground, TheAnchorStripRepeatsTheBodysEdgeLine) {
    Image image(4, 6, 0);
    for (int32_t x = 0; x < 4; ++x)
        image.SetPixel(x, 3, 0xFF000000u + uint32_t(x)); // the body's second row
    PaintAnchorStrip(image, 0, {0, 2, 4, 6}, {0, 0, 4, 6});
    EXPECT_EQ(image.Pixel(1, 0), 0xFF000001u);
    EXPECT_EQ(image.Pixel(3, 1), 0xFF000003u);
    EXPECT_EQ(image.Pixel(1, 2), 0u); // the body's own rows stay
}

} // namespace
} // namespace qv
