/*
 * Checks how an x position in a tree row turns into one hit flag, with a table of positions around
 * the borders of the parts in three row layouts.
 */
#include "controls/TreeHitTest.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A part owns its left bound but not its right one: 19 is still indent, 20 is already button, and
// 120 lies past the label.
TEST(TreeHitTest, PartsOfARowFromLeftToRight) {
    // Indent to 20, button 20..40, check box 40..56, icon 56..72, label 72..120.
    TreeRowParts parts{20, 40, true, 40, 56, 72, 120};
    TreeRowParts leaf = parts;
    // The button's range of 20 to 40 stays as it was, so x = 30 falls to the indent because of
    // this flag alone.
    leaf.hasButton = false;
    TreeRowParts plain{20, 40, true, 40, 40, 40, 90}; // no check box, no icon
    struct Case {
        const char* name;
        const TreeRowParts* row;
        int32_t x;
        unsigned flags;
    } cases[] = {
        {"indent", &parts, 0, TreeHit::OnItemIndent},
        {"indent end", &parts, 19, TreeHit::OnItemIndent},
        {"button", &parts, 20, TreeHit::OnItemButton},
        {"button end", &parts, 39, TreeHit::OnItemButton},
        {"a leaf has no button", &leaf, 30, TreeHit::OnItemIndent},
        {"check box", &parts, 40, TreeHit::OnItemStateIcon},
        {"icon", &parts, 60, TreeHit::OnItemIcon},
        {"label", &parts, 72, TreeHit::OnItemLabel},
        {"label end", &parts, 119, TreeHit::OnItemLabel},
        {"right of the label", &parts, 120, TreeHit::OnItemRight},
        {"label without icon or box", &plain, 40, TreeHit::OnItemLabel},
        {"right without icon or box", &plain, 500, TreeHit::OnItemRight},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TreeRowHitFlags(c.x, *c.row), c.flags) << c.name;
}

} // namespace
} // namespace qv
