// The IL view's side of the monitor command, once the frame has started
// monitoring and when the command stops it: the selection, the value rows,
// the watch list and the stop of a program with errors.
#include "editors/il/ILMonitorToggle.h"
#include "core/il/CBooleanProgram.h"
#include "core/services/ResourceStrings.h"
#include "editors/il/ILValueDisplay.h"
#include "support/ScriptedUiServices.h"
#include "tests/editors/il/FakeILEditorHost.h"
#include "tests/editors/il/FakeILMonitorHost.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// An IL view of a two-statement program with both items selected, whose
// frame has just set the monitoring flag.
struct ToggleRig {
    test::FakeILEditorHost view;
    test::FakeILMonitorHost frame{view};
    ILEditor editor{view};
    ILValueDisplay values{editor, frame};
    ILMonitorToggle toggle{editor, values};
    test::ScriptedUiServices ui;

    ToggleRig() {
        for (const char* text : {"LD X000", "END"})
            view.program.InsertRow(view.program.RowCount(), ILNewRow::Statement, text);
        editor.ShowProgram(true);
        editor.Selection().Select(0);
        editor.Selection().Select(1);
        view.monitoring = true;
        // Only what the display itself shows counts (the statement check may
        // have reported its library once).
        ui.shown.clear();
    }
};

TEST(ILMonitorToggleTest, OnceStartedTheValuesAreCollectedAndStoppingTakesThemOut) {
    ToggleRig rig;
    rig.toggle.OnStarted();
    EXPECT_TRUE(rig.ui.shown.empty());
    EXPECT_TRUE(rig.view.monitoring);
    EXPECT_EQ(rig.editor.FirstSelected(), 0);
    EXPECT_EQ(rig.editor.LastSelected(), 0);
    EXPECT_EQ(rig.editor.ItemCount(), 4); // LD X000, its value row, END, end row
    ASSERT_FALSE(rig.frame.watchLists.empty());
    EXPECT_EQ(rig.frame.watchLists.back(), std::vector<std::string>{"X000"});

    // Stopping hands the engine no further list; the frame tears it down.
    const size_t lists = rig.frame.watchLists.size();
    rig.toggle.StopMonitoring();
    EXPECT_FALSE(rig.view.monitoring);
    EXPECT_EQ(rig.editor.ItemCount(), 3);
    EXPECT_EQ(rig.frame.watchLists.size(), lists);
    EXPECT_TRUE(rig.ui.shown.empty());
}

TEST(ILMonitorToggleTest, AProgramWithErrorsStopsRightAfterTheStart) {
    ToggleRig rig;
    rig.view.program.hasErrors = 1;
    rig.toggle.OnStarted();
    EXPECT_EQ(rig.ui.shown, std::vector<std::string>{ResourceString(kILProgramErrorsStopText)});
    EXPECT_FALSE(rig.view.monitoring);
    EXPECT_EQ(rig.editor.ItemCount(), 3);
    EXPECT_TRUE(rig.frame.watchLists.empty());
}

} // namespace
} // namespace qv
