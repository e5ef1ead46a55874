// The program, chart, row and element classes: step names and numbers, the
// blocks of elements, the settings handed to them, the block list and the
// master chart.
#include "support/sfc/SfcTestPrograms.h"
#include "support/sfc/SfcTestSupport.h"

#include "core/file/CScrambledFile.h"
#include "tests/support/sfc/SfcChartText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ChartFromText;
using test::ChartToText;

// Ten is the column limit a program has before anything sets it. Later tests expect the same value
// after a read and after repeated rebuilds.
TEST(SfcModel, ANewProgramHasNoBlocksAndTenColumns) {
    CSFCProgram program;
    EXPECT_EQ(program.GetMaxColumns(), 10);
    EXPECT_TRUE(program.Blocks().empty());
}

// The digits of the searched name are read as a number and turned back into text, and that text is
// compared with the text stored in the step. Leading zeros therefore vanish from the searched name
// but not from the stored one. The result is a found flag of 1 or 0, not a row.
TEST(SfcModel, FindStepByNameComparesTheNumberText) {
    CSFCChart chart;
    ASSERT_TRUE(ChartFromText(chart, "1: I5\n4: S12\n7: S012\n10: I0\n"));
    const struct {
        const char* name;
        int32_t found;
    } cases[] = {
        {"s12", 1},  // lower case is upper-cased
        {"S5", 1},   // an initial step
        {"S12", 1},  // the step 12, not the step 012
        {"SS1", 0},  // two letters
        {"S", 1},    // no number: initial step 0
        {"S012", 1}, // 012 reads as 12, whose text is "12"
        {"S6", 0},   {"X12", 0}, {"S10", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chart.FindStepByName(c.name), c.found) << c.name;

    // With no step stored as "12", the search for S12 fails: the stored text "012" stays as it is,
    // although both read as the number 12.
    CSFCChart only012;
    ASSERT_TRUE(ChartFromText(only012, "4: S012\n"));
    EXPECT_EQ(only012.FindStepByName("S12"), 0);
}

// Asking for an element in a column that is already taken gives back the same object, changed to
// the new kind. Its ladder or IL block survives when the kind stays the same, and is otherwise
// dropped or replaced to suit the new kind.
TEST(SfcModel, ResetKeepsOrDropsTheAttachedBlock) {
    const struct {
        int32_t from;
        int32_t to;
        bool sameLadder; // the element keeps the ladder block it had
        bool ladder;
        bool il;
    } cases[] = {
        {SfcKind::Step, SfcKind::Step, true, true, false},
        {SfcKind::Step, SfcKind::VerticalLine, false, false, false},
        {SfcKind::Step, SfcKind::Transition, false, true, false},
        {SfcKind::Step, SfcKind::ILBlockNode, false, false, true},
        {SfcKind::Jump, SfcKind::InitialStep, false, true, false},
        {SfcKind::ILBlockNode, SfcKind::LadderBlockNode, false, true, false},
    };
    for (const auto& c : cases) {
        CSFCChart chart;
        CSFCRow& row = *chart.GetOrCreateRow(4);
        // The first call creates the element in column 1; the second call below finds it there and
        // must return the same pointer.
        CSFCElement* element = row.GetOrCreateElement(c.from, 1, SfcFlow::Other);
        const CLadderProgram* before = element->GetLadderBlock();
        if (element->GetILBlock()) element->GetILBlock()->Rows() = test::IlRows({"LD X000"});
        ASSERT_EQ(row.GetOrCreateElement(c.to, 1, SfcFlow::Other), element);
        const std::string label = std::to_string(c.from) + " -> " + std::to_string(c.to);
        EXPECT_EQ(element->GetLadderBlock() != nullptr, c.ladder) << label;
        EXPECT_EQ(element->GetILBlock() != nullptr, c.il) << label;
        // The other cases do not demand a different pointer. A new block may be allocated at the
        // address of one just deleted, so comparing addresses would prove nothing there.
        if (c.sameLadder) {
            EXPECT_EQ(element->GetLadderBlock(), before) << label;
        }
        if (c.il) {
            EXPECT_EQ(element->GetILBlock()->RowCount(), 0) << label;
        }
        // The attachedKind tag has to agree with whichever block pointer is set, None included,
        // because the two are stored separately.
        EXPECT_EQ(element->attachedKind, c.ladder ? SfcAttached::Ladder
                                         : c.il   ? SfcAttached::IL
                                                  : SfcAttached::None)
            << label;
    }
}

// The block type follows from the kind of the element that holds the block: 1 under a transition,
// 2 under a step. A vertical line has no block, so asking for one gives null.
TEST(SfcModel, TransitionBlocksAreConditionsAndStepBlocksActions) {
    CSFCChart chart;
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10\n"));
    EXPECT_EQ(chart.GetLadderBlockAt(2, 1)->sfcBlockType, 1);
    EXPECT_EQ(chart.GetLadderBlockAt(4, 1)->sfcBlockType, 2);
    EXPECT_EQ(chart.GetLadderBlockAt(4, 1)->programKind, ProgramSfcBlock);
    EXPECT_EQ(chart.GetLadderBlockAt(3, 1), nullptr);
}

TEST(SfcModel, ApplyMaxColumnsGivesUsedColumnsPlusOne) {
    CSFCChart chart;
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n4: S10\n"));
    CLadderProgram& action = *chart.GetLadderBlockAt(4, 1);
    action.rows.front()->cells.resize(5); // three used columns
    // The numbers below depend on this count, so the test stops here if the resized row does not
    // give three.
    ASSERT_EQ(action.GetMaxUsedColumns(), 3);
    // The result is the smaller of used columns plus one and the limit: 3 + 1 = 4 is under 10, so
    // 4 is set.
    chart.ApplyMaxColumns(10);
    EXPECT_EQ(action.maxColumns, 4);
    // Now the limit wins: 3 + 1 = 4 is cut to 2, even though the block already uses three columns.
    chart.ApplyMaxColumns(2);
    EXPECT_EQ(action.maxColumns, 2);
}

TEST(SfcModel, MarkJumpTargetsHonoursNumbersBelowTenThousand) {
    CSFCChart chart;
    // J10 marks S10, and the end E0 marks the initial step 0 in the same way as a jump. J-5 and
    // J10000 lie outside the table of numbers and must be passed over without touching it. Nothing
    // names S20, so it stays unmarked.
    ASSERT_TRUE(ChartFromText(chart, "1: I0 S10 S20 S30\n10: J10 E0 J10000 J-5\n"));
    // A step whose number is past the table is never marked, whatever names it.
    chart.GetElement(1, 4)->number = "10000";
    chart.MarkJumpTargets();
    EXPECT_EQ(chart.GetElement(1, 1)->jumpTargetMark, 1);
    EXPECT_EQ(chart.GetElement(1, 2)->jumpTargetMark, 1);
    EXPECT_EQ(chart.GetElement(1, 3)->jumpTargetMark, 0);
    EXPECT_EQ(chart.GetElement(1, 4)->jumpTargetMark, 0);
}

// The marks of the steps of row 1, columns 1 to 4.
std::vector<int32_t> SfcStepMarks(const CSFCChart& chart) {
    std::vector<int32_t> marks;
    // The four columns must be filled, since the element is used without a null check.
    for (int32_t column = 1; column <= 4; ++column)
        marks.push_back(chart.GetElement(1, column)->jumpTargetMark);
    return marks;
}

// Every case starts from a chart whose J10 has marked S10, makes one edit and updates again. An
// edit that failed to register would leave the old marks {0, 1, 0, 0} in place. The expected lists
// give the marks of I0, S10, S20 and S30 in that order.
TEST(SfcModel, JumpTargetMarksFollowEveryChangeOfTheElements) {
    struct Case {
        const char* name;
        // A plain function pointer accepts only lambdas without captures. The void result is also
        // needed by the ASSERT macros, which leave the function with a bare return.
        void (*edit)(CSFCChart&);
        std::vector<int32_t> marks;
    };
    // Old marks have to be cleared as well as new ones set: J10 turned into J20 moves the mark
    // from S10 to S20. Numbers need not be unique either, so when S30 is renumbered to 10, both
    // steps called 10 are marked.
    const Case cases[] = {
        {"jump renumbered", [](CSFCChart& c) { c.GetElement(10, 1)->SetNumber("20"); }, {0, 0, 1, 0}},
        {"step renumbered", [](CSFCChart& c) { c.GetElement(1, 4)->SetNumber("10"); }, {0, 1, 0, 1}},
        {"jump deleted", [](CSFCChart& c) { c.DeleteElementAt(10, 1); }, {0, 0, 0, 0}},
        {"jump deleted from its row", [](CSFCChart& c) { c.FindRow(10)->DeleteElement(1); }, {0, 0, 0, 0}},
        {"jump taken out", [](CSFCChart& c) { c.DetachElement(10, c.GetElement(10, 1)); }, {0, 0, 0, 0}},
        {"row of the jump removed", [](CSFCChart& c) { c.RemoveRow(10); }, {0, 0, 0, 0}},
        {"jump turned into a step",
         [](CSFCChart& c) { c.GetElement(10, 1)->SetType(SfcKind::Step); },
         {0, 0, 0, 0}},
        {"end placed",
         [](CSFCChart& c) { c.PlaceElementRaw(SfcKind::End, 2, "0", "", 10, 2); },
         {1, 1, 0, 0}},
        {"jump put into a row",
         [](CSFCChart& c) {
             // The clone's number may be written directly because the clone is not in the chart
             // yet. It is the insertion that counts as the edit, after which J10 and J30 mark S10
             // and S30.
             auto jump = c.GetElement(10, 1)->Clone();
             jump->number = "30";
             c.FindRow(10)->InsertElementAt(std::move(jump), 3);
         },
         {0, 1, 0, 1}},
        {"chart built again",
         [](CSFCChart& c) {
             // The old rows go first, so that J10 is no longer there to mark S10 beside the new
             // J20. A failed ASSERT here leaves the lambda but not the test.
             c.DeleteAllRows();
             ASSERT_TRUE(ChartFromText(c, "1: I0 S10 S20 S30\n10: J20\n"));
         },
         {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSFCChart chart;
        ASSERT_TRUE(ChartFromText(chart, "1: I0 S10 S20 S30\n10: J10\n"));
        // This first update sets the marks that the edit must then change; without it, stale marks
        // could not show up.
        chart.UpdateJumpTargets();
        ASSERT_EQ(SfcStepMarks(chart), (std::vector<int32_t>{0, 1, 0, 0}));
        c.edit(chart);
        chart.UpdateJumpTargets();
        EXPECT_EQ(SfcStepMarks(chart), c.marks);
    }
}

TEST(SfcModel, JumpTargetsAreMarkedAgainOnlyAfterANotedEdit) {
    CSFCChart chart;
    ASSERT_TRUE(ChartFromText(chart, "1: I0 S10 S20 S30\n10: J10\n"));
    chart.UpdateJumpTargets();
    // A field set directly is not seen until the edit is noted.
    chart.GetElement(10, 1)->number = "30";
    chart.UpdateJumpTargets();
    // The jump already says 30, yet S10 keeps its mark: with no edit noted, the update leaves the
    // earlier result alone.
    EXPECT_EQ(SfcStepMarks(chart), (std::vector<int32_t>{0, 1, 0, 0}));
    // Code that writes such a field without going through a setter has to call this itself, or the
    // marks stay out of date.
    chart.NoteEdit();
    chart.UpdateJumpTargets();
    EXPECT_EQ(SfcStepMarks(chart), (std::vector<int32_t>{0, 0, 0, 1}));
}

TEST(SfcModel, NumbersInUse) {
    // Declared first so that it is destroyed last, after the programs that were given its address.
    test::FakeSfcProject project;
    CSFCProgram program(&project);
    CSFCProgram other(&project);
    // The search reaches other programs through this list, so both have to be in it for S11 to be
    // seen from the first chart.
    project.programs = {&program, &other};
    CSFCChart& chart = *program.GetChart();
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n"));
    ASSERT_TRUE(ChartFromText(*other.GetChart(), "1: I1\n4: S11\n"));
    // The last two arguments are the row and column of the element that is asking, which is left
    // out of the search. T0 asked from row 2 finds only itself; asked from row 5, it finds the one
    // in row 2.
    EXPECT_EQ(chart.IsNumberInUse(SfcKind::Transition, 0, 2, 1), 0); // itself
    EXPECT_EQ(chart.IsNumberInUse(SfcKind::Transition, 0, 5, 1), 1);
    EXPECT_EQ(chart.IsNumberInUse(SfcKind::Step, 10, 4, 1), 0);
    EXPECT_EQ(chart.IsNumberInUse(SfcKind::Step, 11, 4, 1), 1); // in the other program
    // Steps 10 and 11 are taken across the two programs, so 12 is next. The low numbers belong to
    // initial steps, and there 0 and 1 are taken, which gives 2.
    EXPECT_EQ(chart.GetNextFreeNumber(SfcKind::Step), 12);
    EXPECT_EQ(chart.GetNextFreeNumber(SfcKind::InitialStep), 2);
    EXPECT_EQ(chart.GetNextFreeNumber(SfcKind::Transition), 2);
    // A jump names the number of a step and has none of its own to hand out, hence -1.
    EXPECT_EQ(chart.GetNextFreeNumber(SfcKind::Jump), -1);
}

// The chart holds no step S10 at all: the comment is kept by the project under the name, not in an
// element.
TEST(SfcModel, StepCommentsGoThroughTheProject) {
    test::FakeSfcProject project;
    CSFCProgram program(&project);
    CSFCChart& chart = *program.GetChart();
    chart.SetStepComment("S10", "fill");
    chart.SetStepComment("S10", "fill"); // unchanged: not written again
    std::string comment;
    chart.GetStepComment("S10", comment);
    EXPECT_EQ(comment, "fill");
    // Two calls were made but one write arrived, so the chart compares the new text with the
    // stored one before passing it on.
    EXPECT_EQ(project.commentWrites, 1);
}

TEST(SfcModel, CloneCopiesTheActionBlock) {
    CSFCChart chart;
    ASSERT_TRUE(ChartFromText(chart, "4: S10\n"));
    CSFCElement& step = *chart.GetElement(4, 1);
    step.comment = "start";
    ASSERT_TRUE(test::FillLadderBlock(*step.GetLadderBlock(), {"LD X000", "OUT Y000"}));
    std::unique_ptr<CSFCElement> copy = step.Clone();
    EXPECT_EQ(copy->kind, SfcKind::Step);
    EXPECT_EQ(copy->number, "10");
    EXPECT_EQ(copy->comment, "start");
    ASSERT_NE(copy->GetLadderBlock(), nullptr);
    // The block must be a second object with the same content. If it were shared, editing the copy
    // would change the original step too.
    EXPECT_NE(copy->GetLadderBlock(), step.GetLadderBlock());
    EXPECT_EQ(copy->GetLadderBlock()->rowCount, step.GetLadderBlock()->rowCount);
    // A clone belongs to nothing until it is put somewhere, so it must not point back to the owner
    // of the original.
    EXPECT_EQ(copy->owner, nullptr);
}

TEST(SfcModel, ACloneKeepsTheBlockOfEveryKind) {
    CSFCProgram program;
    CSFCChart& chart = *program.GetChart();
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10\n7: J0\n10: LAD\n13: IL\n"));
    ASSERT_TRUE(test::FillLadderBlock(*chart.GetLadderBlockAt(2, 1), {"LD X000", "TRAN"}));
    ASSERT_TRUE(test::FillLadderBlock(*chart.GetLadderBlockAt(10, 1), {"LD X001", "OUT Y001"}));
    test::FillILBlock(*chart.GetElement(13, 1)->GetILBlock(), {"LD X003", "OUT Y003"});
    // The nodes as a read program holds them: their blocks are the list's.
    program.SyncBlocks();
    program.RebuildChart();
    // Fetched again because the rebuild replaces the master chart; the reference taken at the
    // start of the test is not used past that point.
    const CSFCChart& rebuilt = *program.GetChart();
    for (const CSFCRow* row : rebuilt.Rows())
        for (const auto& element : row->Elements()) {
            SCOPED_TRACE(row->number);
            const std::unique_ptr<CSFCElement> copy = element->Clone();
            EXPECT_EQ(copy->kind, element->kind);
            EXPECT_EQ(copy->attachedKind, element->attachedKind);
            const CLadderProgram* ladder = element->GetLadderBlock();
            // Stops the test on a mismatch, so that the checks below can use the copy's block
            // whenever the original has one.
            ASSERT_EQ(copy->GetLadderBlock() != nullptr, ladder != nullptr);
            if (ladder) {
                EXPECT_NE(copy->GetLadderBlock(), ladder);
                EXPECT_EQ(copy->GetLadderBlock()->programKind, ladder->programKind);
                EXPECT_EQ(copy->GetLadderBlock()->sfcBlockType, ladder->sfcBlockType);
                EXPECT_EQ(copy->GetLadderBlock()->maxColumns, ladder->maxColumns);
                EXPECT_EQ(copy->GetLadderBlock()->rowCount, ladder->rowCount);
            }
            const CBooleanProgram* il = element->GetILBlock();
            ASSERT_EQ(copy->GetILBlock() != nullptr, il != nullptr);
            if (il) {
                EXPECT_NE(copy->GetILBlock(), il);
                EXPECT_EQ(test::TextsOf(copy->GetILBlock()->Rows()), test::TextsOf(il->Rows()));
            }
        }
    // The block of a ladder node is a standalone program, unlike the block of a step, and the
    // rebuild must not change that.
    EXPECT_EQ(rebuilt.GetElement(10, 1)->GetLadderBlock()->programKind, ProgramStandalone);
    EXPECT_EQ(rebuilt.GetElement(13, 1)->GetILBlock()->RowCount(), 2);
}

// ---- Block list and master chart ----------------------------------------------

TEST(SfcModel, SyncGivesKeysFromOneAndEmptyNames) {
    CSFCProgram program;
    CSFCChart& chart = *program.GetChart();
    ASSERT_TRUE(ChartFromText(chart, "1: LAD\n4: I0\n5: T0\n6: |\n7: S10\n10: IL\n13: I1\n16: S20\n"));
    chart.SyncBlocksFromChart();
    const auto& blocks = program.Blocks();
    // A ladder or IL node is a block by itself, and the chart rows between two nodes form one
    // block together. Rows 4 to 7 make block 2. Rows 13 and 16 make block 4, so a gap in the row
    // numbers does not split a block.
    ASSERT_EQ(blocks.size(), 4u);
    const int32_t types[] = {SfcBlockType::Ladder, SfcBlockType::Chart, SfcBlockType::IL,
                             SfcBlockType::Chart};
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].key, int32_t(i + 1));
        EXPECT_EQ(blocks[i].type, types[i]);
        EXPECT_EQ(blocks[i].name, "");
        EXPECT_FALSE(blocks[i].owned && blocks[i].type != SfcBlockType::Chart); // the nodes hold them
    }
    EXPECT_EQ(blocks[0].object, chart.GetLadderBlockAt(1, 1));
    // The cast is valid because the type checked above says that this entry holds a chart.
    EXPECT_EQ(static_cast<CSFCChart*>(blocks[1].object)->Rows().size(), 4u);
    // A chart block views the master chart's rows and owns none.
    EXPECT_EQ(static_cast<CSFCChart*>(blocks[1].object)->Rows().front(), chart.FindRow(4));
    EXPECT_FALSE(static_cast<CSFCChart*>(blocks[1].object)->OwnsRow(chart.FindRow(4)));
}

