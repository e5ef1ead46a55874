/*
 * Clicks tabs on a fake frame and checks how the frame's editor follows. The fake answers queries
 * from plain fields and records the editors it is asked to show, so the tab logic runs without a
 * window. Each table row sets those fields, makes one click, then compares the returned flag, the
 * editors requested and the program type remembered afterwards. Leaving a program for the
 * catalogue stores its type, and the project tab later reads that type to reopen it.
 */
#include "controls/MainFrameTabClick.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

class Frame : public MainFrameTabs {
public:
    bool HasProject() const override { return project; }
    int ViewKind() const override { return viewKind; }
    int CurrentProgramType() const override { return currentType; }
    int ShownProgramType() const override { return shownType; }
    // Writes the field that ShownProgramType reads, so a click can overwrite the case's starting
    // value: without a current program, 2 becomes -1.
    void SetShownProgramType(int type) override { shownType = type; }
    void ShowEditor(int kind) override { shown.push_back(kind); }

    bool project = true;
    int viewKind = 1;
    int currentType = 1;
    int shownType = -1;
    std::vector<int> shown;
};

TEST(MainFrameTabClick, TabsSwitchTheFramesEditor) {
    struct Case {
        const char* name;
        int tab;
        bool project;
        int viewKind, currentType, shownType;
        bool activates;
        std::vector<int> editors;
        int shownAfter;
    } cases[] = {
        {"catalogue tab without project", 1, false, -1, -1, -1, false, {}, -1},
        {"catalogue tab on the network editor", 1, true, 4, 1, 1, false, {}, 1},
        {"catalogue tab from ladder", 1, true, 1, 1, -1, true, {4}, 1},
        {"catalogue tab from FBD", 1, true, 3, 3, -1, true, {4}, 3},
        {"catalogue tab without a current program", 1, true, 0, -1, 2, true, {4}, -1},
        {"project tab back to ladder", 0, true, 4, 1, 1, true, {1}, 1},
        {"project tab, nothing to come back to", 0, true, 1, 1, -1, true, {}, -1},
        {"project tab after the project closed", 0, false, -1, -1, 2, false, {}, 2},
        {"project tab without project, nothing remembered", 0, false, -1, -1, -1, true, {}, -1},
        {"another tab", 2, false, -1, -1, 2, true, {}, 2},
    };
    // A new Frame for each case keeps recorded editors from leaking into the next comparison.
    for (const Case& c : cases) {
        Frame frame;
        frame.project = c.project;
        frame.viewKind = c.viewKind;
        frame.currentType = c.currentType;
        frame.shownType = c.shownType;
        EXPECT_EQ(MainFrameTabClick(c.tab, frame), c.activates) << c.name;
        EXPECT_EQ(frame.shown, c.editors) << c.name;
        EXPECT_EQ(frame.shownType, c.shownAfter) << c.name;
    }
}

} // namespace
} // namespace qv
