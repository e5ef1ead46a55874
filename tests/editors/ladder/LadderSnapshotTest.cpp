// What undo states copy and what they share: only the rows and networks an
// edit changed are copied when the state is taken, and restoring keeps the
// program's rows that already hold the restored content.
#include "editors/ladder/LadderSnapshot.h"

#include "core/ladder/CLadderProgram.h"
#include "editors/ladder/LadderUndoHistory.h"
#include "support/LadderEditHarness.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace qv {
namespace {

// Networks of one row each, every one compiled with its statements, then the
// trailing row: as after a compile of the whole program.
void BuildCompiledProgram(CLadderProgram& program, int32_t networks) {
    std::vector<std::string> rows;
    for (int32_t n = 0; n < networks; ++n)
        rows.push_back(". X:X" + std::to_string(n) + " - - - (:Y" + std::to_string(n));
    rows.push_back(". . . . . .");
    test::BuildRows(program, rows);
    for (int32_t n = 0; n < networks; ++n)
        program.compiledNetworks.push_back(
            {n, n, 2 * n, 2 * n + 1, 0, 0, {"LD X" + std::to_string(n), "OUT Y" + std::to_string(n)}});
    program.RebuildRowGroups();
}

// The state put into a fresh program holds what the program holds.
std::string StateOf(const LadderSnapshot& snapshot) {
    CLadderProgram scratch{ProgramSfcBlock};
    snapshot.RestoreInto(scratch);
    return test::ProgramState(scratch);
}

// The rows of 'after' that are no row object of 'before'.
size_t CopiedRows(const LadderSnapshot& after, const LadderSnapshot& before) {
    std::set<const CLadderRow*> held;
    for (size_t i = 0; i < before.RowCount(); ++i)
        held.insert(&before.RowAt(i));
    size_t copied = 0;
    for (size_t i = 0; i < after.RowCount(); ++i)
        copied += held.contains(&after.RowAt(i)) ? 0 : 1;
    return copied;
}

std::vector<const CLadderRow*> RowObjects(const CLadderProgram& program) {
    std::vector<const CLadderRow*> objects;
    for (const auto& row : program.rows)
        objects.push_back(row.get());
    return objects;
}

// Each change is seen by a state taken with the record of the program as it
// matched the state before, and only the changed rows are copied.
TEST(LadderSnapshot, SeesEachKindOfChangeAndCopiesOnlyTheChangedRows) {
    struct Case {
        const char* name;
        std::function<void(CLadderProgram&)> change;
        size_t copiedRows; // rows of the new state not shared with the one before
    };
    const Case cases[] = {
        {"contact typed",
         [](CLadderProgram& p) {
             p.cursorRow = 5;
             p.cursorColumn = 1;
             test::ApplyStatement(p, "AND X40");
         },
         1},
        {"row inserted", [](CLadderProgram& p) { p.InsertRow(4); }, 1},
        {"row deleted", [](CLadderProgram& p) { p.DeleteRow(4); }, 0},
        {"cell written directly, its row noted",
         [](CLadderProgram& p) {
             p.rows[6]->cells[1]->text = "M7";
             p.NoteRowsChanged(6, 6);
         },
         1},
        {"link written directly, its row noted",
         [](CLadderProgram& p) {
             p.rows[2]->cells[2]->verticalLink = 1;
             p.NoteRowsChanged(2, 2);
         },
         1},
        // A note wider than the change: the rows it named unchanged stay shared.
        {"rows noted but one changed",
         [](CLadderProgram& p) {
             p.rows[3]->cells[3]->kind = CellInverter;
             p.NoteRowsChanged(0, p.rowCount - 1);
         },
         1},
        {"cells written, all rows noted",
         [](CLadderProgram& p) {
             p.rows[1]->cells[1]->text = "M1";
             p.rows[7]->cells[5]->text = "Y70";
             p.NoteAllRowsChanged();
         },
         2},
        {"program replaced by a copy",
         [](CLadderProgram& p) {
             CLadderProgram other{ProgramSfcBlock};
             BuildCompiledProgram(other, 8);
             other.rows[0]->cells[1]->text = "X50";
             p.CopyFrom(other);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLadderProgram program{ProgramSfcBlock};
        BuildCompiledProgram(program, 8);
        LadderLiveRecord live;
        auto before = LadderSnapshot::Take(program, nullptr, &live);

        c.change(program);
        auto after = LadderSnapshot::Take(program, before.get(), &live);
        EXPECT_EQ(StateOf(*after), test::ProgramState(program));
        EXPECT_EQ(CopiedRows(*after, *before), c.copiedRows);
    }
}

// Undo and redo replace only the rows that differ: the program's other row
// objects stay, and the restored program is exactly the earlier one.
TEST(LadderSnapshot, UndoAndRedoKeepTheProgramsOtherRows) {
    struct Case {
        const char* name;
        std::function<void(CLadderProgram&)> change;
        size_t newRowsOnUndo;
        size_t newRowsOnRedo;
    };
    const Case cases[] = {
        {"cell edited",
         [](CLadderProgram& p) {
             p.rows[3]->cells[2]->kind = CellInverter;
             p.NoteRowsChanged(3, 3);
         },
         1, 1},
        {"row inserted", [](CLadderProgram& p) { p.InsertRow(4); }, 0, 1},
        {"row deleted", [](CLadderProgram& p) { p.DeleteRow(4); }, 1, 0},
    };
    auto newRows = [](const CLadderProgram& program, const std::vector<const CLadderRow*>& before) {
        const std::set<const CLadderRow*> held(before.begin(), before.end());
        size_t count = 0;
        for (const auto& row : program.rows) {
            count += held.contains(row.get()) ? 0 : 1;
            EXPECT_EQ(row->ownerProgram, &program);
        }
        return count;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLadderProgram program{ProgramSfcBlock};
        BuildCompiledProgram(program, 8);
        LadderUndoHistory history;
        history.TakeSnapshot(program);
        const std::string opened = test::ProgramState(program);
        c.change(program);
        history.TakeSnapshot(program);
        const std::string edited = test::ProgramState(program);

        const auto beforeUndo = RowObjects(program);
        ASSERT_TRUE(history.Undo(program));
        EXPECT_EQ(test::ProgramState(program), opened);
        EXPECT_EQ(newRows(program, beforeUndo), c.newRowsOnUndo);

        const auto beforeRedo = RowObjects(program);
        ASSERT_TRUE(history.Redo(program));
        EXPECT_EQ(test::ProgramState(program), edited);
        EXPECT_EQ(newRows(program, beforeRedo), c.newRowsOnRedo);
    }
}

// An edit that takes a network out of the compiled list copies no statement
// list: the other networks' lists are those of the state before.
TEST(LadderSnapshot, CompiledStatementsAreSharedPerNetwork) {
    CLadderProgram program{ProgramSfcBlock};
    BuildCompiledProgram(program, 8);
    LadderUndoHistory history;
    history.TakeSnapshot(program);
    const LadderSnapshot& before = *history.ShownState();
    program.cursorRow = 5;
    program.cursorColumn = 1;
    test::ApplyStatement(program, "AND X40");
    ASSERT_EQ(program.compiledNetworks.size(), 7u) << "the edit no longer uncompiles its network";
    history.TakeSnapshot(program);
    const LadderSnapshot& after = *history.ShownState();
    ASSERT_EQ(after.NetworkCount(), 7u);
    for (size_t i = 0; i < after.NetworkCount(); ++i)
        EXPECT_EQ(&after.StatementsAt(i), &before.StatementsAt(i < 5 ? i : i + 1)) << i;

    const std::string edited = test::ProgramState(program);
    history.Undo(program);
    EXPECT_EQ(program.compiledNetworks.size(), 8u);
    history.Redo(program);
    EXPECT_EQ(test::ProgramState(program), edited);
}

// A compile may rewrite statements and leave every number as it was: the
// state taken next holds the new statements, and undo brings the old back.
TEST(LadderSnapshot, StatementsRewrittenByACompileAreSeen) {
    CLadderProgram program{ProgramSfcBlock};
    BuildCompiledProgram(program, 4);
    LadderUndoHistory history;
    history.TakeSnapshot(program);
    const std::string opened = test::ProgramState(program);

    program.compiledNetworks[2].statementTexts[0] = "LDI X2";
    program.rows[2]->cells[1]->kind = CellClosedContact;
    program.NoteRowsChanged(2, 2);
    program.NoteStatementsChanged();
    history.TakeSnapshot(program);
    EXPECT_EQ(history.ShownState()->StatementsAt(2)[0], "LDI X2");
    EXPECT_EQ(StateOf(*history.ShownState()), test::ProgramState(program));

    history.Undo(program);
    EXPECT_EQ(test::ProgramState(program), opened);
    EXPECT_EQ(program.compiledNetworks[2].statementTexts[0], "LD X2");
}

// A record of another program (or of a program whose rows were all
// replaced) matches no row of this one: nothing is taken for unchanged.
TEST(LadderSnapshot, RecordOfAnotherProgramMatchesNothing) {
    CLadderProgram first{ProgramSfcBlock};
    BuildCompiledProgram(first, 4);
    LadderLiveRecord live;
    auto state = LadderSnapshot::Take(first, nullptr, &live);

    CLadderProgram second{ProgramSfcBlock};
    BuildCompiledProgram(second, 4);
    second.rows[1]->cells[1]->text = "X9";
    EXPECT_FALSE(live.Holds(second, state.get()));
    auto taken = LadderSnapshot::Take(second, state.get(), &live);
    EXPECT_EQ(StateOf(*taken), test::ProgramState(second));

    // The same program read back whole: new row objects, new versions.
    LadderLiveRecord firstLive;
    auto firstState = LadderSnapshot::Take(first, nullptr, &firstLive);
    CLadderProgram copy{ProgramSfcBlock};
    copy.CopyFrom(second);
    first.rows.clear();
    first.CopyRows(copy.rows, first.rows);
    first.rowCount = int32_t(first.rows.size());
    auto reread = LadderSnapshot::Take(first, firstState.get(), &firstLive);
    EXPECT_EQ(StateOf(*reread), test::ProgramState(first));
}

} // namespace
} // namespace qv
