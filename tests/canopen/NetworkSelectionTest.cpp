// Selecting nodes in the network view by click, Ctrl+click and band, and the
// states of the context menu.
#include "NetworkTestNodes.h"
#include "canopen/NetworkViewController.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// A master and three slaves in a view 700 pixels wide: the slaves at
// (100, 150), (200, 150) and (300, 150), 68 pixels square.
class NetworkSelection : public ::testing::Test {
protected:
    // Hit tests depend on the node rectangles, so the layout has to run before a test sends any
    // mouse event.
    void SetUp() override { view.Layout(700, {{48, 48}, {68, 68}}); }
    // Gives list indexes, not node ids: 0 is the master, and index 1 is the slave with id 2.
    std::vector<int32_t> Selected() const {
        std::vector<int32_t> selected;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].selected) selected.push_back(int32_t(i));
        return selected;
    }
    // Sets the flags directly, without going through the controller, so a starting selection does
    // not depend on the click rules under test.
    void Select(std::initializer_list<size_t> indexes) {
        for (size_t i : indexes)
            nodes[i].selected = 1;
    }

    std::vector<CNetworkNode> nodes = TestNetwork(1, {2, 3, 4});
    // The view works on the fixture's own list: flags set in nodes reach it and its changes show
    // there. It has to be declared after nodes, which must exist when it is built.
    NetworkViewController view{nodes};
};

struct ClickCase {
    const char* what;
    std::vector<size_t> before;
    Point at;
    bool control;
    std::vector<int32_t> after;
};

class Clicks : public NetworkSelection, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Clicks, SetTheSelection) {
    const ClickCase& c = GetParam();
    for (size_t i : c.before)
        nodes[i].selected = 1;
    view.OnLButtonDown(c.at, c.control);
    // Ends the press, so that the case covers a plain click without a drag.
    view.OnLButtonUp();
    EXPECT_EQ(Selected(), c.after) << c.what;
}

// (210, 160) lies in the slave at index 2, (310, 160) in that at index 3, and (600, 600) in no
// node. (40, 20) is the master's top left corner, which counts as inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, Clicks,
    ::testing::Values(ClickCase{"a node alone", {1}, {210, 160}, false, {2}},
                      ClickCase{"empty space clears", {1, 2}, {600, 600}, false, {}},
                      ClickCase{"Ctrl on empty space keeps", {1, 2}, {600, 600}, true, {1, 2}},
                      ClickCase{"Ctrl adds", {1}, {310, 160}, true, {1, 3}},
                      ClickCase{"Ctrl on a selected node takes it out", {1, 3}, {310, 160}, true, {1}},
                      ClickCase{"the master", {}, {40, 20}, false, {0}}));

TEST_F(NetworkSelection, ABandSelectsExactlyTheNodesItTouches) {
    Select({0});
    // y 120 is above the slaves' top edge at 150, so the press hits no node. It clears the
    // master's selection and starts the band.
    view.OnLButtonDown({150, 120}, false);
    // The band spans x 150 to 250. It cuts the slaves at 100 to 168 and 200 to 268 without
    // enclosing either, and ends short of the one at 300.
    view.OnMouseMove({250, 300}, true);
    EXPECT_EQ(Selected(), (std::vector<int32_t>{1, 2}));
    ASSERT_TRUE(view.Band());
    EXPECT_EQ(view.Band()->start, (Point{150, 120}));
    EXPECT_EQ(view.Band()->end, (Point{250, 300}));
    view.OnMouseMove({210, 300}, true); // shrinking lets a node go again
    EXPECT_EQ(Selected(), (std::vector<int32_t>{1, 2}));
    // 199 is one pixel short of the slave at 200. The selection is worked out anew on each move,
    // so that slave drops out.
    view.OnMouseMove({199, 300}, true);
    EXPECT_EQ(Selected(), (std::vector<int32_t>{1}));
    view.OnLButtonUp();
    EXPECT_FALSE(view.Band());
    EXPECT_EQ(Selected(), (std::vector<int32_t>{1}));
}

TEST_F(NetworkSelection, DraggingWithCtrlDrawsNoBandAndKeepsTheSelection) {
    Select({3});
    // This is empty space, where a press without Ctrl would clear the selection.
    view.OnLButtonDown({600, 600}, true);
    view.OnMouseMove({100, 100}, false);
    EXPECT_FALSE(view.Band());
    EXPECT_EQ(Selected(), (std::vector<int32_t>{3}));
}

TEST_F(NetworkSelection, MovingWithoutAPressDrawsNoBand) {
    // The true passed here does not start a band by itself; that takes an earlier OnLButtonDown.
    view.OnMouseMove({100, 100}, true);
    EXPECT_FALSE(view.Band());
}

struct MenuCase {
    const char* what;
    std::vector<size_t> before;
    Point at;
    std::vector<int32_t> after;
    NetworkMenuStates states;
};

class RightClicks : public NetworkSelection, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(RightClicks, SelectAndGreyTheMenu) {
    const MenuCase& c = GetParam();
    for (size_t i : c.before)
        nodes[i].selected = 1;
    // The call both changes the selection and returns the menu states, so it has to come before
    // the check of Selected().
    EXPECT_EQ(view.OnRButtonDown(c.at), c.states) << c.what;
    EXPECT_EQ(Selected(), c.after) << c.what;
}

constexpr NetworkMenuStates kAll{};
// The values are matched to the members by position, so a change to the member order of
// NetworkMenuStates has to be carried over here and in the next line.
constexpr NetworkMenuStates kEmptySpace{false, false, false, true, true, false, false};
constexpr NetworkMenuStates kMaster{false, false, false, false, false, false, true};

// A right click on an unselected node selects it alone, while one on a selected node leaves the
// selection as it is. The states follow the whole selection: with the master in it, a click on a
// slave still gives the master's menu.
INSTANTIATE_TEST_SUITE_P(Cases, RightClicks,
                         ::testing::Values(MenuCase{"an unselected slave", {1}, {310, 160}, {3}, kAll},
                                           MenuCase{"a selected slave keeps the selection", {1, 3}, {310, 160}, {1, 3}, kAll},
                                           MenuCase{"empty space", {1}, {600, 600}, {}, kEmptySpace},
                                           MenuCase{"the master", {}, {50, 30}, {0}, kMaster},
                                           MenuCase{"a slave with the master selected", {0, 1}, {110, 160}, {0, 1}, kMaster}));

} // namespace
} // namespace qv::test