TEST(SfcModel, RebuildPlacesBlocksEveryThreeRows) {
    CSFCProgram program;
    auto ladder = std::make_unique<CLadderProgram>();
    // Kept because the pointer is moved into the program below. The last check uses it to show
    // that the chart holds this very block and not a copy.
    CLadderProgram* ladderBlock = ladder.get();
    program.AddLadderBlock("", std::move(ladder));
    auto seven = std::make_unique<CSFCChart>();
    ASSERT_TRUE(ChartFromText(*seven, "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: J0\n"));
    program.AddChartBlock("", std::move(seven));
    program.AddILBlock("", std::make_unique<CBooleanProgram>());
    // Blocks start at rows 1, 4, 7 and so on, each at the first such row past the end of the one
    // before. The chart block starts at 4, so its rows 1 to 7 become 4 to 10, and the IL block
    // goes to 13.
    program.RebuildChart();
    EXPECT_EQ(ChartToText(*program.GetChart()),
              "1: LAD\n4: I0\n5: T0\n6: |\n7: S10\n8: T1\n9: |\n10: J0\n13: IL\n");
    EXPECT_EQ(program.GetChart()->GetLadderBlockAt(1, 1), ladderBlock);
}

TEST(SfcModel, RebuildKeepsEmptyRowsOfAChartBlock) {
    CSFCProgram program;
    program.AddLadderBlock("", std::make_unique<CLadderProgram>());
    auto gap = std::make_unique<CSFCChart>();
    // Rows 7 to 9 are missing on purpose. The whole block moves down by three, so J0 goes from 10
    // to 13 and the gap is not closed up; the next block then starts at 16.
    ASSERT_TRUE(ChartFromText(*gap, "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n10: J0\n"));
    program.AddChartBlock("", std::move(gap));
    program.AddLadderBlock("", std::make_unique<CLadderProgram>());
    program.RebuildChart();
    EXPECT_EQ(ChartToText(*program.GetChart()),
              "1: LAD\n4: I0\n5: T0\n6: |\n7: S10\n8: T1\n9: |\n13: J0\n16: LAD\n");
}

