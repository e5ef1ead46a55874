// Inserting and deleting rows and columns at the ladder editor's cursor, and
// when the commands are offered.
#include "editors/ladder/RowColumnCommands.h"

#include "compile/CBooleanToLadder.h"
#include "compile/InstallCompileHooks.h"
#include "editors/ladder/InstructionInput.h"
#include "editors/ladder/LadderRowRelayout.h"
#include "support/FakeVorbix.h"
#include "support/IlCorpus.h"
#include "support/LadderEditHarness.h"
#include "support/LadderInvariants.h"
#include "support/LadderRowText.h"
#include "support/RandomRounds.h"
#include "support/ScriptedUiServices.h"
#include "support/StepTexts.h"

#include "RecordingEditorHost.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::RecordingEditorHost;

const char* const kRowColumnCommandsTrailing = ". . . . . .";

TEST(RowColumnCommands, CommandsChangeTheCursorsRowsAndNetworks) {
    const std::vector<std::string> twoRungs{". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1",
                                            kRowColumnCommandsTrailing};
    const std::vector<std::string> commented{"*note", ". X:X0 - - - (:Y0", kRowColumnCommandsTrailing};
    const struct {
        const char* name;
        std::vector<std::string> rows;
        int32_t row;
        int32_t column;
        int32_t command;
        // Empty: the program stays as it was.
        std::vector<std::string> expected;
        const char* calls;
    } cases[] = {
        // clang-format off
        {"insert row", twoRungs, 1, 2, RowColumnCommand::InsertRow,
         {". X:X0 - - - (:Y0", kRowColumnCommandsTrailing, ". X:X1 - - - (:Y1", kRowColumnCommandsTrailing}, "modified, scroll, snapshot, redraw"},
        {"insert row on a comment row goes above the comment", commented, 0, -2, RowColumnCommand::InsertRowPopup,
         {kRowColumnCommandsTrailing, "*note", ". X:X0 - - - (:Y0", kRowColumnCommandsTrailing}, "modified, scroll, snapshot, redraw"},
        {"delete row", twoRungs, 0, 1, RowColumnCommand::DeleteRow,
         {". X:X1 - - - (:Y1", kRowColumnCommandsTrailing}, "scroll, redraw, snapshot, modified"},
        {"delete the last row is refused", twoRungs, 2, 1, RowColumnCommand::DeleteRowPopup, {}, "error 31"},
        {"delete the only network's rows compiles anew", {". X:X0 - - - (:Y0", kRowColumnCommandsTrailing}, 0, 0,
         RowColumnCommand::DeleteRow, {kRowColumnCommandsTrailing}, "compile, scroll, redraw, snapshot, modified"},
        {"delete a block comment row", commented, 0, -2, RowColumnCommand::DeleteRow,
         {". X:X0 - - - (:Y0", kRowColumnCommandsTrailing}, "scroll, redraw, snapshot, modified"},
        {"insert column at column 0 before a connector is refused",
         {". X:X0 - - - >:000", ". >:000 - - - (:Y0", kRowColumnCommandsTrailing}, 1, 0, RowColumnCommand::InsertColumn, {},
         "error 31"},
        {"delete column", {". X:X0 X:X2 - - (:Y0", kRowColumnCommandsTrailing}, 0, 1, RowColumnCommand::DeleteColumnPopup,
         {". X:X0 - - (:Y0", kRowColumnCommandsTrailing}, "scroll, redraw, modified, snapshot"},
        {"delete column through a comparison is refused",
         {". X:X0| =:=#3 c:D0 C:K1 (:Y0", ". X:X1 - - - (:Y1", kRowColumnCommandsTrailing}, 1, 2, RowColumnCommand::DeleteColumn,
         {}, ""},
        {"delete column on a start connector is refused",
         {". X:X0 - - - >:000", ". >:000 - - - (:Y0", kRowColumnCommandsTrailing}, 1, 0, RowColumnCommand::DeleteColumn, {},
         "error 31"},
        {"delete column on an end connector is refused",
         {". X:X0 - - - >:000", ". >:000 - - - (:Y0", kRowColumnCommandsTrailing}, 0, 4, RowColumnCommand::DeleteColumn, {},
         "error 31"},
        {"delete column on the last row is refused", twoRungs, 2, 1, RowColumnCommand::DeleteColumn, {},
         "error 31"},
        {"insert column in the label column is refused",
         {"L:P0 X:X0 X:X1 - - (:Y0", kRowColumnCommandsTrailing}, 0, -1, RowColumnCommand::InsertColumn, {}, "error 33"},
        {"delete column in the label column is refused",
         {". X:X0 X:X1 - - (:Y0", kRowColumnCommandsTrailing}, 0, -1, RowColumnCommand::DeleteColumnPopup, {}, "error 33"},
        {"delete column on a comment row is refused", commented, 0, -2, RowColumnCommand::DeleteColumn, {},
         "error 31"},
        // clang-format on
    };
    test::ScriptedUiServices ui;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingEditorHost host(ProgramSfcBlock);
        test::BuildEditableProgram(host.program, c.rows);
        host.program.cursorRow = c.row;
        host.program.cursorColumn = c.column;
        host.program.cursorRowKind = host.program.rows[size_t(c.row)]->kind;
        const std::string before = test::ProgramState(host.program);
        EXPECT_TRUE(RunRowColumnCommand(host, c.command));
        if (c.expected.empty())
            EXPECT_EQ(test::ProgramState(host.program), before) << "the program changed";
        else
            EXPECT_EQ(test::DescribeRows(host.program), c.expected);
        EXPECT_EQ(host.Calls(), c.calls);
        EXPECT_GE(host.program.cursorRow, 0);
        EXPECT_LT(host.program.cursorRow, host.program.rowCount);
        EXPECT_LADDER_CONSISTENT(host.program);
    }
}

