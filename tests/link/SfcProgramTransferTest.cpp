// A project with SFC programs written to the fake controller and read back:
// the SFC records come back as SFC programs that compile to what was sent;
// statements that cannot be shown in another notation keep them IL.
#include "ProgramTransferRig.h"
#include "TestProjects.h"

#include "compile/InstallCompileHooks.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "core/sfc/CSFCRow.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

const std::vector<std::string> kSelectionChart = {
    "LD X000", "OUT Y000", "STL S0",   "OUT Y001", "LD X001", "SET S20", "LD X002",
    "SET S30", "STL S20",  "OUT Y002", "LD X003",  "SET S40", "STL S30", "OUT Y003",
    "LD X004", "SET S40",  "STL S40",  "LD X005",  "OUT S0",  "RET",
};

const std::vector<std::string> kTwoCharts = {
    "STL S1",   "LD X006", "SET S50", "SET S51", "STL S50", "OUT Y004", "STL S51", "STL S50",
    "STL S51",  "LD X007", "SET S52", "STL S52", "LD X010", "RST S52",  "RET",     "LD X011",
    "OUT Y005", "STL S2",  "LD X012", "SET S60", "STL S60", "LD X013",  "OUT S2",  "RET",
};

// Adds an SFC program made from the statements as the IL to SFC command
// makes it.
void AddSfcProgram(ProjectDocument& doc, const std::string& name, const std::vector<std::string>& statements,
                   const std::string& password = {}) {
    AddTestProgram(doc, ProgramKind::IL, name, statements, password);
    const int32_t index = int32_t(doc.programs.size()) - 1;
    doc.ActivateProgram(index);
    ASSERT_EQ(doc.ConvertToSFC(), 1);
    ProgramEntry& entry = doc.programs[size_t(index)];
    if (!password.empty()) {
        entry.program->m_password = password;
        entry.program->m_passwordState = 1;
    }
}

int32_t ChartBlocks(const CSFCProgram& program) {
    int32_t charts = 0;
    for (const SFCBlockEntry& block : program.Blocks())
        charts += block.type == SfcBlockType::Chart;
    return charts;
}

TEST(SfcProgramTransfer, SfcProgramsComeBackAsSfc) {
    InstallCompileHooks();
    ProgramTransferRig t;
    ASSERT_TRUE(t.Connect({4, 25, 2500}));
    AddTestProgram(t.doc, ProgramKind::IL, "main", {"LD X000", "OUT Y010"});
    AddSfcProgram(t.doc, "steps", kSelectionChart);
    AddSfcProgram(t.doc, "two charts", kTwoCharts, "0badcafe");
    t.doc.ActivateProgram(1);
    ASSERT_EQ(t.Write(), 1) << TransferErrorText(t.doc);

    auto back = t.NewDocument();
    ASSERT_EQ(t.Read(*back), 1) << TransferErrorText(*back);
    ASSERT_EQ(back->programs.size(), 3u);
    const int32_t charts[] = {0, 1, 2};
    for (size_t i = 0; i < back->programs.size(); ++i) {
        ProgramEntry& sent = t.doc.programs[i];
        ProgramEntry& read = back->programs[i];
        EXPECT_EQ(read.kind, sent.kind) << i;
        EXPECT_EQ(read.name, sent.name) << i;
        EXPECT_EQ(read.program->m_password, sent.program->m_password) << i;
        EXPECT_EQ(CompiledTexts(read), CompiledTexts(sent)) << i;
        if (read.kind == ProgramKind::SFC) {
            EXPECT_EQ(ChartBlocks(static_cast<CSFCProgram&>(*read.program)), charts[i]) << i;
        }
    }
    EXPECT_EQ(back->activeProgramIndex, 1);
}

// A ladder block of an SFC program read back whose rows are wider than its
// columns gets the columns it uses.
TEST(SfcProgramTransfer, WideBlocksReadBackWidenTheirColumns) {
    InstallCompileHooks();
    ProgramTransferRig t;
    ASSERT_TRUE(t.Connect({0, 25, 2500}));
    const std::vector<std::string> wide = {
        "STL S0",   "LD X000", "AND X001", "AND X002", "AND X003", "AND X004",
        "AND X005", "SET S20", "STL S20",  "LD X006",  "OUT S0",   "RET",
    };
    AddSfcProgram(t.doc, "wide", wide);
    ASSERT_EQ(t.Write(), 1) << TransferErrorText(t.doc);
    auto back = t.NewDocument();
    ASSERT_EQ(t.Read(*back), 1) << TransferErrorText(*back);
    ASSERT_EQ(back->programs[0].kind, ProgramKind::SFC);
    const CSFCChart& chart = *static_cast<CSFCProgram&>(*back->programs[0].program).GetChart();
    CLadderProgram* condition = chart.GetLadderBlockAt(2, 1);
    ASSERT_NE(condition, nullptr);
    EXPECT_GE(condition->maxColumns, condition->GetMaxUsedColumns() + 1);
    EXPECT_GT(condition->maxColumns, kSfcBlockColumns);
}

} // namespace
} // namespace qv::test