TEST(SfcModel, RebuildingASynchronisedProgramKeepsEveryBlockOnce) {
    test::FakeSfcProject project;
    CSFCProgram program(&project);
    CSFCChart& chart = *program.GetChart();
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10\n7: LAD\n10: IL\n13: I1\n"));
    CLadderProgram* node = chart.GetLadderBlockAt(7, 1);
    ASSERT_TRUE(test::FillLadderBlock(*node, {"LD X001", "OUT Y001"}));
    const std::string before = ChartToText(chart);
    chart.SyncBlocksFromChart();
    program.RebuildChart(); // the list's blocks come back from the old master chart
    // The second rebuild starts from a chart that was itself rebuilt. A block lost, doubled or
    // shifted by one pass would show in the text or the count below.
    program.RebuildChart();
    EXPECT_EQ(ChartToText(*program.GetChart()), before);
    // The node's block is handed on to the new chart, not copied, so a pointer to it taken before
    // the rebuild is still good.
    EXPECT_EQ(program.GetChart()->GetLadderBlockAt(7, 1), node);
    EXPECT_EQ(program.GetMaxColumns(), 10);
    EXPECT_EQ(program.Blocks().size(), 4u);
}

TEST(SfcModel, EditsAfterASynchronisationNeverReachDeletedBlocks) {
    CSFCProgram program;
    CSFCChart& chart = *program.GetChart();
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: J0\n10: LAD\n13: IL\n"));
    ASSERT_TRUE(test::FillLadderBlock(*chart.GetLadderBlockAt(10, 1), {"LD X005", "OUT Y005"}));
    chart.SyncBlocksFromChart();
    ASSERT_EQ(program.Blocks().size(), 3u);
    // The node and rows the list names go; the list is derived again before
    // it is used.
    ASSERT_EQ(chart.DeleteElementAt(10, 1), 1);
    ASSERT_EQ(chart.DeleteElementAt(7, 1), 1);
    // X005 stood only in the ladder node just deleted. The search goes through the block list, so
    // it must derive the list anew before following a pointer to that node's block.
    SfcSearchRecord search{"X005", 1};
    EXPECT_EQ(program.FindDevice(search), 0);
    EXPECT_EQ(program.Blocks().size(), 2u);
    // A further edit after the list was brought up to date, so that the rebuild has to notice a
    // change by itself too.
    ASSERT_EQ(chart.DeleteElementAt(6, 1), 1);
    program.RebuildChart();
    // The chart block now ends at row 5, and the next start row after that is 7, so the IL node
    // moves up from 13.
    EXPECT_EQ(ChartToText(*program.GetChart()), "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n7: IL\n");
}

