// The device comment lines of a compile: a cell's comment follows every
// statement that uses the cell's text as whole words, in every network of
// the program.
#include "LadderCompileTestSupport.h"
#include "support/FakeVorbix.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::Texts;

class NoteLines : public ::testing::Test {
protected:
    // The comment of the cell at (row, cell index).
    void Note(test::LadderCompileRun& run, int32_t row, int32_t cell, const std::string& note) {
        run.program.rows[size_t(row)]->cells[size_t(cell)]->commentText = note;
    }
    test::ScopedFakeVorbix fake;
};

// M1's comment does not follow LD M10, nor D0's follow MOV D00 D1.
TEST_F(NoteLines, FollowOnlyStatementsUsingTheDeviceAsAWholeOperand) {
    test::LadderCompileRun run({". X:M1 - - - (:Y0", ". X:M10 - - - (:Y1", ". X:D0 - B:MOV#3 b:D00 E:D1"});
    Note(run, 0, 1, "motor");
    Note(run, 0, 5, "lamp");
    Note(run, 2, 1, "zero");
    ASSERT_EQ(run.Compile(), 1);
    EXPECT_EQ(run.Lines(), (Texts{"LD M1", ";M1=motor", "OUT Y0", ";Y0=lamp", "LD M10", "OUT Y1", "LD D0",
                                  ";D0=zero", "MOV D00 D1"}));
}

// A comment given in one network follows its device in the others too,
// in networks compiled before as well.
TEST_F(NoteLines, FollowTheDeviceInEveryNetwork) {
    test::LadderCompileRun run({". X:X000 - - - (:Y0", ". X:X1 - - - (:Y1", ". X:X000 - - - (:Y2"});
    Note(run, 2, 1, "start");
    run.program.networkRanges = {{0, 0}, {2, 2}};
    run.program.compiledNetworks = {
        {1, 1, -1, -1, 0, 0, {"LD X1", "OUT Y1", "LD X000", ";X000=old", "OUT Y3"}}};
    ASSERT_EQ(CLadderCompiler(run.program).CompileToStatements(), 1);
    EXPECT_EQ(run.Lines(), (Texts{"LD X000", ";X000=start", "OUT Y0", "LD X1", "OUT Y1", "LD X000",
                                  ";X000=start", "OUT Y3", "LD X000", ";X000=start", "OUT Y2"}));
}

// The first comment of a text wins; a statement using two commented
// devices gets both lines in the order the comments were met.
TEST_F(NoteLines, FirstCommentWinsAndLinesKeepTheirOrder) {
    test::LadderCompileRun run({". X:D1| - B:MOV#3 b:D0 E:D1", ". X:D0 . . . ."});
    Note(run, 0, 1, "first");
    Note(run, 0, 4, "source");
    Note(run, 0, 5, "second");
    Note(run, 1, 1, "other");
    ASSERT_EQ(run.Compile(), 1);
    EXPECT_EQ(run.Lines(),
              (Texts{"LD D1", ";D1=first", "OR D0", ";D0=source", "MOV D0 D1", ";D1=first", ";D0=source"}));
}

// A coil text of several words, and a label with its jumps.
TEST_F(NoteLines, WholeTextsOfSeveralWordsAndLabels) {
    test::LadderCompileRun run({". X:X0 - - - (:T0", "L:P1 X:X1 - - B:CJ#2 E:P1"});
    run.program.rows[0]->cells[5]->text = "T0 K10";
    Note(run, 0, 5, "delay");
    Note(run, 1, 0, "loop");
    ASSERT_EQ(run.Compile(), 1);
    EXPECT_EQ(run.Lines(), (Texts{"LD X0", "OUT T0 K10", ";T0 K10=delay", "P1", ";P1=loop", "LD X1", "CJ P1",
                                  ";P1=loop"}));
}

} // namespace
} // namespace qv