TEST(RowColumnCommands, InsertColumnWidensTheWholeNetwork) {
    RecordingEditorHost host(ProgramSfcBlock);
    test::BuildEditableProgram(host.program,
                               {". X:X0| - - - (:Y0", ". X:X1 - - - (:Y1", kRowColumnCommandsTrailing});
    host.program.cursorRow = 1;
    host.program.cursorColumn = 1;
    test::ScriptedUiServices ui;
    InsertColumnAtCursor(host);
    for (int32_t r = 0; r < 2; ++r)
        EXPECT_EQ(host.program.rows[size_t(r)]->CellCount(), 7) << r;
    EXPECT_EQ(host.Calls(), "relayout 1 0, modified, scroll, snapshot, redraw");
    EXPECT_LADDER_CONSISTENT(host.program);
}

// A host that folds a network grown too wide as the view does.
class FoldingEditorHost : public RecordingEditorHost {
public:
    explicit FoldingEditorHost(LadderProgramKind kind = ProgramSfcBlock) : RecordingEditorHost(kind) {}
    void RelayoutRow(int32_t row, int32_t outputFlag) override {
        RecordingEditorHost::RelayoutRow(row, outputFlag);
        qv::RelayoutRow(program, row, outputFlag != 0);
    }
};

// Insert column in the continued row of a wrapped rung (a branch hanging
// from it, or a further continuation after it): the fold the editor makes
// joins back, and the rung compiles to what it compiled to before (the new
// column holds a line).
TEST(RowColumnCommands, InsertColumnInAContinuedRowCompilesBack) {
    InstallCompileHooks();
    test::ScopedFakeVorbix fake;
    test::ScriptedUiServices ui;
    const struct {
        const char* name;
        std::vector<std::string> rows;
        test::Texts statements;
    } cases[] = {
        {"a branch on an output",
         {". X:X0 X:X1 X:X2 X:X3 >:000", ". >:000 X:X4 X:X5| - (:Y0", ". . . . X:X6 (:Y1"},
         {"LD X0", "AND X1", "AND X2", "AND X3", "AND X4", "AND X5", "OUT Y0", "AND X6", "OUT Y1"}},
        {"a rung wrapped twice",
         {". X:X0 - - - >:000", ". >:000 - - - >:001", ". >:001 - - - (:Y0"},
         {"LD X0", "OUT Y0"}},
        {"a parallel contact",
         {". X:X0 X:X1 X:X2 X:X3 >:000", ". >:000 X:X4| X:X5| X:X6 (:Y0", ". . . X:X7 . ."},
         {"LD X0", "AND X1", "AND X2", "AND X3", "AND X4", "LD X5", "OR X7", "ANB", "AND X6", "OUT Y0"}},
    };
    for (const auto& c : cases) {
        for (int32_t column = 1; column <= 3; ++column) {
            SCOPED_TRACE(std::string(c.name) + " at column " + std::to_string(column));
            FoldingEditorHost host;
            std::vector<std::string> rows = c.rows;
            rows.push_back(kRowColumnCommandsTrailing);
            test::BuildEditableProgram(host.program, rows);
            {
                CLadderProgram unchanged;
                unchanged.CopyFrom(host.program);
                ASSERT_EQ(unchanged.Compile(), 1);
                ASSERT_EQ(test::TextsOf(unchanged.m_steps), c.statements);
            }
            host.program.cursorRow = 1;
            host.program.cursorColumn = column;
            InsertColumnAtCursor(host);
            ASSERT_GT(host.program.rowCount, int32_t(rows.size())) << "the rung was not folded";
            // The cursor stays on the line the insertion made.
            const CLadderRow* cursorRow = host.program.GetRow(host.program.cursorRow);
            ASSERT_NE(cursorRow, nullptr);
            const CLadderCell* cursorCell = cursorRow->GetCellAt(host.program.cursorColumn);
            ASSERT_NE(cursorCell, nullptr);
            EXPECT_EQ(cursorCell->kind, CellHorizontalLine);
            EXPECT_LADDER_CONSISTENT(host.program);
            ASSERT_EQ(host.program.Compile(), 1)
                << host.program.compileErrorCode << " at " << host.program.compileErrorRow << ", "
                << host.program.compileErrorColumn;
            EXPECT_EQ(test::TextsOf(host.program.m_steps), c.statements);
        }
    }
}