TEST(SfcModel, AProgramReadButNotRebuiltWritesWhatWasRead) {
    CSFCProgram source;
    ASSERT_TRUE(ChartFromText(*source.GetChart(), "1: I0\n2: T0\n3: |\n4: J0\n7: LAD\n"));
    const std::string bytes = test::WrittenBytes(source);
    CSFCProgram read;
    CMemFile memory(bytes);
    CScrambledFile file(memory);
    ASSERT_TRUE(read.Read(file));
    // Nothing has yet put the blocks into the master chart, so what is written must come from the
    // blocks as they were read.
    EXPECT_EQ(test::WrittenBytes(read), bytes);
    EXPECT_EQ(read.GetMaxColumns(), 10);
    read.RebuildChart();
    // Rebuilding must not alter the written form either, so a program gives the same bytes whether
    // or not its chart has been built.
    EXPECT_EQ(test::WrittenBytes(read), bytes);
}

TEST(SfcModel, FindDeviceSelectsTheBlockOfTheHit) {
    CSFCProgram program;
    CSFCChart& chart = *program.GetChart();
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10 S11\n7: LAD\n"));
    ASSERT_TRUE(test::FillLadderBlock(*chart.GetLadderBlockAt(4, 2), {"LD X004", "OUT Y004"}));
    ASSERT_TRUE(test::FillLadderBlock(*chart.GetLadderBlockAt(7, 1), {"LD X004", "OUT Y006"}));
    SfcSearchRecord forward{"X004", 1};
    // Both the action of S11 and the ladder node contain X004. Mode 1 searches from the top, so
    // row 4 is hit first and its chart block becomes the selected one.
    ASSERT_EQ(program.FindDevice(forward), 1);
    EXPECT_EQ(forward.row, 4);
    EXPECT_EQ(forward.column, 2);
    EXPECT_EQ(program.currentBlockType, SfcBlockType::Chart);
    SfcSearchRecord instruction{"OUT Y006", 11};
    ASSERT_EQ(program.FindInstruction(instruction), 1);
    // A hit in a ladder node also makes its block the current ladder, not just the current block
    // type.
    EXPECT_EQ(program.currentLadder, chart.GetLadderBlockAt(7, 1));
    SfcSearchRecord none{"X777", 1};
    EXPECT_EQ(program.FindDevice(none), 0);
}

