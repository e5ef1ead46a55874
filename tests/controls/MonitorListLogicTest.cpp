/*
 * Runs MonitorListScroll over a twelve-row list and compares its answer for each scroll code and
 * position with a table. Only the text of the device column decides the outcome, so the fixture
 * fills that column in a few rows and leaves the others blank.
 */
#include "controls/MonitorListLogic.h"
#include "ListFixtures.h"
#include "controls/ListInputCodes.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Rows 0, 4 and 9 carry a marker in column 1; the others are blank (row 6 only
// has blanks).
ListContent MonitorRows() {
    ListContent list;
    list.InsertColumn(0, ListColumn{"No", 30, 0});
    list.InsertColumn(1, ListColumn{"Device", 60, 0});
    for (int32_t r = 0; r < 12; ++r)
        list.InsertItem(r, std::to_string(r));
    list.SetItemText(0, 1, "D0");
    list.SetItemText(4, 1, "M4");
    list.SetItemText(6, 1, "   ");
    list.SetItemText(9, 1, "X9");
    return list;
}

TEST(MonitorListScroll, KeepsAwayFromBlankRows) {
    const ListContent list = MonitorRows();
    struct Case {
        int32_t code, position;
        MonitorScroll result;
    };
    // The distances run from the position up to the nearest row with text, plus 2. Position 9 has
    // text itself, so 0 + 2 gives 2; position 5 finds row 4, so 1 + 2 gives 3.
    const Case cases[] = {
        {ScrollCode::LineDown, 4, {}},
        {ScrollCode::LineDown, 5, {MonitorScroll::None}},
        {ScrollCode::LineDown, 6, {MonitorScroll::None}}, // blanks only
        {ScrollCode::PageDown, 5, {MonitorScroll::None}},
        {ScrollCode::PageDown, 9, {}},
        {ScrollCode::LineUp, 5, {}},
        {ScrollCode::ThumbTrack, 5, {}},
        {ScrollCode::ThumbPosition, 0, {}},
        {ScrollCode::ThumbPosition, 9, {MonitorScroll::Up, 2}},
        {ScrollCode::ThumbPosition, 8, {MonitorScroll::Up, 8 - 6 + 2}}, // row 6 has a text of blanks
        {ScrollCode::ThumbPosition, 5, {MonitorScroll::Up, 5 - 4 + 2}},
        {ScrollCode::ThumbPosition, 3, {MonitorScroll::Up, 3 + 1}}, // row 0 is not counted
    };
    // The code and position in the message tell which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(MonitorListScroll(c.code, c.position, list), c.result) << c.code << " " << c.position;
}

} // namespace
} // namespace qv
