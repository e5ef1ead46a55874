// Where the network view places its nodes and its bus.
#include "canopen/NetworkLayout.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The master's picture comes first, 48 by 48, then the slave's, 68 by 68.
const NodeLayoutSizes kSizes{{48, 48}, {68, 68}};

// The slaves differ in their position alone, which is what the layout works from.
CNetworkNode Slave(int32_t position) {
    CNetworkNode node(1, {}, {});
    node.layoutPosition = position;
    return node;
}

// The width is that of the view; topLeft is the corner expected for a slave at the position.
struct SlotCase {
    int32_t width;
    int32_t position;
    Point topLeft;
};

class SlaveSlots : public ::testing::TestWithParam<SlotCase> {};

// Slots are 100 apart across and 200 apart down, the first at (100, 150). Width 700 holds five in
// a row, so position 6 starts the second row at (100, 350). A view too narrow for one slot still
// gets one per row: at width 0, position 3 lies at y = 150 + 2 * 200 = 550.
TEST_P(SlaveSlots, PositionsFillRowsOfSlotsBelowTheBus) {
    const SlotCase c = GetParam();
    CNetworkNode node = Slave(c.position);
    UpdateLayoutRect(node, c.width, kSizes);
    EXPECT_EQ(NodeRect(node), (Rect{c.topLeft.x, c.topLeft.y, c.topLeft.x + 68, c.topLeft.y + 68}));
}

INSTANTIATE_TEST_SUITE_P(Widths, SlaveSlots,
                         ::testing::Values(SlotCase{700, 1, {100, 150}}, SlotCase{700, 5, {500, 150}},
                                           SlotCase{700, 6, {100, 350}}, SlotCase{1000, 8, {800, 150}},
                                           SlotCase{1000, 9, {100, 350}}, SlotCase{219, 1, {100, 150}},
                                           SlotCase{219, 2, {100, 350}}, SlotCase{0, 3, {100, 550}}));

TEST(NetworkLayout, TheMasterStaysTopLeftWhateverTheWidth) {
    for (int32_t width : {0, 219, 700, 3000}) {
        CNetworkNode master = MakeMasterNode();
        UpdateLayoutRect(master, width, kSizes);
        EXPECT_EQ(NodeRect(master), (Rect{40, 20, 88, 68})) << width;
    }
}

// The rectangle is empty but still starts at the slot's left edge, 200 for position 2, so test for
// emptiness and not for zeros.
TEST(NetworkLayout, ASlaveOfAnotherKindHasNoArea) {
    CNetworkNode node = Slave(2);
    node.kind = 0;
    UpdateLayoutRect(node, 700, kSizes);
    EXPECT_TRUE(NodeRect(node).IsEmpty());
    EXPECT_EQ(NodeRect(node).left, 200);
}

TEST(NetworkLayout, TheExtentHoldsRowsFor126Slaves) {
    EXPECT_EQ(NodesPerRow(700), 5);
    // 126 slaves at five per row need 26 rows, the last one partly filled; each takes 200, plus
    // 100 above them.
    EXPECT_EQ(NetworkExtent(700), (Size{700, 26 * 200 + 100}));
    EXPECT_EQ(NetworkExtent(100), (Size{100, 126 * 200 + 100}));
}

// The corners a and b are opposite ends of the selection band.
struct BandCase {
    Point a;
    Point b;
    bool overlaps;
};

class BandOverlap : public ::testing::TestWithParam<BandCase> {};