TEST(SfcModel, FindSearchesEachLadderBlockWholeAndGivesTheNodeOfTheHit) {
    CSFCProgram program;
    CSFCChart& chart = *program.GetChart();
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10 S11\n7: LAD\n10: IL\n"));
    ASSERT_TRUE(test::FillLadderBlock(*chart.GetLadderBlockAt(4, 1), {"LD X004", "OUT Y004"}));
    ASSERT_TRUE(test::FillLadderBlock(*chart.GetLadderBlockAt(4, 2), {"LD X004", "OUT Y005"}));
    ASSERT_TRUE(test::FillLadderBlock(*chart.GetLadderBlockAt(7, 1), {"LD X004", "OUT Y006"}));
    test::FillILBlock(*chart.GetElement(10, 1)->GetILBlock(), {"LD X007", "OUT Y007"});
    struct Case {
        const char* text;
        int32_t mode;
        int32_t row, column; // 0: no hit
    };
    // Modes 1 and 11 search forward, 0 and 10 backward; those from 10 up look for a whole
    // instruction. X004 stands in three blocks, so forward gives the first at row 4, column 1, and
    // backward the last at row 7. X007 and Y007 occur only in the IL node, which these searches do
    // not enter.
    const Case cases[] = {
        {"X004", 1, 4, 1},     {"X004", 0, 7, 1},      {"Y005", 0, 4, 2},
        {"Y004", 0, 4, 1},     {"OUT Y006", 11, 7, 1}, {"OUT Y004", 10, 4, 1},
        {"LD X004", 10, 7, 1}, {"X007", 1, 0, 0},      {"OUT Y007", 11, 0, 0},
    };
    // The cases share one program, so a hit in one case leaves its selection behind for the next,
    // and the result must not depend on it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " mode " + std::to_string(c.mode));
        // A block's own cursor elsewhere neither hides a hit nor moves
        // after a miss.
        for (const auto& [row, column] : {std::pair{4, 1}, std::pair{4, 2}, std::pair{7, 1}}) {
            CLadderProgram& block = *chart.GetLadderBlockAt(row, column);
            block.cursorRow = 0;
            block.cursorColumn = 0;
        }
        SfcSearchRecord search{c.text, c.mode};
        const int32_t found = c.mode >= 10 ? program.FindInstruction(search) : program.FindDevice(search);
        EXPECT_EQ(found, c.row ? 1 : 0);
        if (!c.row) {
            EXPECT_EQ(chart.GetLadderBlockAt(4, 1)->cursorRow, 0);
            EXPECT_EQ(chart.GetLadderBlockAt(7, 1)->cursorColumn, 0);
            // After a miss there is no position to compare, so the remaining checks are skipped.
            continue;
        }
        EXPECT_EQ(search.row, c.row);
        EXPECT_EQ(search.column, c.column);
    }
}

