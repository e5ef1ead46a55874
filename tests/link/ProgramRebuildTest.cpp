// Programs read back from the controller, rebuilt in the kind their
// directory record names from the statements the code words decode to.
#include "link/ProgramRebuild.h"
#include "ProgramTransferSupport.h"
#include "compile/CBooleanToFBD.h"
#include "compile/CBooleanToLadder.h"
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/CVorbixLib.h"
#include "core/sfc/CSFCProgram.h"
#include "document/ProgramEntry.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Feeds statement lists to RebuildProgram under a requested kind and checks the kind that comes
// out, the class of the program and, for the rung and the IL fallbacks, its statements. Decoded
// gives each text the step count the library reports, and ProgramRebuildTexts reduces steps to
// texts again, so both sides compare as plain string lists. The fixture's Rebuild hands over the
// ladder and FBD converters; the SFC maker test calls RebuildProgram directly to pass a maker as
// well.
std::vector<TextEntry> Decoded(const std::vector<std::string>& texts) {
    std::vector<TextEntry> steps;
    for (const std::string& text : texts)
        steps.push_back({GetVorbixLib().GetStepCount(text), TextEntryKind::Statement, text, 0});
    return steps;
}

std::vector<std::string> ProgramRebuildTexts(const std::vector<TextEntry>& steps) {
    std::vector<std::string> texts;
    for (const TextEntry& step : steps)
        texts.push_back(step.text);
    return texts;
}

class ProgramRebuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseProgramTransferEnvironment();
        ReplaceVorbixLib(nullptr);
    }
    // Passes no SFC maker, so an SFC request made through here has nothing to build with. One pair
    // of converters serves all calls in a test, so no result may depend on what an earlier rebuild
    // left in them.
    RebuiltProgram Rebuild(std::vector<TextEntry> steps, int32_t kind) {
        return RebuildProgram(std::move(steps), kind, ladderBuilder, fbdConverter);
    }

    ScriptedUiServices ui;
    CBooleanToLadder ladderBuilder;
    CBooleanToFBD fbdConverter;
};

// END belongs to the list: the IL and ladder checks expect all four texts back.
const std::vector<std::string> kProgramRebuildRung = {"LD X000", "AND X001", "OUT Y000", "END"};

TEST_F(ProgramRebuildTest, EachKindIsRebuiltAsItsProgram) {
    RebuiltProgram il = Rebuild(Decoded(kProgramRebuildRung), ProgramKind::IL);
    EXPECT_EQ(il.kind, ProgramKind::IL);
    // The class is checked besides the kind, which is a separate number and could disagree with
    // it.
    ASSERT_NE(dynamic_cast<CBooleanProgram*>(il.program.get()), nullptr);
    EXPECT_EQ(ProgramRebuildTexts(il.program->m_steps), kProgramRebuildRung);

    RebuiltProgram ladder = Rebuild(Decoded(kProgramRebuildRung), ProgramKind::Ladder);
    EXPECT_EQ(ladder.kind, ProgramKind::Ladder);
    auto* rungs = dynamic_cast<CLadderProgram*>(ladder.program.get());
    ASSERT_NE(rungs, nullptr);
    // Compiling comes before m_steps is read, so the comparison shows that the diagram yields the
    // same statements again.
    ASSERT_EQ(rungs->CompileToStatements(), 1);
    EXPECT_EQ(ProgramRebuildTexts(rungs->m_steps), kProgramRebuildRung);

    RebuiltProgram fbd = Rebuild(Decoded(kProgramRebuildRung), ProgramKind::FBD);
    EXPECT_EQ(fbd.kind, ProgramKind::FBD);
    auto* blocks = dynamic_cast<CFBDProgram*>(fbd.program.get());
    ASSERT_NE(blocks, nullptr);
    // As the FBD editor's own conversion of the same statements compiles.
    CFBDProgram direct;
    std::vector<TextEntry> rows = Decoded(kProgramRebuildRung);
    // Both pointers lead to locals of this test while the converter is a fixture member, so it
    // must not convert again once they are gone.
    fbdConverter.m_program = &direct;
    fbdConverter.m_rows = &rows;
    ASSERT_EQ(fbdConverter.Convert(), 1);
    ASSERT_EQ(direct.Compile(), 1);
    ASSERT_EQ(blocks->Compile(), 1);
    // Compared with the direct conversion and not with the rung, so the test does not demand that
    // FBD compiles to the very texts it came from.
    EXPECT_EQ(ProgramRebuildTexts(blocks->m_steps), ProgramRebuildTexts(direct.m_steps));
}

