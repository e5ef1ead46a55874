// Undo and redo of the ladder editor's edits through in-memory states.
#include "editors/ladder/LadderUndoHistory.h"

#include "core/ladder/CLadderProgram.h"
#include "document/CDeviceCommentStore.h"
#include "document/ProgramEntry.h"
#include "document/ReplaceTarget.h"
#include "editors/ladder/LadderCommentEditing.h"
#include "editors/ladder/LadderReplace.h"
#include "editors/ladder/LadderRowRelayout.h"
#include "support/LadderEditHarness.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

namespace qv {
namespace {

// Runs the ladder undo history through an editing session in memory: build a program from row
// texts, take a state, edit, take the next state, then step back and forward. Programs are
// compared as text through test::ProgramState, so a difference in anything that text describes
// fails a test. The history needs a state before the first edit and one after each edit, because
// undo can only go back to a state already taken. Single edits and chains of edits are checked
// first, then the limit on states, comment changes, clearing and the sharing of rows between
// states.
const std::vector<std::string> kRows = {
    ". X:X0 - - - (:Y0",           "*second network", "<lamp",
    ". X:X1 =:>#3 c:D0 C:K5 (:Y1", ". X:X2 . . . .",  ". . . . . .",
};

// One edit together with the cursor to set before it runs. Typed statements take their place from
// that cursor, while the lambdas that call the program pass their own row and column.
struct EditKind {
    const char* name;
    int32_t cursorRow;
    // The label entry uses column -1 and the two entries that edit comments use -2; the other
    // entries use 0 or above.
    int32_t cursorColumn;
    std::function<void(CLadderProgram&)> edit;
};

// The returned lambda keeps the pointer, not a copy of the text, and runs long after this call.
// The statement must therefore live as long as the table, which string literals do.
std::function<void(CLadderProgram&)> Typed(const char* statement) {
    return [statement](CLadderProgram& p) { test::ApplyStatement(p, statement); };
}

// The comment dialog answered with a text.
CommentDialogRunner Answer(const char* text) {
    // The request is ignored, and the optional returned holds a value whatever the text is. As in
    // Typed, only the pointer is kept.
    return [text](const CommentDialogRequest&) { return std::optional<std::string>(text); };
}

// Works with an empty program list and an empty comment store, and passes LeaveComment, so only
// the element in p matters. ASSERT_EQ returns from this helper alone: after a failure the calling
// test still goes on to its next step.
void ReplaceDevice(CLadderProgram& p, int32_t row, int32_t column, const char* from, const char* to) {
    std::vector<ProgramEntry> programs;
    CDeviceCommentStore comments;
    LadderReplace replace(programs, -1, p, comments, [](const std::string&) { return true; });
    ASSERT_EQ(replace.ReplaceInElement(p, row, column, from, to, LadderReplace::LeaveComment),
              ElementReplace::Replaced);
}

// The positions refer to kRows: rows 0, 3 and 4 hold contacts, row 1 is a block comment, row 2 an
// output comment and row 5 the empty trailing row. Changing kRows means checking each entry here,
// since an edit that no longer changes anything fails the test.
const EditKind kEdits[] = {
    {"contact", 0, 1, Typed("AND X5")},
    {"contact on the trailing row", 5, 0, Typed("LD X7")},
    {"parallel contact", 5, 0, Typed("OR X8")},
    {"coil", 5, 0, Typed("OUT Y7")},
    {"comparison contact", 0, 1, Typed("AND> D1 K2")},
    {"instruction box", 5, 0, Typed("MOV K1 D2")},
    {"line", 0, 2, Typed("-")},
    {"inverter", 0, 2, Typed("INV")},
    {"vertical link", 3, 0, Typed("LINK")},
    {"element cleared", 3, 1, Typed("CLEAR")},
    {"label", 0, -1, Typed("LABEL P0")},
    {"row inserted", 0, 0, [](CLadderProgram& p) { p.InsertRow(0); }},
    {"row deleted", 3, 0, [](CLadderProgram& p) { p.DeleteRow(3); }},
    {"block comment inserted", 0, 0, [](CLadderProgram& p) { p.InsertBlockComment(0, "start"); }},
    {"column inserted", 3, 1, [](CLadderProgram& p) { p.InsertColumnInNetwork(3, 1); }},
    {"column deleted", 0, 2, [](CLadderProgram& p) { p.DeleteColumnInPiece(0, 2); }},
    {"row removed alone", 4, 0, [](CLadderProgram& p) { p.RemoveRowAt(4); }},
    {"output comment inserted", 4, 0, [](CLadderProgram& p) { p.InsertOutputComment(4, "valve"); }},
    {"connector", 4, 1, Typed("CONNECTOR 001")},
    {"row folded past the last column", 0, 1,
     [](CLadderProgram& p) {
         // Row 0 already reaches its coil in the sixth cell. The inserted column pushes it further
         // right, and the relayout then has to fold the row, so one undo step must cover both
         // changes.
         p.InsertColumnInNetwork(0, 1);
         RelayoutRow(p, 0, false);
     }},
    {"block comment edited", 1, -2,
     [](CLadderProgram& p) { EditBlockComment(p, 1, false, nullptr, Answer("renamed")); }},
    {"output comment edited", 2, -2,
     [](CLadderProgram& p) { EditOutputComment(p, 2, nullptr, Answer("pump")); }},
    {"device replaced", 0, 0, [](CLadderProgram& p) { ReplaceDevice(p, 0, 0, "X0", "X9"); }},
    // Code outside the editing operations that writes cells directly notes
    // the rows it changed, or that it changed rows without saying which.
    {"cell written directly, its row noted", 0, 0,
     [](CLadderProgram& p) {
         // This bypasses the editing operations, so the note that follows is what tells the next
         // state that row 3 differs.
         p.rows[3]->cells[1]->text = "X9";
         p.NoteRowsChanged(3, 3);
     }},
    {"cells written directly, all rows noted", 0, 0,
     [](CLadderProgram& p) {
         // The writes touch rows 0 and 4, which are not neighbours, and are covered by one note
         // for all rows.
         p.rows[0]->cells[5]->text = "Y9";
         p.rows[4]->cells[1]->kind = CellClosedContact;
         p.NoteAllRowsChanged();
     }},
};

// Each edit gets a fresh program and history, so exactly two states exist and one undo must use up
// everything there is to undo.
TEST(LadderUndoHistory, UndoAndRedoOfEachEditKind) {
    for (const EditKind& e : kEdits) {
        SCOPED_TRACE(e.name);
        CLadderProgram program{ProgramSfcBlock};
        test::BuildEditableProgram(program, kRows);
        program.cursorRow = e.cursorRow;
        program.cursorColumn = e.cursorColumn;
        LadderUndoHistory history;
        // The state before the edit has to be taken here. Without it the history would hold only
        // the edited state and Undo would have nothing to return to.
        history.TakeSnapshot(program);
        const std::string before = test::ProgramState(program);

        e.edit(program);
        history.TakeSnapshot(program);
        const std::string after = test::ProgramState(program);
        // Guards the checks below: if the edit did nothing, before and after would be equal and
        // undo and redo would pass without restoring anything.
        ASSERT_FALSE(before == after) << "the edit changed nothing";

        ASSERT_TRUE(history.Undo(program));
        EXPECT_EQ(test::ProgramState(program), before);
        // Equal text is not enough, because the groups are kept beside the rows and must match
        // them again after a restore. An empty string means no mismatch was found.
        EXPECT_EQ(test::CheckGroupsMatchRows(program), "");
        EXPECT_FALSE(history.CanUndo());
        EXPECT_TRUE(history.CanRedo());

        ASSERT_TRUE(history.Redo(program));
        EXPECT_EQ(test::ProgramState(program), after);
        EXPECT_FALSE(history.CanRedo());
        EXPECT_TRUE(history.CanUndo());
        // Restored rows must point back to the program they now stand in.
        for (const auto& row : program.rows)
            EXPECT_EQ(row->ownerProgram, &program);
    }
}

// The edits one after another, a state after each: every undo and redo
// gives back exactly the state it names.
TEST(LadderUndoHistory, UndoAndRedoThroughASequenceOfEdits) {
    CLadderProgram program{ProgramSfcBlock};
    test::BuildEditableProgram(program, kRows);
    LadderUndoHistory history;
    history.TakeSnapshot(program);
    // Element 0 is the state as opened and element n the state after the nth edit, so six edits
    // give seven entries.
    std::vector<std::string> states{test::ProgramState(program)};
    // Every row number counts in the program as the edits before it left it, so the order of the
    // list matters.
    const std::function<void(CLadderProgram&)> edits[] = {
        [](CLadderProgram& p) { p.InsertRow(3); },
        [](CLadderProgram& p) {
            // The row inserted at 3 has moved the X1 row down to 4, which is where the cursor
            // goes.
            p.cursorRow = 4;
            p.cursorColumn = 1;
            test::ApplyStatement(p, "AND X7");
        },
        [](CLadderProgram& p) { p.InsertBlockComment(4, "motor"); },
        [](CLadderProgram& p) { p.DeleteRow(0); },
        [](CLadderProgram& p) {
            p.InsertColumnInNetwork(3, 1);
            RelayoutRow(p, 3, false);
        },
        [](CLadderProgram& p) {
            p.rows[1]->blockCommentText = "* changed";
            p.NoteRowsChanged(1, 1);
        },
    };
    for (const auto& edit : edits) {
        edit(program);
        history.TakeSnapshot(program);
        states.push_back(test::ProgramState(program));
    }
    // Starts at 1 because the newest state is already shown. With seven states, the first undo
    // gives states[5] and the sixth gives states[0].
    for (size_t back = 1; back < states.size(); ++back) {
        ASSERT_TRUE(history.Undo(program));
        EXPECT_EQ(test::ProgramState(program), states[states.size() - 1 - back]) << back;
    }
    // The loop above ended at states[0], so the first redo gives states[1] and the sixth gives
    // states[6].
    for (size_t forward = 1; forward < states.size(); ++forward) {
        ASSERT_TRUE(history.Redo(program));
        EXPECT_EQ(test::ProgramState(program), states[forward]) << forward;
    }
    // Half way back, then an edit: the state taken holds it.
    for (int32_t i = 0; i < 3; ++i)
        history.Undo(program);
    // Three undos from states[6] have led to states[3], and the new edit branches off there.
    program.cursorRow = 0;
    program.cursorColumn = 2;
    test::ApplyStatement(program, "INV");
    history.TakeSnapshot(program);
    const std::string edited = test::ProgramState(program);
    history.Undo(program);
    // With seven entries this is states[3], the state the new edit started from, and not
    // states[5], the old neighbour of the newest state.
    EXPECT_EQ(test::ProgramState(program), states[states.size() - 4]);
    history.Redo(program);
    EXPECT_EQ(test::ProgramState(program), edited);
}

// Joining the continued rows of a folded network (as the compile does)
// changes rows in place: undo gives the folded rows back.
TEST(LadderUndoHistory, UndoOfJoinedContinuationRows) {
    CLadderProgram program{ProgramSfcBlock};
    // Connector 000 ends the first row and begins the second, which makes the two rows one folded
    // network.
    test::BuildEditableProgram(program,
                               {". X:X0 X:X1 X:X2 X:X3 >:000", ". >:000 X:X4 - - (:Y0", ". . . . . ."});
    LadderUndoHistory history;
    history.TakeSnapshot(program);
    const std::string folded = test::ProgramState(program);
    program.JoinAllContinuedRows();
    history.TakeSnapshot(program);
    const std::string joined = test::ProgramState(program);
    // Without a real join, the undo and redo checks below would compare equal texts and prove
    // nothing.
    ASSERT_NE(joined, folded);
    history.Undo(program);
    EXPECT_EQ(test::ProgramState(program), folded);
    history.Redo(program);
    EXPECT_EQ(test::ProgramState(program), joined);
}

// A cell written with no change note would be missed by the state taken
// next; debug builds stop there.
TEST(LadderUndoHistory, UnnotedCellWriteIsCaughtInDebugBuilds) {
    CLadderProgram program{ProgramSfcBlock};
    test::BuildEditableProgram(program, kRows);
    LadderUndoHistory history;
    history.TakeSnapshot(program);
    program.rows[0]->cells[1]->text = "X9";
    // In debug builds the statement runs in a child process that must die, and the empty pattern
    // accepts any message. With NDEBUG defined the statement is simply executed and no death is
    // expected.
    EXPECT_DEBUG_DEATH(history.TakeSnapshot(program), "");
}

// The one state taken is the one shown, so it does not count as something to undo. Refused calls
// must return false and leave the program as it was.
TEST(LadderUndoHistory, FreshProgramOffersNeitherUndoNorRedo) {
    CLadderProgram program{ProgramSfcBlock};
    test::BuildEditableProgram(program, kRows);
    LadderUndoHistory history;
    history.TakeSnapshot(program);
    const std::string opened = test::ProgramState(program);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Undo(program));
    EXPECT_FALSE(history.Redo(program));
    EXPECT_EQ(test::ProgramState(program), opened);
}

// Seventeen edits after opening: the state as opened is gone and sixteen
// undos lead back to the state after the first edit.
TEST(LadderUndoHistory, KeepsTheShownStateAndSixteenBefore) {
    CLadderProgram program{ProgramSfcBlock};
    test::BuildEditableProgram(program, kRows);
    LadderUndoHistory history;
    history.TakeSnapshot(program);
    std::vector<std::string> states;
    for (int32_t i = 0; i < 17; ++i) {
        program.cursorRow = 0;
        // The columns run 1, 2, 3 and start again, while the device number rises from X10 to X26,
        // so each edit writes a device not used before.
        program.cursorColumn = 1 + i % 3;
        test::ApplyStatement(program, "AND X" + std::to_string(10 + i));
        history.TakeSnapshot(program);
        states.push_back(test::ProgramState(program));
    }
    // Eighteen states were taken, one on opening and seventeen after edits. The count includes the
    // state shown, so a full history allows one undo fewer than it has states.
    EXPECT_EQ(history.UndoStateCount(), LadderUndoHistory::kMaxStates);
    int32_t undos = 0;
    while (history.Undo(program)) {
        ++undos;
        // The newest entry is states[16]. The first undo makes undos 1 and must show states[15];
        // the sixteenth must show states[0].
        EXPECT_EQ(test::ProgramState(program), states[size_t(16 - undos)]);
    }
    EXPECT_EQ(undos, 16);
    EXPECT_EQ(test::ProgramState(program), states[0]);
    // The redo side holds all sixteen states undo stepped back from.
    int32_t redos = 0;
    // Redo starts from states[0]; the counter is raised before it is used, so the first redo is
    // compared with states[1] and the last with states[16].
    while (history.Redo(program))
        EXPECT_EQ(test::ProgramState(program), states[size_t(++redos)]);
    EXPECT_EQ(redos, 16);
}

TEST(LadderUndoHistory, NewEditDiscardsRedoStates) {
    CLadderProgram program{ProgramSfcBlock};
    test::BuildEditableProgram(program, kRows);
    LadderUndoHistory history;
    history.TakeSnapshot(program);
    for (const char* statement : {"AND X5", "AND X6", "AND X7"}) {
        test::ApplyStatement(program, statement);
        history.TakeSnapshot(program);
    }
    history.Undo(program);
    history.Undo(program);
    // Four states were taken. Two undos leave two on the undo side, the shown one included, and
    // move two to the redo side.
    EXPECT_EQ(history.RedoStateCount(), 2u);
    program.cursorRow = 5;
    program.cursorColumn = 0;
    test::ApplyStatement(program, "OUT Y9");
    history.TakeSnapshot(program);
    EXPECT_FALSE(history.CanRedo());
    // The opened state, the one after X5 and the new one after Y9. The states after X6 and X7 went
    // with the redo side.
    EXPECT_EQ(history.UndoStateCount(), 3u);
}

// A replace that keeps the comments hands its comment changes to the state
// it leads to: each undo puts back the comments of its own step, each redo
// makes them again.
TEST(LadderUndoHistory, UndoAndRedoCarryTheCommentChangesOfAReplace) {
    const std::vector<std::string> rows = {". X:X000 - - - (:Y000", ". . . . . ."};
    CLadderProgram program{ProgramSfcBlock};
    test::BuildEditableProgram(program, rows);
    CDeviceCommentStore comments;
    comments.SetComment("X000", "start");
    // X030 has a comment of its own, which the first replace overwrites. Only undoing that very
    // step can bring it back.
    comments.SetComment("X030", "own");
    LadderUndoHistory history;
    history.TakeSnapshot(program);
    std::vector<ProgramEntry> programs;
    // The second pass replaces what the first one wrote, so the comment "start" moves from X000 to
    // X030 and then to X040.
    for (const auto& [from, to] : {std::pair{"X0", "X30"}, std::pair{"X30", "X40"}}) {
        LadderReplace replace(programs, -1, program, comments, [](const std::string&) { return true; });
        LadderReplaceResult result =
            replace.Run(ReplaceRequest{1, from, to}, ReplaceParam::All | ReplaceParam::KeepComments);
        ASSERT_EQ(result.replaced, 1) << from;
        // The state takes over the comment changes, so result.commentChanges must not be used
        // after this.
        history.TakeSnapshot(program, std::move(result.commentChanges));
    }
    auto texts = [&comments] {
        return std::vector<std::string>{comments.GetComment("X000"), comments.GetComment("X030"),
                                        comments.GetComment("X040")};
    };
    using Texts = std::vector<std::string>;
    ASSERT_EQ(texts(), (Texts{"", "", "start"}));
    ASSERT_TRUE(history.Undo(program, &comments));
    // Undoing the second step moves "start" back to X030. The text "own" must not appear yet,
    // because it belongs to the step before.
    EXPECT_EQ(texts(), (Texts{"", "start", ""}));
    ASSERT_TRUE(history.Undo(program, &comments));
    EXPECT_EQ(texts(), (Texts{"start", "own", ""}));
    EXPECT_EQ(test::DescribeRows(program), rows);
    ASSERT_TRUE(history.Redo(program, &comments));
    EXPECT_EQ(texts(), (Texts{"", "start", ""}));
    ASSERT_TRUE(history.Redo(program, &comments));
    EXPECT_EQ(texts(), (Texts{"", "", "start"}));
}

TEST(LadderUndoHistory, ClearingStartsAgainFromOneState) {
    CLadderProgram program{ProgramSfcBlock};
    test::BuildEditableProgram(program, kRows);
    LadderUndoHistory history;
    history.TakeSnapshot(program);
    test::ApplyStatement(program, "AND X5");
    history.TakeSnapshot(program);
    // Leaves one state on each side, so ClearAll has both an undo and a redo state to remove.
    history.Undo(program);
    history.ClearAll();
    EXPECT_EQ(history.UndoStateCount(), 0u);
    EXPECT_EQ(history.RedoStateCount(), 0u);
    history.TakeSnapshot(program);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

// Rows an edit left alone are shared with the state before, not copied; an
// edit after an undo starts from the restored rows and still restores whole.
TEST(LadderUndoHistory, UnchangedRowsAreShared) {
    CLadderProgram program{ProgramSfcBlock};
    test::BuildEditableProgram(program, kRows);
    // No earlier state is passed, so there is nothing to share rows with. Each later Take gets the
    // state before it.
    auto first = LadderSnapshot::Take(program, nullptr);
    program.cursorRow = 3;
    program.cursorColumn = 1;
    test::ApplyStatement(program, "CLEAR");
    auto second = LadderSnapshot::Take(program, first.get());
    ASSERT_EQ(second->RowCount(), first->RowCount());
    // CLEAR touched row 3 alone, so that is the one row that must have been copied.
    for (size_t i = 0; i < first->RowCount(); ++i)
        EXPECT_EQ(second->SharesRowWith(*first, i), i != 3) << i;

    // A row inserted on top shifts every row: they are still shared.
    program.InsertRow(0);
    auto third = LadderSnapshot::Take(program, second.get());
    ASSERT_EQ(third->RowCount(), second->RowCount() + 1);
    // Comparing addresses shows that both states hold the very same row object, where equal
    // contents could also come from a copy.
    EXPECT_EQ(&third->RowAt(1), &second->RowAt(0));
    EXPECT_EQ(&third->RowAt(third->RowCount() - 1), &second->RowAt(second->RowCount() - 1));
}

// A program changed without a state being taken is still restored whole:
// restoring compares against the program itself, not the states.
TEST(LadderUndoHistory, UndoAfterAnUnrecordedChangeRestoresWhole) {
    CLadderProgram program{ProgramSfcBlock};
    test::BuildEditableProgram(program, kRows);
    LadderUndoHistory history;
    history.TakeSnapshot(program);
    const std::string opened = test::ProgramState(program);
    test::ApplyStatement(program, "AND X5");
    history.TakeSnapshot(program);
    // This change is in neither state. Applying only the difference between the two states would
    // leave the element in row 3 cleared.
    program.cursorRow = 3;
    program.cursorColumn = 1;
    test::ApplyStatement(program, "CLEAR"); // no state taken
    history.Undo(program);
    EXPECT_EQ(test::ProgramState(program), opened);
}

TEST(LadderUndoHistory, CommandsAreOfferedOnlyWhileEditingIsAllowed) {
    struct Case {
        bool editingAllowed, onlineSync, simulating, allowed;
    };
    // The first case allows the commands; each of the others changes one condition from it, so
    // each condition is shown to block them by itself.
    const Case cases[] = {
        {true, false, false, true},
        {false, false, false, false},
        {true, true, false, false},
        {true, false, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UndoRedoAllowed(c.editingAllowed, c.onlineSync, c.simulating), c.allowed)
            << c.editingAllowed << c.onlineSync << c.simulating;
}

} // namespace
} // namespace qv