TEST(SfcModel, LadderStepNumbersAndCellTexts) {
    CSFCProgram program;
    CSFCChart& chart = *program.GetChart();
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n4: S10\n"));
    CLadderProgram& action = *chart.GetLadderBlockAt(4, 1);
    ASSERT_TRUE(test::FillLadderBlock(action, {"LD X001", "OUT Y001"}));
    // Filled in by hand, as nothing is compiled here: one network that covers ladder row 0 and
    // begins at step 12. Row 0 therefore gives 12, while row 5 lies in no network and gives -1.
    action.compiledNetworks = {{0, 0, 12, 13}};
    EXPECT_EQ(program.GetLadderStepNumber(4, 1, 0), 12);
    EXPECT_EQ(program.GetLadderStepNumber(4, 1, 5), -1); // no network holds the row
    EXPECT_EQ(program.GetLadderStepNumber(7, 1, 0), -1); // no element
    EXPECT_EQ(program.GetLadderElementText(4, 1, 0, 0), "LD X001");
    EXPECT_EQ(program.GetLadderElementText(5, 1, 0, 0), "");
    // These four are both the start of the search and its result. They begin ahead of the first
    // cell, and after a hit they can be passed straight on to GetLadderElementText.
    int32_t row = 0, column = 0, ladderRow = 0, ladderCell = -1;
    ASSERT_EQ(program.FindDeviceFrom("Y001", row, column, ladderRow, ladderCell), 1);
    EXPECT_EQ(program.GetLadderElementText(row, column, ladderRow, ladderCell), "OUT Y001");
    EXPECT_EQ(row, 4);
    // Moves past the hit, so that the next search goes on from there and does not report the same
    // cell again.
    ++ladderCell;
    EXPECT_EQ(program.FindDeviceFrom("Y001", row, column, ladderRow, ladderCell), 0);
}