// The node lies at (100, 150)-(168, 218); the corners come in any order.
TEST_P(BandOverlap, EdgesTouchingCount) {
    const BandCase c = GetParam();
    CNetworkNode node = Slave(1);
    UpdateLayoutRect(node, 700, kSizes);
    EXPECT_EQ(IntersectsRect(node, c.a, c.b), c.overlaps);
    EXPECT_EQ(IntersectsRect(node, c.b, c.a), c.overlaps);
    // The same band again, given by its other diagonal.
    EXPECT_EQ(IntersectsRect(node, {c.a.x, c.b.y}, {c.b.x, c.a.y}), c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(Corners, BandOverlap,
                         ::testing::Values(BandCase{{168, 100}, {300, 300}, true},  // touches the right edge
                                           BandCase{{169, 100}, {300, 300}, false}, // just right of it
                                           BandCase{{0, 0}, {100, 150}, true},      // touches the top left corner
                                           BandCase{{0, 0}, {99, 400}, false},
                                           BandCase{{120, 219}, {130, 300}, false},
                                           BandCase{{110, 160}, {120, 170}, true})); // inside

// The rectangle is stored with its sides swapped. IntersectsRect does more than answer: it also
// writes the ordered rectangle back into the node.
TEST(NetworkLayout, IntersectingNormalisesTheNodesOwnRectangle) {
    CNetworkNode node = Slave(1);
    SetNodeRect(node, {168, 218, 100, 150});
    EXPECT_TRUE(IntersectsRect(node, {0, 0}, {120, 160}));
    EXPECT_EQ(NodeRect(node), (Rect{100, 150, 168, 218}));
}

// The node covers 40 <= x < 88, so x = 88 already misses, whereas a selection band that touches
// the edge counts. HitNode gives an index into the list, or -1, and needs the rectangles that
// LayoutNodes sets.
TEST(NetworkLayout, AClickHitsLeftAndTopEdgesButNotRightAndBottom) {
    std::vector<CNetworkNode> nodes{MakeMasterNode(), Slave(1)};
    LayoutNodes(nodes, 700, kSizes);
    EXPECT_EQ(HitNode(nodes, {40, 20}), 0);
    EXPECT_EQ(HitNode(nodes, {88, 20}), -1);
    EXPECT_EQ(HitNode(nodes, {100, 150}), 1);
    EXPECT_EQ(HitNode(nodes, {167, 217}), 1);
    EXPECT_EQ(HitNode(nodes, {168, 200}), -1);
    EXPECT_EQ(HitNode(nodes, {100, 218}), -1);
}

// At width 1000 a row holds eight slaves, so position 9 opens the second row and 17 the third. The
// line keeps 20 from both sides, runs at y = 100, 300 and 500, and changes direction with each
// row, which is why the second row's points go from right to left.
TEST(NetworkLayout, TheBusSnakesThroughTheRowsThatNodesReach) {
    std::vector<CNetworkNode> nodes{MakeMasterNode()};
    EXPECT_EQ(BusLine(nodes, 1000), (std::vector<Point>{{20, 100}, {980, 100}}));
    nodes.push_back(Slave(9));
    EXPECT_EQ(BusLine(nodes, 1000), (std::vector<Point>{{20, 100}, {980, 100}, {980, 300}, {20, 300}}));
    nodes.push_back(Slave(17));
    EXPECT_EQ(BusLine(nodes, 1000),
              (std::vector<Point>{{20, 100}, {980, 100}, {980, 300}, {20, 300}, {20, 500}, {980, 500}}));
}

// A position that only a damaged file could hold builds neither a bus of
// millions of corners nor a rectangle past the range of an int.
TEST(NetworkLayout, APositionFarOffTheNetworkStaysWithinItsLastSlot) {
    // Position 127 is the last slot the layout uses; larger positions are treated as this one.
    CNetworkNode last = Slave(127);
    UpdateLayoutRect(last, 1000, kSizes);
    for (int32_t position : {128, 100000000, INT32_MAX}) {
        SCOPED_TRACE(position);
        CNetworkNode node = Slave(position);
        UpdateLayoutRect(node, 1000, kSizes);
        EXPECT_EQ(NodeRect(node), NodeRect(last));
        const std::vector<CNetworkNode> nodes{MakeMasterNode(), node};
        EXPECT_EQ(BusLine(nodes, 1000), BusLine({MakeMasterNode(), last}, 1000));
    }
    // The lowest int must not overflow on the way to a rectangle; the node just has to end up
    // above the first row.
    CNetworkNode low = Slave(INT32_MIN);
    UpdateLayoutRect(low, 1000, kSizes);
    EXPECT_LT(NodeRect(low).top, 150);
}

} // namespace
} // namespace qv::test