TEST_F(ProgramRebuildTest, StaysILWhenItCannotBeShownInItsKind) {
    struct Case {
        const char* what;
        std::vector<TextEntry> steps;
        int32_t kind;
    };
    // With LD X000, LD X001, OUT Y000, two blocks are started and no statement joins them before
    // the output.
    const Case cases[] = {
        {"SFC without the document's converter", Decoded(kProgramRebuildRung), ProgramKind::SFC},
        {"contact block left open (checker code 20), ladder", Decoded({"LD X000", "LD X001", "OUT Y000"}),
         ProgramKind::Ladder},
        {"contact block left open, FBD", Decoded({"LD X000", "LD X001", "OUT Y000"}), ProgramKind::FBD},
        {"invalid statement (checker code 28)",
         {{1, TextEntryKind::Statement, "LD X000", 0}, {1, TextEntryKind::Statement, "NOSUCH X1", 0}},
         ProgramKind::Ladder},
    };
    for (const Case& c : cases) {
        // Rebuild takes the steps by value, so c.steps is still whole for the comparison below.
        RebuiltProgram rebuilt = Rebuild(c.steps, c.kind);
        EXPECT_EQ(rebuilt.kind, ProgramKind::IL) << c.what;
        ASSERT_NE(dynamic_cast<CBooleanProgram*>(rebuilt.program.get()), nullptr) << c.what;
        // The fallback keeps each statement in its place, even one that is not valid: NOSUCH X1
        // must still come second.
        EXPECT_EQ(ProgramRebuildTexts(rebuilt.program->m_steps), ProgramRebuildTexts(c.steps)) << c.what;
    }
}

// An SFC record becomes the program the SFC maker makes, unless the checker
// finds code 20, 23 or 28 in its statements.
TEST_F(ProgramRebuildTest, SfcRecordsGoThroughTheSfcMakerUnlessTheCheckerRefuses) {
    // Here kind is the expected result; the request is SFC for each case.
    struct Case {
        const char* what;
        std::vector<TextEntry> steps;
        int32_t kind;
    };
    const Case cases[] = {
        {"a rung", Decoded(kProgramRebuildRung), ProgramKind::SFC},
        {"contact block left open (checker code 20)", Decoded({"LD X000", "LD X001", "OUT Y000"}),
         ProgramKind::IL},
        {"invalid statement (checker code 28)",
         {{1, TextEntryKind::Statement, "LD X000", 0}, {1, TextEntryKind::Statement, "NOSUCH X1", 0}},
         ProgramKind::IL},
    };
    for (const Case& c : cases) {
        // Counts the maker's calls: 1 for the rung, 0 for the refused lists, which shows that the
        // checker decides before the maker runs.
        int32_t made = 0;
        RebuiltProgram rebuilt = RebuildProgram(c.steps, ProgramKind::SFC, ladderBuilder, fbdConverter,
                                                [&made](const std::vector<TextEntry>&) {
                                                    ++made;
                                                    return std::make_unique<CSFCProgram>();
                                                });
        EXPECT_EQ(rebuilt.kind, c.kind) << c.what;
        EXPECT_EQ(made, c.kind == ProgramKind::SFC ? 1 : 0) << c.what;
    }
}

TEST_F(ProgramRebuildTest, WideRungsWidenTheLadder) {
    std::vector<TextEntry> steps = Decoded({"LD X000"});
    for (int i = 1; i <= 14; ++i) {
        // Runs from X011 at i = 1 to X024 at i = 14, so with the LD there are 15 contacts in
        // series before the output.
        const std::string text = "AND X0" + std::to_string(10 + i);
        steps.push_back({1, TextEntryKind::Statement, text, 0});
    }
    steps.push_back({1, TextEntryKind::Statement, "OUT Y000", 0});
    RebuiltProgram rebuilt = Rebuild(steps, ProgramKind::Ladder);
    // Must stop the test on failure, because the static_cast below does not check the class.
    ASSERT_EQ(rebuilt.kind, ProgramKind::Ladder);
    auto& ladder = static_cast<CLadderProgram&>(*rebuilt.program);
    // At least one column has to stay free beyond the widest rung.
    EXPECT_GE(ladder.maxColumns, ladder.GetMaxUsedColumns() + 1);
    EXPECT_EQ(ladder.pendingColumns, ladder.maxColumns);
}

} // namespace
} // namespace qv::test