TEST(SfcModel, SelectBlockByKey) {
    CSFCProgram program;
    ASSERT_TRUE(ChartFromText(*program.GetChart(), "1: I0\n4: LAD\n7: IL\n"));
    program.GetChart()->SyncBlocksFromChart();
    // Keys count from 1 and indexes from 0, so key 2 is the ladder node at index 1.
    program.SelectBlock(2);
    EXPECT_EQ(program.currentBlockType, SfcBlockType::Ladder);
    EXPECT_EQ(program.currentLadder, program.GetChart()->GetLadderBlockAt(4, 1));
    EXPECT_EQ(program.currentBlockIndex, 1);
    // An unknown key must leave the earlier selection alone, whereas GetBlockIndex reports one
    // with -1.
    program.SelectBlock(9); // no such key: unchanged
    EXPECT_EQ(program.currentBlockIndex, 1);
    EXPECT_EQ(program.GetBlockIndex(3), 2);
    EXPECT_EQ(program.GetBlockIndex(4), -1);
}

TEST(SfcModel, CurrentBlocksFollowTheCursor) {
    CSFCProgram program;
    ASSERT_TRUE(ChartFromText(*program.GetChart(), "1: I0\n4: LAD\n7: IL\n"));
    CSFCChart& chart = *program.GetChart();
    chart.cursorRow = 4;
    EXPECT_EQ(program.GetCurrentLadderBlock(), chart.GetLadderBlockAt(4, 1));
    EXPECT_EQ(program.GetCurrentILBlock(), nullptr);
    chart.cursorRow = 7;
    EXPECT_EQ(program.GetCurrentILBlock(), chart.GetElement(7, 1)->GetILBlock());
    // Row 5 lies between the nodes and holds no element. The answer is null, not the block the
    // cursor was on before.
    chart.cursorRow = 5;
    EXPECT_EQ(program.GetCurrentLadderBlock(), nullptr);
}

TEST(SfcModel, CollectDevicesAddsStepRelays) {
    CSFCChart chart;
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S20 S30\n5: T1\n6: |\n7: J40\n"));
    // The leading question mark is dropped when the relay is named, so "?21" is collected as S21.
    chart.GetElement(4, 2)->number = "?21"; // a step read back from the controller
    std::vector<std::string> used, covered;
    chart.CollectDevices(used, covered);
    // Transitions and jumps name no relay of their own.
    EXPECT_EQ(used, (std::vector<std::string>{"S0", "S20", "S21"}));
}

} // namespace
} // namespace qv
