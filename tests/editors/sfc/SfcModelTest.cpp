// The program, chart, row and element classes: numbers, blocks of
// elements, the block list and the master chart.
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "editors/sfc/CSFCProgram.h"
#include "tests/support/sfc/SfcChartText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SfcModel, ANewProgramHasNoBlocksAndTenColumns) {
    CSFCProgram program;
    EXPECT_TRUE(program.Blocks().empty());
    EXPECT_EQ(program.GetMaxColumns(), 10);
}

TEST(SfcModel, RowTextRoundTrip) {
    CSFCProgram program;
    const char* text = "1: I0\n2: T0\n3: |\n4: S10\n5: s< sv s>v\n";
    ASSERT_TRUE(test::ChartFromText(*program.GetChart(), text));
    EXPECT_EQ(test::ChartToText(*program.GetChart()), text);
}

} // namespace
} // namespace qv
