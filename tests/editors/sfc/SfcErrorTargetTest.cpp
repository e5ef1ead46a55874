// Where a compile error of an SFC program points: the chart element or
// block node whose statements hold the error's step-list address.
#include "editors/sfc/SfcErrorTarget.h"

#include "compile/SFCProgramCompile.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "support/sfc/SfcTestSupport.h"
#include "tests/support/sfc/SfcChartText.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

class SfcErrorTargetTest : public SfcTestBase {};

// A step-list address leads to the element whose statements hold it: the
// ladder block before the chart counts in its node, the chart's elements
// count from the chart's first statement; an address nothing holds stays at
// row 1, column 1.
TEST_F(SfcErrorTargetTest, AnErrorAddressFindsItsElement) {
    CSFCProgram program(nullptr, &converter);
    auto ladder = std::make_unique<CLadderProgram>(ProgramStandalone);
    SetStatements(*ladder, {"LD X000", "OUT Y000"});
    program.AddLadderBlock("", std::move(ladder));
    auto chart = std::make_unique<CSFCChart>(&program, &converter);
    ASSERT_TRUE(BuildChart(*chart, "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: E0\n"));
    program.AddChartBlock("", std::move(chart));
    program.RebuildChart();
    RecordingReport report;
    ASSERT_EQ(CompileSFCProgram(program, report.Report(0)), 1);
    struct Case {
        int32_t address;
        bool found;
        int32_t kind;
        std::string text; // the element's number text
        int32_t position;
        int32_t blockPosition;
    };
    const Case cases[] = {
        {1, true, SfcKind::LadderBlockNode, "", 1, 1}, // OUT Y000
        {3, true, SfcKind::InitialStep, "0", 1, 0},    // OUT M1000 after STL S0
        {4, true, SfcKind::Transition, "0", 0, 0},     // LD M0
        {7, true, SfcKind::Step, "10", 1, 0},          // OUT M1010 after STL S10
        {99, false, -1, "", 99, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const SfcErrorTarget target = FindSfcErrorTarget(program, *program.GetChart(), c.address);
        EXPECT_EQ(target.found, c.found);
        EXPECT_EQ(target.position, c.position);
        EXPECT_EQ(SfcErrorBlockPosition(target), c.blockPosition);
        if (!c.found) {
            EXPECT_EQ(target.row, 1);
            EXPECT_EQ(target.column, 1);
            continue;
        }
        const CSFCElement* element = program.GetChart()->GetElement(target.row, target.column);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetType(), c.kind);
        if (!c.text.empty()) {
            EXPECT_EQ(element->GetText(), c.text);
        }
    }
}

} // namespace
} // namespace qv::test
