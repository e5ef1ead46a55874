// The plan of a program write: every program compiled, checked and
// converted, its record built, before anything goes to the controller.
#include "link/ProgramWritePlan.h"
#include "ProgramTransferSupport.h"
#include "TestProjects.h"
#include "core/ladder/LadderCompileHook.h"
#include "document/MessageText.h"
#include "link/ProgramCodeImage.h"
#include "link/TransferExchange.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Runs PrepareProgramWrite on documents in memory and inspects the plan it fills, or the error
// text it leaves, with no controller connected. A result of 1 means that the records and the code
// image are ready; 0 means that the document holds the failure text. Capacity, programs and code
// page have to be set before the call. The fixture's document serves the single-document tests,
// while each failure case gets its own.
const std::vector<std::string> kProgramWritePlanRung = {"LD X000", "AND X001", "OUT Y000"};

class ProgramWritePlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseProgramTransferEnvironment();
        ReplaceVorbixLib(nullptr);
        // Far more than these programs need, so only a case that lowers it reaches the limit.
        doc.programCapacity = 8000;
    }

    int32_t Prepare() { return PrepareProgramWrite(doc, {0, 25, 0}, plan); }
    // The program's name stands between two resource texts, so the message tells which program
    // failed.
    std::string FailureOf(const std::string& name) {
        return ResourceString(61598) + name + ResourceString(61599);
    }

    ScriptedUiServices ui;
    ProjectDocument doc;
    ProgramWritePlan plan;
};

TEST_F(ProgramWritePlanTest, RecordsAndCodeOfEveryProgram) {
    // Set before preparing, because the record stores the name's bytes in this code page.
    doc.textCodePage = CodePage::Gbk936;
    AddTestProgram(doc, ProgramKind::IL, "main", {"LD X000", "OUT Y000", "MOV K10 D0"});
    AddTestProgram(doc, ProgramKind::Ladder, "梯形图", kProgramWritePlanRung, "1234abcd");
    AddTestProgram(doc, ProgramKind::FBD, "fbd", kProgramWritePlanRung);
    doc.ActivateProgram(1);
    ASSERT_EQ(Prepare(), 1) << TransferErrorText(doc);

    ASSERT_EQ(plan.records.size(), 3u);
    EXPECT_TRUE(plan.programPassword);
    const ProgramHeader headers[] = {UnpackProgramHeader(plan.records[0].data()),
                                     UnpackProgramHeader(plan.records[1].data()),
                                     UnpackProgramHeader(plan.records[2].data())};
    EXPECT_EQ(headers[0].kind, ProgramKind::IL);
    EXPECT_EQ(headers[1].kind, ProgramKind::Ladder);
    EXPECT_EQ(headers[2].kind, ProgramKind::FBD);
    EXPECT_EQ(headers[1].name, Gbk("梯形图")) << "the name in the project's code page";
    EXPECT_FALSE(headers[0].active);
    EXPECT_TRUE(headers[1].active);
    EXPECT_EQ(headers[1].password, "1234abcd");
    EXPECT_FALSE(headers[2].hasPassword);

    // The programs' code one after another, then END.
    int32_t offset = 0;
    // offset counts words and the image holds bytes, hence 2 * offset. If the first program had 3
    // words, the second would start at byte 6. Each slice is cut by its header's codeWords, so a
    // wrong count would also misplace the programs after it.
    for (size_t i = 0; i < 3; ++i) {
        std::vector<TextEntry> decoded;
        ASSERT_TRUE(DecodeProgramCode(plan.image.data() + 2 * offset, headers[i].codeWords, decoded));
        EXPECT_EQ(StepTexts(decoded), CompiledTexts(doc.programs[i])) << i;
        offset += headers[i].codeWords;
    }
    // END adds one word after the last program, stored high byte first.
    EXPECT_EQ(plan.codeWords, offset + 1);
    EXPECT_EQ(plan.image[2 * offset], kEndWordHigh);
    EXPECT_EQ(plan.image[2 * offset + 1], kEndWordLow);
}