// The texts one a line, for a failure message.
std::string LinesOfProbe(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// The corpus case drawn as the ladder editor shows it at the given column
// count, every drawn network stored as edited so that the compile reads its
// cells; a network the ladder cannot draw keeps its statements.
void DrawCorpusCaseForColumns(CLadderProgram& program, const test::IlCorpusCase& c, int32_t columns) {
    std::vector<TextEntry> rows = test::IlRows(c.lines);
    CBooleanToLadder converter;
    converter.statements = &rows;
    converter.program = &program;
    ASSERT_EQ(converter.Convert(), 1);
    program.maxColumns = columns;
    program.LayoutNetworks();
    program.RebuildRowGroups();
    std::vector<CompiledNetwork> kept;
    for (CompiledNetwork& network : program.compiledNetworks) {
        if (network.compileWordB)
            kept.push_back(std::move(network));
        else
            program.networkRanges.push_back(network.Range());
    }
    program.compiledNetworks = std::move(kept);
}

// Runs a column command at every cell of every drawing of the corpus, at
// every column count from the smallest up to one past a program's own: the
// command either is refused and changes nothing, or its fold is a sound
// model that compiles back to the statements the drawing compiled to,
// wherever keepsStatements says the edit leaves them as they are.
using ColumnCommandOfProbe = void (*)(LadderEditorHost&);
using KeepsStatementsOfProbe = bool (*)(const CLadderProgram& drawn, int32_t row, int32_t column);

void ProbeColumnCommandOverCorpus(ColumnCommandOfProbe command, KeepsStatementsOfProbe keepsStatements) {
    InstallCompileHooks();
    test::ScopedFakeVorbix fake;
    test::ScriptedUiServices ui;
    // Every case in the optimised build; a sample of them under the sanitizers.
    const uint32_t everyNth = test::RandomRounds(1, 7);
    const std::vector<test::IlCorpusCase>& corpus = test::IlCorpus();
    int32_t failures = 0;
    int32_t kept = 0;
    for (size_t index = 0; index < corpus.size(); index += everyNth) {
        const test::IlCorpusCase& c = corpus[index];
        for (int32_t columns = 5; columns <= 11; ++columns) {
            CLadderProgram drawn;
            DrawCorpusCaseForColumns(drawn, c, columns);
            CLadderProgram unedited;
            unedited.CopyFrom(drawn);
            ASSERT_EQ(unedited.Compile(), 1) << c.name << " at " << columns;
            const test::Texts expected = test::TextsOf(unedited.m_steps);
            ASSERT_EQ(expected, c.ExpectedBack()) << c.name << " at " << columns;
            for (int32_t r = 0; r + 1 < drawn.rowCount && failures < 10; ++r) {
                const CLadderRow& row = *drawn.rows[size_t(r)];
                if (!row.IsNormal()) continue;
                for (int32_t column = -1; column <= row.CellCount() - 2 && failures < 10; ++column) {
                    SCOPED_TRACE(c.name + " at " + std::to_string(columns) + " columns, row " +
                                 std::to_string(r) + " column " + std::to_string(column) + "\n" +
                                 LinesOfProbe(test::DescribeRows(drawn)));
                    const bool keeps = keepsStatements(drawn, r, column);
                    FoldingEditorHost host(ProgramStandalone);
                    host.program.CopyFrom(drawn);
                    host.program.cursorRow = r;
                    host.program.cursorColumn = column;
                    host.program.cursorRowKind = row.kind;
                    const std::string before = test::ProgramState(host.program);
                    command(host);
                    if (!host.Called("modified")) {
                        EXPECT_EQ(test::ProgramState(host.program), before)
                            << "a refused edit changed the program";
                        continue;
                    }
                    const bool consistent = test::CheckLadderInvariants(host.program).empty();
                    if (consistent && !keeps) continue;
                    const bool compiled = host.program.Compile() == 1;
                    if (consistent && compiled && test::TextsOf(host.program.m_steps) == expected) {
                        ++kept;
                        continue;
                    }
                    ++failures;
                    ADD_FAILURE() << (consistent ? "" : "inconsistent model; ")
                                  << (compiled ? "compiles to\n" +
                                                     LinesOfProbe(test::TextsOf(host.program.m_steps))
                                               : "does not compile")
                                  << "\nfolded to\n"
                                  << LinesOfProbe(test::DescribeRows(host.program));
                }
            }
        }
    }
    EXPECT_GT(kept, 0) << "no edit of the probe kept the statements";
}

// The new column holds a line or nothing: the statements stay.
bool InsertedColumnKeepsStatements(const CLadderProgram&, int32_t, int32_t) {
    return true;
}

// A column goes without changing the circuit when, in the joined network
// (where the column crosses every row it reaches), it holds a line in every
// row of the cursor's linked rows and no link leaves it to the right.
bool DeletedColumnKeepsStatements(const CLadderProgram& drawn, int32_t row, int32_t column) {
    const CLadderCell* cell = drawn.rows[size_t(row)]->GetCellAt(column);
    if (cell == nullptr || cell->kind == CellConnector) return false;
    CLadderProgram joined;
    joined.CopyFrom(drawn);
    JoinFoldedNetwork(joined, row, column);
    int32_t start = row, end = row;
    joined.FindNetworkStartRow(0, start, end);
    for (int32_t r = start; r <= end; ++r) {
        const CLadderRow& member = *joined.rows[size_t(r)];
        if (!member.IsNormal()) continue;
        const CLadderCell* line = member.GetCellAt(column);
        const CLadderCell* right = member.CellAtIndex(column + 2);
        if (line == nullptr || line->kind != CellHorizontalLine ||
            (right != nullptr && right->verticalLink != 0))
            return false;
    }
    return true;
}

TEST(RowColumnCommands, InsertColumnAnywhereInTheCorpusCompilesBack) {
    ProbeColumnCommandOverCorpus(&InsertColumnAtCursor, &InsertedColumnKeepsStatements);
}

TEST(RowColumnCommands, DeleteColumnAnywhereInTheCorpusCompilesBack) {
    ProbeColumnCommandOverCorpus(&DeleteColumnAtCursor, &DeletedColumnKeepsStatements);
}

// An element of a drawing by what it shows: its kind and text and the text
// of the cell after it, the same in every layout of the drawing.
std::string ElementKeyOfProbe(const CLadderRow& row, int32_t column) {
    const CLadderCell* cell = row.GetCellAt(column);
    const CLadderCell* next = row.GetCellAt(column + 1);
    return std::to_string(int32_t(cell->kind)) + ":" + cell->text + "|" + (next ? next->text : std::string());
}

// Where the element with the key stands; false unless exactly once.
bool FindElementOfProbe(const CLadderProgram& program, const std::string& key, int32_t& row,
                        int32_t& column) {
    int32_t found = 0;
    for (const auto& candidate : program.rows) {
        if (!candidate->IsNormal()) continue;
        for (int32_t c = 0; c + 2 < candidate->CellCount(); ++c) {
            if (ElementKeyOfProbe(*candidate, c) != key) continue;
            row = candidate->rowNumber;
            column = c;
            ++found;
        }
    }
    return found == 1;
}

// Types a contact in insert mode onto the element at (row, column): it opens
// a column for itself. The statements the program compiles to, or nothing
// when the contact was not placed or the program does not compile.
test::Texts InsertModeContactOfProbe(const CLadderProgram& drawn, int32_t row, int32_t column) {
    FoldingEditorHost host(ProgramStandalone);
    host.program.CopyFrom(drawn);
    host.program.cursorRow = row;
    host.program.cursorColumn = column;
    host.program.cursorRowKind = RowNormal;
    EntryDialogResult entered;
    entered.statementClass = int32_t(CellOpenContact);
    entered.tokens = {"AND", "X777"};
    entered.operandCount = 1;
    entered.resultOperand = "X777";
    InstructionInput input(host);
    if (input.Place(*host.program.rows[size_t(row)], entered, 1) != 1) return {};
    EXPECT_EQ(test::CheckLadderInvariants(host.program), "");
    if (host.program.Compile() != 1) return {};
    return test::TextsOf(host.program.m_steps);
}

// The instruction input opens a column the same way as the insert column
// command: a contact typed in insert mode onto a contact or comparison of a
// folded drawing compiles to what the same edit gives in the drawing laid
// out wide enough to need no fold.
TEST(RowColumnCommands, InsertModeContactInAFoldedNetworkCompilesAsUnfolded) {
    InstallCompileHooks();
    test::ScopedFakeVorbix fake;
    test::ScriptedUiServices ui;
    const uint32_t everyNth = test::RandomRounds(1, 7);
    const std::vector<test::IlCorpusCase>& corpus = test::IlCorpus();
    int32_t compared = 0;
    for (size_t index = 0; index < corpus.size(); index += everyNth) {
        const test::IlCorpusCase& c = corpus[index];
        if (!c.drawable) continue;
        CLadderProgram wide;
        DrawCorpusCaseForColumns(wide, c, 100);
        for (int32_t r = 0; r + 1 < wide.rowCount; ++r) {
            const CLadderRow& row = *wide.rows[size_t(r)];
            if (!row.IsNormal()) continue;
            for (int32_t column = 0; column + 2 < row.CellCount(); ++column) {
                const LadderCellKind kind = row.GetCellAt(column)->kind;
                const bool contact = kind >= CellOpenContact && kind <= CellFallingContact;
                if (!contact && kind != CellCompareHead) continue;
                const std::string key = ElementKeyOfProbe(row, column);
                int32_t wideRow = 0, wideColumn = 0;
                if (!FindElementOfProbe(wide, key, wideRow, wideColumn)) continue;
                const test::Texts expected = InsertModeContactOfProbe(wide, r, column);
                if (expected.empty()) continue;
                for (int32_t columns = 5; columns <= 10; ++columns) {
                    SCOPED_TRACE(c.name + " at " + std::to_string(columns) + " columns, onto " + key);
                    CLadderProgram folded;
                    DrawCorpusCaseForColumns(folded, c, columns);
                    int32_t foldedRow = 0, foldedColumn = 0;
                    if (!FindElementOfProbe(folded, key, foldedRow, foldedColumn)) continue;
                    EXPECT_EQ(InsertModeContactOfProbe(folded, foldedRow, foldedColumn), expected)
                        << LinesOfProbe(test::DescribeRows(folded));
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 0);
}

TEST(RowColumnCommands, Enabling) {
    const struct {
        const char* name;
        bool editing, simulating, sync, document;
        int32_t command;
        CommandEnabling enabling;
    } cases[] = {
        {"insert row while editing", true, false, false, true, RowColumnCommand::InsertRow, {true, true}},
        {"insert column locked", false, false, false, true, RowColumnCommand::InsertColumn, {true, false}},
        {"delete column simulating", true, true, false, true, RowColumnCommand::DeleteColumn, {true, false}},
        {"delete row in online update", true, false, true, true, RowColumnCommand::DeleteRow, {true, false}},
        {"delete row without a document keeps its state",
         true,
         false,
         false,
         false,
         RowColumnCommand::DeleteRow,
         {false, false}},
        {"delete row simulating without a document",
         true,
         true,
         false,
         false,
         RowColumnCommand::DeleteRow,
         {true, false}},
        {"popup delete row asks only for editing",
         true,
         true,
         true,
         false,
         RowColumnCommand::DeleteRowPopup,
         {true, true}},
    };
    for (const auto& c : cases) {
        RecordingEditorHost host;
        host.editingAllowed = c.editing;
        host.simulating = c.simulating;
        host.onlineSync = c.sync;
        const CommandEnabling e = RowColumnCommandEnabling(host, c.command, c.document);
        EXPECT_EQ(e.known, c.enabling.known) << c.name;
        EXPECT_EQ(e.enabled, c.enabling.enabled) << c.name;
    }
}

} // namespace
} // namespace qv
