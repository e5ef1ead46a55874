/*
 * Checks the rules that decide what the IL view offers by calling plain functions on small values,
 * with no window behind them. The tests build an ILViewState and change one condition at a time,
 * so a changed answer points to that condition. Menu texts and the step to the next program are
 * checked against tables of cases.
 */
#include "editors/il/ILViewCommands.h"
#include "editors/NextProgram.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ILViewCommands, EditingCommandsNeedAnEditableProgramOffline) {
    // Flags not named here keep their defaults; the loop relies on monitoring and simulating
    // starting out false.
    ILViewState offline{.editable = true, .clipboardHasText = true};
    ILViewState monitoring = offline;
    monitoring.monitoring = true;
    ILViewState simulating = offline;
    simulating.simulating = true;
    ILViewState locked = offline;
    locked.editable = false;
    const int32_t editing[] = {IlCmdPaste,         IlCmdInsertRow,     IlCmdDeleteRow, IlCmdLineComment,
                               IlCmdOutputComment, IlCmdDeviceComment, IlCmdCut,       IlCmdCopy};
    for (int32_t command : editing) {
        EXPECT_TRUE(IsILCommandEnabled(command, offline)) << command;
        EXPECT_FALSE(IsILCommandEnabled(command, monitoring)) << command;
        EXPECT_FALSE(IsILCommandEnabled(command, simulating)) << command;
        EXPECT_FALSE(IsILCommandEnabled(command, locked)) << command;
    }
    offline.clipboardHasText = false;
    EXPECT_FALSE(IsILCommandEnabled(IlCmdPaste, offline));
    EXPECT_TRUE(IsILCommandEnabled(IlCmdCopy, offline));
}

TEST(ILViewCommands, UndoAndRedoFollowTheirStacksOffline) {
    ILViewState state{.editable = true, .undoAvailable = true};
    EXPECT_TRUE(IsILCommandEnabled(IlCmdUndo, state));
    EXPECT_FALSE(IsILCommandEnabled(IlCmdRedo, state));
    EXPECT_TRUE(IsILMenuEntryEnabled(IlMenuUndo, state));
    EXPECT_FALSE(IsILMenuEntryEnabled(IlMenuRedo, state));
    // While the program runs in the simulator or is monitored, neither the
    // menu nor the context menu takes an edit back.
    state.redoAvailable = true;
    // Each pass sets exactly one of the two flags while both stacks have something to give, so
    // either flag must refuse on its own.
    for (const bool simulating : {false, true}) {
        ILViewState online = state;
        online.simulating = simulating;
        online.monitoring = !simulating;
        for (const int32_t command : {IlCmdUndo, IlCmdRedo})
            EXPECT_FALSE(IsILCommandEnabled(command, online)) << command << " simulating " << simulating;
        for (const int32_t entry : {IlMenuUndo, IlMenuRedo})
            EXPECT_FALSE(IsILMenuEntryEnabled(entry, online)) << entry << " simulating " << simulating;
    }
    state.editable = false;
    EXPECT_FALSE(IsILCommandEnabled(IlCmdUndo, state));
}

TEST(ILViewCommands, ContextMenuGreysTheOnlineRangeAndAnEmptyClipboard) {
    ILViewState state{.editable = true, .simulating = true, .clipboardHasText = true};
    for (int32_t entry :
         {kIlMenuOnlineFirst, int32_t(IlMenuPaste), kIlMenuOnlineLast, int32_t(IlMenuCommentDisplay)})
        EXPECT_FALSE(IsILMenuEntryEnabled(entry, state)) << entry;
    // The range includes its last entry; the one after it stays enabled during simulation.
    EXPECT_TRUE(IsILMenuEntryEnabled(kIlMenuOnlineLast + 1, state));
    state.simulating = false;
    EXPECT_TRUE(IsILMenuEntryEnabled(IlMenuPaste, state));
    EXPECT_TRUE(IsILMenuEntryEnabled(IlMenuCommentDisplay, state));
    state.clipboardHasText = false;
    EXPECT_FALSE(IsILMenuEntryEnabled(IlMenuPaste, state));
}

TEST(ILViewCommands, MenuTextsByRecordKind) {
    struct Case {
        // The texts are a base plus the kind: kind 4 gives 61608 + 4 = 61612 and 61601 + 4 =
        // 61605. Kind 7 would make the redo text 61608, which is the undo text of kind 0, so it
        // must give 0 instead.
        int32_t kind, undo, redo;
    } cases[] = {{0, 61608, 61601}, {4, 61612, 61605}, {6, 61614, 61607}, {7, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ILUndoMenuText(c.kind), c.undo) << c.kind;
        EXPECT_EQ(ILRedoMenuText(c.kind), c.redo) << c.kind;
    }
}

TEST(ILViewCommands, CtrlTabCyclesThroughThePrograms) {
    struct Case {
        // Index 2 of 3 wraps to 0, and -1 or 5 also leads to 0. With no programs the answer is -1,
        // and a lone program follows itself.
        int32_t current, count, next;
    } cases[] = {{0, 3, 1}, {2, 3, 0}, {-1, 3, 0}, {5, 3, 0}, {0, 0, -1}, {0, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(NextProgramIndex(c.current, c.count), c.next) << c.current << "/" << c.count;
}

} // namespace
} // namespace qv
