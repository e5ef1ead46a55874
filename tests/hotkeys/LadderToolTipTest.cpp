/*
 * Checks the tool tips of the ladder buttons: the button's command selects a tool row, the row
 * gives the name, and its key in the table passed in follows in brackets if there is one.
 */
#include "hotkeys/LadderToolTip.h"

#include "editors/EditorView.h"

#include "core/services/ResourceStrings.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Commands of tool rows 0 and 11. They are 35 apart, while the name ids are 11 apart (62932 and
// 62943), so a row cannot be had by subtracting commands.
constexpr int32_t kOpenContact = 32841;
constexpr int32_t kClosedBranch = 32876;

TEST(LadderToolTip, ToolNameWithItsKeyInBrackets) {
    HotKeyTable table = DefaultHotKeyTable();
    const std::string open = ResourceString(62932);
    EXPECT_EQ(LadderToolTipText(kOpenContact, ViewKind::Ladder, &table), open + "(F9)");
    EXPECT_EQ(LadderToolTipText(kClosedBranch, ViewKind::Ladder, &table),
              ResourceString(62943) + "(Shift+F10)");
    table[0] = {1, 1, 'K'};
    EXPECT_EQ(LadderToolTipText(kOpenContact, ViewKind::Ladder, &table), open + "(Ctrl+Shift+K)");
    table[0] = kNoHotKey;
    EXPECT_EQ(LadderToolTipText(kOpenContact, ViewKind::Ladder, &table), open);
}

TEST(LadderToolTip, NoTextOutsideTheLadderEditorOrForOtherButtons) {
    const HotKeyTable table = DefaultHotKeyTable();
    for (int32_t kind : {-1, 0, 2, 3, 4})
        EXPECT_EQ(LadderToolTipText(kOpenContact, kind, &table), "") << kind;
    EXPECT_EQ(LadderToolTipText(32744, ViewKind::Ladder, &table), "");
}

TEST(LadderToolTip, AShortTableGivesTheNameWithoutAKey) {
    // Only rows 0 and 1 exist here. Command 32843 is row 1 and shows A, while row 11 lies past the
    // end and gets its bare name, as it does with no table.
    const HotKeyTable shortTable(2, HotKeyEntry{0, 0, 'A'});
    EXPECT_EQ(LadderToolTipText(32843, ViewKind::Ladder, &shortTable), ResourceString(62933) + "(A)");
    EXPECT_EQ(LadderToolTipText(kClosedBranch, ViewKind::Ladder, &shortTable), ResourceString(62943));
    EXPECT_EQ(LadderToolTipText(kClosedBranch, ViewKind::Ladder, nullptr), ResourceString(62943));
}

} // namespace
} // namespace qv
