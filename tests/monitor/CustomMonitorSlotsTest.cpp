// The project's custom monitor lists as windows share them: which list a new
// window takes, the refusal of a list another window shows, what a change of
// list stores, the deletion of the last list, and the claims of a project
// that was replaced.
#include "monitor/CustomMonitorSlots.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

CustomMonitorList StoredRows(std::initializer_list<const char*> devices) {
    CustomMonitorList list;
    for (const char* device : devices)
        list.items.push_back({device, 1, 2});
    return list;
}

std::vector<std::string> Devices(const CCustomMonitorList& rows) {
    std::vector<std::string> devices;
    for (const CustomMonitorRow& row : rows.Rows())
        devices.push_back(row.device);
    return devices;
}

TEST(CustomMonitorSlots, WindowsTakeTheFirstFreeListOrANewOne) {
    std::vector<CustomMonitorList> lists;
    CustomMonitorSlots slots(lists);
    CCustomMonitorList first, second, third;
    const CustomMonitorClaim a = slots.Open(first);
    EXPECT_EQ(a.list, 0);
    EXPECT_EQ(lists.size(), 1u);
    const CustomMonitorClaim b = slots.Open(second);
    EXPECT_EQ(b.list, 1);
    EXPECT_EQ(lists.size(), 2u);
    // Closing the first frees list 0 for the next window, with its rows.
    lists[0] = StoredRows({"D7"});
    slots.Release(a);
    EXPECT_FALSE(slots.IsOpen(0));
    EXPECT_TRUE(slots.IsOpen(1));
    const CustomMonitorClaim c = slots.Open(third);
    EXPECT_EQ(c.list, 0);
    EXPECT_EQ(Devices(third), std::vector<std::string>{"D7"});
    EXPECT_EQ(lists.size(), 2u);
}

TEST(CustomMonitorSlots, AChangeOfListStoresTheRowsLeftAndRefusesAListShownElsewhere) {
    std::vector<CustomMonitorList> lists{StoredRows({"D0"}), StoredRows({"M5"}), StoredRows({"X017"})};
    CustomMonitorSlots slots(lists);
    CCustomMonitorList mine, other;
    CustomMonitorClaim claim = slots.Open(mine);
    const CustomMonitorClaim otherClaim = slots.Open(other);
    ASSERT_EQ(otherClaim.list, 1);
    mine.AddRow("T5", 0, 0);

    // List 1 is shown by the other window: refused, both windows keep theirs.
    EXPECT_EQ(slots.ChangeList(claim, 1, mine), CustomMonitorSwitch::Open);
    EXPECT_EQ(claim.list, 0);
    EXPECT_TRUE(slots.IsOpen(0));
    EXPECT_TRUE(slots.IsOpen(1));
    EXPECT_EQ(Devices(mine), (std::vector<std::string>{"D0", "T5"}));
    EXPECT_EQ(lists[1], StoredRows({"M5"}));
    // The rows were stored on the way, as every change of list stores them.
    EXPECT_EQ(lists[0].items.size(), 2u);

    mine.AddRow("C3", 1, 1);
    EXPECT_EQ(slots.ChangeList(claim, 2, mine), CustomMonitorSwitch::Switched);
    EXPECT_EQ(claim.list, 2);
    EXPECT_EQ(Devices(mine), std::vector<std::string>{"X017"});
    EXPECT_EQ(lists[0].items.size(), 3u);
    EXPECT_EQ(lists[0].items[2], (CustomMonitorItem{"C3", 1, 1}));
    EXPECT_FALSE(slots.IsOpen(0));
    EXPECT_TRUE(slots.IsOpen(2));

    EXPECT_EQ(slots.ChangeList(claim, 7, mine), CustomMonitorSwitch::Missing);
    EXPECT_EQ(claim.list, 2);
    EXPECT_TRUE(slots.IsOpen(2));
}

TEST(CustomMonitorSlots, TheLastListGoesOnlyWhenNoWindowShowsIt) {
    std::vector<CustomMonitorList> lists;
    CustomMonitorSlots slots(lists);
    EXPECT_EQ(slots.DeleteLastList(), -1);
    CCustomMonitorList rows;
    const CustomMonitorClaim claim = slots.Open(rows);
    slots.AddList();
    EXPECT_FALSE(slots.IsOpen(1));
    EXPECT_EQ(slots.DeleteLastList(), -1);
    EXPECT_EQ(lists.size(), 1u);
    // The window's own list is refused too.
    EXPECT_EQ(slots.DeleteLastList(), 0);
    EXPECT_EQ(lists.size(), 1u);
    slots.Release(claim);
    EXPECT_EQ(slots.DeleteLastList(), -1);
    EXPECT_TRUE(lists.empty());
}

TEST(CustomMonitorSlots, ClaimsOnAReplacedProjectStoreNothing) {
    std::vector<CustomMonitorList> lists{StoredRows({"D0"})};
    CustomMonitorSlots slots(lists);
    slots.Follow(1);
    CCustomMonitorList rows;
    CustomMonitorClaim claim = slots.Open(rows);
    rows.AddRow("D1", 1, 1);
    EXPECT_TRUE(slots.Store(claim, rows));
    EXPECT_EQ(lists[0].items.size(), 2u);

    // Another project comes in with a list 0 of its own.
    lists = {StoredRows({"Y000"})};
    slots.Follow(2);
    EXPECT_FALSE(slots.IsOpen(0));
    EXPECT_FALSE(slots.Holds(claim));
    EXPECT_FALSE(slots.Store(claim, rows));
    slots.Release(claim);
    EXPECT_EQ(lists[0], StoredRows({"Y000"}));
    // A change of list takes the new project's list without storing.
    EXPECT_EQ(slots.ChangeList(claim, 0, rows), CustomMonitorSwitch::Switched);
    EXPECT_TRUE(slots.Holds(claim));
    EXPECT_EQ(Devices(rows), std::vector<std::string>{"Y000"});
    EXPECT_EQ(lists[0], StoredRows({"Y000"}));
}

TEST(CCustomMonitorList, RowsAndTheirValueTexts) {
    CCustomMonitorList list(StoredRows({"D0", "D1"}));
    list.Rows()[0].value = "5";
    list.Rows()[1].value = "6";
    list.SetRow(0, "T3", 2, 3);
    EXPECT_EQ(list.Rows()[0], (CustomMonitorRow{"T3", 2, 3, "5"}));
    list.SetRow(2, "X0", 0, 0); // no such row
    EXPECT_EQ(list.RemoveRow(2), 0);
    EXPECT_EQ(list.RemoveRow(0), 1);
    EXPECT_EQ(Devices(list), std::vector<std::string>{"D1"});
    list.AddRow("M0", 0, 0);
    list.ClearValues();
    EXPECT_EQ(list.Rows()[0].value, "");
    EXPECT_EQ(list.Stored(), (CustomMonitorList{{{"D1", 1, 2}, {"M0", 0, 0}}}));
    EXPECT_EQ(CustomMonitorWidthText(0), "1");
    EXPECT_EQ(CustomMonitorWidthText(1), "16");
    EXPECT_EQ(CustomMonitorWidthText(2), "32");
    EXPECT_EQ(CustomMonitorWidthText(3), "");
}

} // namespace
} // namespace qv::test
