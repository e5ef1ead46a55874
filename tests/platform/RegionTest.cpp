// Regions: rectangles, round rectangles and polygons, their combinations and
// frames, compared pixel by pixel.
#include "platform/Region.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// The region drawn as rows of '#' and '.' over a window of the plane.
std::string Picture(const Region& region, const Rect& window) {
    std::string out;
    for (int32_t y = window.top; y < window.bottom; ++y) {
        for (int32_t x = window.left; x < window.right; ++x)
            out += region.Contains({x, y}) ? '#' : '.';
        out += '\n';
    }
    return out;
}

int32_t Area(const Region& region) {
    int32_t n = 0;
    for (const Rect& r : region.Rects())
        n += r.Width() * r.Height();
    return n;
}

TEST(Region, RectangleHoldsItsLeftAndTopEdgesOnly) {
    const Region r(Rect{2, 3, 5, 6});
    EXPECT_TRUE(r.Contains({2, 3}));
    EXPECT_TRUE(r.Contains({4, 5}));
    EXPECT_FALSE(r.Contains({5, 5}));
    EXPECT_FALSE(r.Contains({4, 6}));
    EXPECT_EQ(r.Bounds(), (Rect{2, 3, 5, 6}));
    // A reversed rectangle is the same area; an empty one is nothing.
    EXPECT_EQ(Region(Rect{5, 6, 2, 3}), r);
    EXPECT_TRUE(Region(Rect{2, 3, 2, 9}).IsEmpty());
    EXPECT_EQ(Region().Bounds(), Rect{});
}

TEST(Region, RoundRectangleCutsEachCornerAlike) {
    const Region r = Region::RoundRect({0, 0, 12, 8}, 8, 8);
    EXPECT_EQ(Picture(r, {0, 0, 12, 8}), "..########..\n"
                                         ".##########.\n"
                                         "############\n"
                                         "############\n"
                                         "############\n"
                                         "############\n"
                                         ".##########.\n"
                                         "..########..\n");
    EXPECT_EQ(r.Bounds(), (Rect{0, 0, 12, 8}));
}

TEST(Region, RoundRectangleLimitsAndSquareCorners) {
    struct Case {
        const char* name;
        Rect rect;
        int32_t w, h;
        bool square;
    };
    const Case cases[] = {
        {"ellipse 0 keeps square corners", {0, 0, 10, 10}, 0, 0, true},
        {"ellipse 1 keeps square corners", {0, 0, 10, 10}, 1, 16, true},
        {"ellipse 4 cuts", {0, 0, 10, 10}, 4, 4, false},
        {"negative sizes count by magnitude", {0, 0, 10, 10}, -6, -6, false},
    };
    for (const Case& c : cases) {
        const Region r = Region::RoundRect(c.rect, c.w, c.h);
        EXPECT_EQ(r == Region(c.rect), c.square) << c.name;
        EXPECT_EQ(r.Bounds(), c.rect) << c.name;
    }
    // An ellipse larger than the rectangle is held to its size: the whole
    // rectangle becomes one ellipse, the same as asking for exactly its size.
    EXPECT_EQ(Region::RoundRect({0, 0, 10, 6}, 40, 40), Region::RoundRect({0, 0, 10, 6}, 10, 6));
    EXPECT_FALSE(Region::RoundRect({0, 0, 10, 6}, 40, 40).Contains({0, 0}));
    EXPECT_TRUE(Region::RoundRect({0, 0, 10, 6}, 40, 40).Contains({0, 3}));
}

TEST(Region, PolygonFillsByTheAlternateRule) {
    // A triangle pointing down, as an anchor below a body: a pixel whose
    // centre lies on a left edge belongs to it, one on a right edge does not.
    const Region anchor = Region::Polygon({{0, 0}, {8, 0}, {4, 4}});
    EXPECT_EQ(Picture(anchor, {0, 0, 8, 4}), "#######.\n"
                                             ".#####..\n"
                                             "..###...\n"
                                             "...#....\n");
    // Two passes around the same square leave it empty inside.
    const Region twice = Region::Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EXPECT_TRUE(twice.IsEmpty());
    // A bow tie: both wings, the crossing point belongs to neither half twice.
    const Region bow = Region::Polygon({{0, 0}, {8, 8}, {8, 0}, {0, 8}});
    EXPECT_TRUE(bow.Contains({1, 4}));
    EXPECT_TRUE(bow.Contains({6, 4}));
    EXPECT_FALSE(bow.Contains({4, 1}));
    EXPECT_TRUE(Region::Polygon({{0, 0}, {5, 5}}).IsEmpty());
}

TEST(Region, CombinationsAreCanonical) {
    const Region left(Rect{0, 0, 5, 4});
    const Region right(Rect{5, 0, 10, 4});
    EXPECT_EQ(left.United(right), Region(Rect{0, 0, 10, 4}));
    EXPECT_EQ(left.United(right).Rects().size(), 1u);

    const Region a(Rect{0, 0, 6, 6});
    const Region b(Rect{3, 3, 9, 9});
    struct Case {
        const char* name;
        Region result;
        int32_t area;
        Rect bounds;
    };
    const Case cases[] = {
        {"union", a.United(b), 36 + 36 - 9, {0, 0, 9, 9}},
        {"intersection", a.Intersected(b), 9, {3, 3, 6, 6}},
        {"difference", a.Subtracted(b), 27, {0, 0, 6, 6}},
        {"difference the other way", b.Subtracted(a), 27, {3, 3, 9, 9}},
        {"disjoint intersection", a.Intersected(Region(Rect{7, 7, 9, 9})), 0, {}},
        {"with the empty region", a.United(Region()), 36, {0, 0, 6, 6}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Area(c.result), c.area) << c.name;
        EXPECT_EQ(c.result.Bounds(), c.bounds) << c.name;
    }
    EXPECT_FALSE(a.Subtracted(b).Contains({4, 4}));
    EXPECT_TRUE(a.Subtracted(b).Contains({2, 4}));
    // The same pixels reached two ways compare equal.
    EXPECT_EQ(a.United(b).Subtracted(b), a.Subtracted(b));
}

TEST(Region, OffsetMovesEveryPixel) {
    const Region r = Region::RoundRect({0, 0, 12, 8}, 8, 8);
    const Region moved = r.Offset(6, -2);
    EXPECT_EQ(moved.Bounds(), (Rect{6, -2, 18, 6}));
    EXPECT_EQ(Picture(moved, {6, -2, 18, 6}), Picture(r, {0, 0, 12, 8}));
}

TEST(Region, FrameIsTheBorderOfTheGivenThickness) {
    const Region box(Rect{0, 0, 6, 5});
    EXPECT_EQ(Picture(box.Frame(2, 1), {0, 0, 6, 5}), "######\n"
                                                      "##..##\n"
                                                      "##..##\n"
                                                      "##..##\n"
                                                      "######\n");
    // Thicker than half the region: all of it is border.
    EXPECT_EQ(box.Frame(3, 3), box);
    // The frame of a round rectangle follows its corners.
    const Region round = Region::RoundRect({0, 0, 12, 8}, 8, 8);
    const Region frame = round.Frame(1, 1);
    EXPECT_TRUE(frame.Subtracted(round).IsEmpty());
    EXPECT_TRUE(frame.Contains({2, 0}));
    EXPECT_TRUE(frame.Contains({1, 1}));
    EXPECT_FALSE(frame.Contains({0, 0}));
    EXPECT_FALSE(frame.Contains({6, 4}));
}

} // namespace
} // namespace qv