TEST_F(ProgramWritePlanTest, AnEmptyProgramHasNoCode) {
    AddTestProgram(doc, ProgramKind::IL, "empty", {});
    ASSERT_EQ(Prepare(), 1);
    // The program still gets a record, with a count of 0, and the image consists of the END word
    // alone.
    EXPECT_EQ(UnpackProgramHeader(plan.records[0].data()).codeWords, 0);
    EXPECT_EQ(plan.codeWords, 1);
}

TEST_F(ProgramWritePlanTest, LadderKeepsItsViewAndWidth) {
    auto& ladder =
        static_cast<CLadderProgram&>(AddTestProgram(doc, ProgramKind::Ladder, "lad", kProgramWritePlanRung));
    // Preparing compiles the ladder, and neither the comment flags nor the width may differ
    // afterwards.
    ladder.commentDisplayFlags = {1, 1, 1, 1};
    ladder.maxColumns = 12;
    ASSERT_EQ(Prepare(), 1);
    EXPECT_EQ(ladder.commentDisplayFlags, (std::array<int32_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(ladder.maxColumns, 12);
}

TEST_F(ProgramWritePlanTest, FailuresNameTheirCause) {
    struct Case {
        const char* what;
        std::function<void(ProjectDocument&)> make;
        std::function<std::string()> text;
    };
    // The IL case puts a good program first, so the text must name the failing one and not simply
    // the first. The last case sets the capacity to exactly the sum of both step counts: the
    // statements fit, but END needs one word more, which gives a different text from a program
    // that is itself too large.
    const Case cases[] = {
        {"IL with errors",
         [](ProjectDocument& d) {
             AddTestProgram(d, ProgramKind::IL, "ok", kProgramWritePlanRung);
             auto& il = static_cast<CBooleanProgram&>(
                 AddTestProgram(d, ProgramKind::IL, "bad", kProgramWritePlanRung));
             il.hasErrors = 1;
         },
         [this] { return FailureOf("bad"); }},
        {"statement without code",
         [](ProjectDocument& d) {
             AddTestProgram(d, ProgramKind::IL, "p", {"LD X000"});
             d.programs.back().program->m_steps.push_back({1, TextEntryKind::Statement, "NOSUCH X1", 0});
         },
         [] { return FormatMessageText(62772, "NOSUCH X1"); }},
        {"larger than the capacity",
         [](ProjectDocument& d) {
             d.programCapacity = 4;
             AddTestProgram(d, ProgramKind::IL, "p", {"LD X000", "OUT Y000", "MOV K10 D0"});
         },
         [] { return ResourceString(61590); }},
        {"the capacity filled without END",
         [](ProjectDocument& d) {
             AddTestProgram(d, ProgramKind::IL, "p", {"LD X000", "OUT Y000"});
             d.programCapacity =
                 GetVorbixLib().GetStepCount("LD X000") + GetVorbixLib().GetStepCount("OUT Y000");
         },
         [] { return ResourceString(62773); }},
    };
    for (const Case& c : cases) {
        ProjectDocument d;
        d.programCapacity = 8000;
        // Runs after the default capacity is set, so a case can replace it.
        c.make(d);
        EXPECT_EQ(PrepareProgramWrite(d, {0, 25, 0}, plan), 0) << c.what;
        EXPECT_EQ(TransferErrorText(d), c.text()) << c.what;
    }
}

TEST_F(ProgramWritePlanTest, LadderThatFailsToCompileNamesItsProgram) {
    AddTestProgram(doc, ProgramKind::Ladder, "rungs", kProgramWritePlanRung);
    // Starts from a copy of the current hook, so only the compile function is replaced; its 0
    // reports failure.
    LadderCompileHook failing = CurrentLadderCompileHook();
    failing.compileToStatements = [](CLadderProgram&) { return 0; };
    SetLadderCompileHook(failing);
    const int32_t result = Prepare();
    // Restores the hooks before the checks. SetUp would not do it for a later test, since
    // UseProgramTransferEnvironment installs them only once per process.
    InstallCompileHooks();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(TransferErrorText(doc), FailureOf("rungs"));
}

} // namespace
} // namespace qv::test
