// Undo and redo of the chart view in memory: 17 states per list, the redo
// chain, restores byte for byte, shared bytes of unchanged blocks, and
// states that later block edits leave alone.
#include "editors/sfc/SfcUndoHistory.h"
#include "core/file/CScrambledFile.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/CLadderRow.h"
#include "core/sfc/CSFCProgram.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "support/sfc/SfcTestPrograms.h"
#include "support/sfc/SfcTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

class SfcUndoHistoryTest : public test::SfcTestBase {
protected:
    SfcUndoHistoryTest() : program(nullptr, &converter) {}
    std::string Bytes() {
        CMemFile memory;
        CScrambledFile file(memory);
        EXPECT_TRUE(program.Write(file));
        return memory.Data();
    }
    CSFCChart& Chart() { return *program.GetChart(); }
    CSFCProgram program;
    SfcUndoHistory history;
};

TEST_F(SfcUndoHistoryTest, EighteenEditsGiveSeventeenUndosEachRestoringTheBlock) {
    ASSERT_TRUE(BuildChart(Chart(), "1: I0\n2: T0\n3: |\n"));
    std::vector<std::string> before;
    for (int32_t edit = 0; edit < 18; ++edit) {
        before.push_back(Bytes());
        history.TakeSnapshot(program);
        // Alternate chart edits and edits of a block in place.
        if (edit % 2 == 0)
            ASSERT_EQ(Chart().PlaceElement(1, std::to_string(10 + edit), "c", 4 + 3 * edit, 1), 4) << edit;
        else
            SetBlock(Chart(), 1, 1, {"OUT M" + std::to_string(edit)});
    }
    const std::string last = Bytes();
    EXPECT_EQ(history.UndoCount(), 17u);
    for (int32_t undo = 0; undo < 17; ++undo) {
        ASSERT_TRUE(history.Undo(program));
        EXPECT_EQ(Bytes(), before[size_t(17 - undo)]) << undo;
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo(program));
    EXPECT_EQ(history.RedoCount(), 17u);
    for (int32_t redo = 0; redo < 16; ++redo) {
        ASSERT_TRUE(history.Redo(program));
        EXPECT_EQ(Bytes(), before[size_t(2 + redo)]) << redo;
    }
    ASSERT_TRUE(history.Redo(program));
    EXPECT_EQ(Bytes(), last);
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(SfcUndoHistoryTest, ANewEditEndsTheRedoChain) {
    ASSERT_TRUE(BuildChart(Chart(), "1: I0\n2: T0\n3: |\n"));
    history.TakeSnapshot(program);
    ASSERT_EQ(Chart().PlaceElement(1, "10", "", 4, 1), 4);
    ASSERT_TRUE(history.Undo(program));
    EXPECT_TRUE(history.CanRedo());
    history.TakeSnapshot(program);
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(SfcUndoHistoryTest, BlockEditsAfterASnapshotLeaveTheStoredStateAlone) {
    ASSERT_TRUE(BuildChart(Chart(), "1: I0\n2: T0\n3: |\n4: S10\n"));
    const std::string original = Bytes();
    history.TakeSnapshot(program);
    SetBlock(Chart(), 4, 1, {"OUT Y7"});
    ASSERT_NE(Bytes(), original);
    ASSERT_TRUE(history.Undo(program));
    EXPECT_EQ(Bytes(), original);
    // The block pane's next state is the chart's: the blocks are the chart's.
    EXPECT_NE(Chart().GetLadderBlockAt(4, 1), nullptr);
    EXPECT_EQ(Chart().GetElement(4, 1)->GetText(), "10");
}

TEST_F(SfcUndoHistoryTest, UnchangedBlocksShareTheirBytesAndLiveBlocksAreKept) {
    ASSERT_TRUE(BuildChart(Chart(), "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n"));
    const auto first = history.Capture(program);
    SetBlock(Chart(), 4, 1, {"OUT Y7"});
    const auto second = history.Capture(program);
    ASSERT_EQ(first->elements.size(), second->elements.size());
    size_t shared = 0;
    for (size_t i = 0; i < first->elements.size(); ++i)
        if (first->elements[i].block && first->elements[i].block == second->elements[i].block) ++shared;
    EXPECT_EQ(shared, 3u); // every block but the step's
    // A restore keeps the live objects of the blocks that still match.
    CLadderProgram* kept = Chart().GetLadderBlockAt(1, 1);
    CLadderProgram* changed = Chart().GetLadderBlockAt(4, 1);
    history.Restore(program, *first);
    EXPECT_EQ(Chart().GetLadderBlockAt(1, 1), kept);
    EXPECT_NE(Chart().GetLadderBlockAt(4, 1), changed);
}

// The comments of a chart go through undo and redo with every character, in
// a project of either code page: a step's name of 25 Chinese characters (50
// bytes once written, its relay's comment), a ladder block comment with
// characters the code page lacks, and an IL block comment of 400 Chinese
// characters (800 of its row's 999 bytes once written, more as it is held).
TEST_F(SfcUndoHistoryTest, CommentsComeBackWithEveryCharacter) {
    const CodePage saved = SystemCodePage();
    std::string name;
    for (int i = 0; i < 5; ++i)
        name += "输送带马达";
    std::string longComment;
    for (int i = 0; i < 100; ++i)
        longComment += "輸送馬達";
    const std::string blockComment = "* 反馈 乾燥機 한";
    for (const CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        SCOPED_TRACE(int(cp));
        SetSystemCodePage(cp);
        test::FakeSfcProject project;
        CSFCProgram chartProgram(nullptr, &converter);
        chartProgram.SetOwner(&project);
        SfcUndoHistory steps;
        CSFCChart& chart = *chartProgram.GetChart();
        ASSERT_TRUE(BuildChart(chart, "1: I0\n2: T0\n3: |\n4: S50\n6: IL\n"));
        project.comments["S50"] = name;
        CLadderProgram& action = *chart.GetLadderBlockAt(4, 1);
        // A block comment row of its own, compiled: the compiled list repeats
        // the comment behind its mark.
        auto row = std::make_unique<CLadderRow>(&action);
        row->kind = RowBlockComment;
        row->blockCommentText = blockComment;
        row->rowNumber = int32_t(action.rows.size());
        action.rows.push_back(std::move(row));
        ++action.rowCount;
        CompiledNetwork compiled;
        compiled.firstRow = compiled.lastRow = action.rowCount - 1;
        compiled.statementTexts = {"*" + blockComment.substr(2)};
        action.compiledNetworks.push_back(compiled);
        test::FillILBlock(*chart.GetElement(6, 1)->GetILBlock(), {"*" + longComment, "LD X003", "OUT Y003"});

        // Taken twice unchanged, the states share the blocks with comments.
        const auto first = steps.Capture(chartProgram);
        const auto again = steps.Capture(chartProgram);
        ASSERT_EQ(first->elements.size(), again->elements.size());
        for (size_t i = 0; i < first->elements.size(); ++i)
            if (first->elements[i].block && first->elements[i].block->ladder == 1) {
                EXPECT_EQ(first->elements[i].block, again->elements[i].block) << i;
            }
        EXPECT_EQ(chart.GetLadderBlockAt(4, 1)->rows.back()->blockCommentText, blockComment);
        EXPECT_EQ(chart.GetLadderBlockAt(4, 1)->compiledNetworks.back().statementTexts,
                  compiled.statementTexts);

        // The step and the IL node deleted, then back and forth.
        steps.TakeSnapshot(chartProgram);
        ASSERT_EQ(chart.DeleteElementAt(6, 1), 1);
        steps.TakeSnapshot(chartProgram);
        ASSERT_EQ(chart.DeleteElementAt(4, 1), 1);
        ASSERT_TRUE(steps.Undo(chartProgram));
        ASSERT_TRUE(steps.Undo(chartProgram));
        ASSERT_TRUE(steps.Redo(chartProgram));
        ASSERT_TRUE(steps.Undo(chartProgram));
        ASSERT_NE(chart.GetElement(4, 1), nullptr);
        EXPECT_EQ(chart.GetElement(4, 1)->comment, name);
        EXPECT_EQ(project.comments["S50"], name);
        ASSERT_NE(chart.GetLadderBlockAt(4, 1), nullptr);
        EXPECT_EQ(chart.GetLadderBlockAt(4, 1)->rows.back()->blockCommentText, blockComment);
        EXPECT_EQ(chart.GetLadderBlockAt(4, 1)->compiledNetworks.back().statementTexts,
                  compiled.statementTexts);
        ASSERT_NE(chart.GetElement(6, 1), nullptr);
        ASSERT_NE(chart.GetElement(6, 1)->GetILBlock(), nullptr);
        EXPECT_EQ(chart.GetElement(6, 1)->GetILBlock()->Rows()[0].text, "*" + longComment);
    }
    SetSystemCodePage(saved);
}

} // namespace
} // namespace qv
