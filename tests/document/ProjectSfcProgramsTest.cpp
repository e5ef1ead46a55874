// SFC programs in the project's commands: an IL program shown as SFC, the
// compile of the active program and compile-all, which stays silent.
#include "ProjectTestSupport.h"

#include "compile/InstallCompileHooks.h"
#include "core/sfc/CSFCProgram.h"
#include "document/ProjectCommandHost.h"
#include "support/LadderRowText.h"
#include "support/StepTexts.h"

namespace qv {
namespace {

using namespace test;

struct SfcFailureHost : ProjectCommandHost {
    void ShowFailedProgram(int32_t index, int32_t kind, int32_t row) override {
        failed.push_back({index, kind, row});
    }
    std::vector<std::array<int32_t, 3>> failed;
};

class ProjectSfcPrograms : public ProjectTest {
protected:
    void SetUp() override { InstallCompileHooks(); }
    std::unique_ptr<ProjectDocument> doc = NewDocument();
    SfcFailureHost host;
};

const std::vector<std::string> kSfcProgramLines = {
    "LD X000", "OUT Y000", "STL S0", "LD X001", "SET S20", "STL S20", "OUT Y001", "LD X002", "OUT S0", "RET",
};

std::vector<std::string> TextsOf(const std::vector<TextEntry>& rows) {
    std::vector<std::string> texts;
    for (const TextEntry& row : rows)
        texts.push_back(row.text);
    return texts;
}

TEST_F(ProjectSfcPrograms, AnILProgramBecomesAnSfcProgramThatCompilesToItsStatements) {
    auto il = MakeIL(kSfcProgramLines);
    // A device comment line of the IL program is left out.
    il->m_steps.insert(il->m_steps.begin() + 1, TextEntry{0, 2, ";X000=start", 0});
    AddEntry(*doc, ProgramKind::IL, std::move(il), "main");
    doc->ActivateProgram(0);

    ASSERT_EQ(doc->ConvertToSFC(), 1);
    const ProgramEntry& entry = doc->programs[0];
    EXPECT_EQ(entry.kind, ProgramKind::SFC);
    EXPECT_EQ(entry.name, "main");
    auto* sfc = dynamic_cast<CSFCProgram*>(entry.program.get());
    ASSERT_NE(sfc, nullptr);
    EXPECT_EQ(doc->activeSfc, sfc);
    EXPECT_EQ(sfc->Blocks().size(), 2u);

    ASSERT_EQ(doc->CompileActiveProgram(), 1);
    EXPECT_EQ(TextsOf(sfc->m_steps), kSfcProgramLines);
    EXPECT_EQ(doc->ConvertToSFC(), 0) << "only an IL program converts";
}

// A block that does not compile shows 61597 when the program is compiled
// alone; compile-all shows nothing and reports the failed program.
TEST_F(ProjectSfcPrograms, ABlockThatDoesNotCompileIsReportedOnlyOutsideCompileAll) {
    AddEntry(*doc, ProgramKind::IL, MakeIL(kSfcProgramLines), "main");
    doc->ActivateProgram(0);
    ASSERT_EQ(doc->ConvertToSFC(), 1);
    auto& sfc = static_cast<CSFCProgram&>(*doc->programs[0].program);
    ASSERT_EQ(sfc.Blocks()[0].type, SfcBlockType::Ladder);
    auto& ladder = static_cast<CLadderProgram&>(*sfc.Blocks()[0].object);
    BuildRows(ladder, {". X:X0 - - - . . . . . .", ". . . . . . . . . . ."});
    ladder.maxColumns = 10;
    ladder.networkRanges.push_back({0, 0});
    doc->programCapacity = 24000;

    EXPECT_EQ(doc->CompileActiveProgram(), 0);
    EXPECT_EQ(ui.shown, std::vector<std::string>{PlaceholderText(61597)});

    ui.shown.clear();
    EXPECT_EQ(doc->CompileAll(host), 0);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(host.failed, (std::vector<std::array<int32_t, 3>>{{0, ProgramKind::SFC, -1}}));
}

// The controller runs the programs as one list in project order and ends
// its scan at the first END: the error check warns of the programs with
// statements after it (an SFC chart after a main program that ends with
// END), naming them, and still answers as before; it refuses nothing.
TEST_F(ProjectSfcPrograms, TheErrorCheckNamesTheProgramsThatStandAfterAnEnd) {
    SetResourceStringProvider([](int32_t id) {
        if (id == 65040) return std::string("after END: %s");
        if (id == 64415) return std::string("<%s>");
        if (id == 65041) return std::string("+");
        return PlaceholderText(id);
    });
    const std::vector<std::string> mainLines{"LD X010", "OUT Y010", "END"};
    struct Program {
        const char* name;
        std::vector<std::string> lines; // none: an empty program
        bool sfc;
    };
    struct Case {
        const char* what;
        std::vector<Program> programs;
        std::string warning; // empty: none
    } cases[] = {
        {"an SFC chart after the main program's END",
         {{"main", mainLines, false}, {"Traffic", kSfcProgramLines, true}},
         "after END: <Traffic>"},
        {"the chart first", {{"Traffic", kSfcProgramLines, true}, {"main", mainLines, false}}, ""},
        {"two programs after it, an empty one between",
         {{"main", mainLines, false},
          {"Traffic", kSfcProgramLines, true},
          {"empty", {}, false},
          {"lamp", {"LD X003", "OUT Y003"}, false}},
         "after END: <Traffic>+<lamp>"},
        {"no END", {{"main", {"LD X010", "OUT Y010"}, false}, {"lamp", {"LD X003", "OUT Y003"}, false}}, ""},
    };
    for (const Case& c : cases) {
        doc = NewDocument();
        doc->programCapacity = 24000;
        for (const Program& p : c.programs) {
            AddEntry(*doc, ProgramKind::IL, MakeIL(p.lines), p.name);
            if (!p.sfc) continue;
            doc->ActivateProgram(int32_t(doc->programs.size()) - 1);
            ASSERT_EQ(doc->ConvertToSFC(), 1) << c.what;
        }
        ui.shown.clear();
        ui.flags.clear();
        doc->ErrorCheck(host);
        ASSERT_FALSE(ui.shown.empty()) << c.what;
        // The check's own answer comes last, after the warning.
        EXPECT_EQ(ui.shown.back(), PlaceholderText(61596)) << c.what;
        if (c.warning.empty()) {
            EXPECT_EQ(ui.shown.size(), 1u) << c.what;
        } else {
            EXPECT_EQ(ui.shown, (std::vector<std::string>{c.warning, PlaceholderText(61596)})) << c.what;
            EXPECT_EQ(ui.flags.front(), MsgBox::Ok | MsgBox::IconWarning) << c.what;
        }
    }
}

// The compile of the program shown warns as the error check does when that
// program stands after an END, and says nothing of it for another program.
TEST_F(ProjectSfcPrograms, TheCompileOfAProgramAfterAnEndSaysItNeverRuns) {
    SetResourceStringProvider([](int32_t id) {
        if (id == 65040) return std::string("after END: %s");
        if (id == 64415) return std::string("<%s>");
        return PlaceholderText(id);
    });
    AddEntry(*doc, ProgramKind::IL, MakeIL({"LD X010", "OUT Y010", "END"}), "main");
    AddEntry(*doc, ProgramKind::IL, MakeIL(kSfcProgramLines), "Traffic");
    doc->ActivateProgram(1);
    ASSERT_EQ(doc->ConvertToSFC(), 1);
    ASSERT_EQ(doc->CompileActiveProgram(), 1);
    EXPECT_EQ(doc->ProgramsAfterEnd(), std::vector<int32_t>{1});
    struct Case {
        int32_t active;
        std::vector<std::string> shown;
    } cases[] = {{1, {"after END: <Traffic>"}}, {0, {}}};
    for (const Case& c : cases) {
        doc->ActivateProgram(c.active);
        ui.shown.clear();
        doc->WarnIfActiveProgramNeverRuns();
        EXPECT_EQ(ui.shown, c.shown) << c.active;
    }
}

} // namespace
} // namespace qv
