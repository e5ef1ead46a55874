// The element dialog's rules: kinds offered per cell, field states, the
// name limit and the preparation for a tool or for the cursor element.
#include "editors/sfc/SfcElementDialogRules.h"
#include "core/sfc/CSFCChart.h"
#include "platform/CodePage.h"
#include "tests/support/sfc/SfcChartText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SfcElementDialogRulesTest, OfferedKindsAlwaysEndWithTheVerticalLine) {
    EXPECT_EQ(SfcOfferedKinds(0), (std::vector<int32_t>{0, 9}));
    EXPECT_EQ(SfcOfferedKinds(1), (std::vector<int32_t>{1, 3, 4, 9}));
    EXPECT_EQ(SfcOfferedKinds(2), (std::vector<int32_t>{2, 5, 6, 7, 8, 9}));
    EXPECT_EQ(SfcOfferedKinds(-1), (std::vector<int32_t>{9}));
    EXPECT_EQ(SfcKindLabelId(4), 32880);
    EXPECT_EQ(SfcKindLabelId(9), 61451);
}

TEST(SfcElementDialogRulesTest, FieldStatesByKind) {
    struct Case {
        int32_t kind;
        bool number;
        bool name;
    };
    const Case cases[] = {{0, true, true},  {1, true, true},   {2, true, false},  {3, true, false},
                          {4, true, false}, {5, false, false}, {8, false, false}, {9, false, false}};
    for (const Case& c : cases) {
        const SfcElementFieldStates states = SfcFieldStatesOf(c.kind);
        EXPECT_EQ(states.number, c.number) << c.kind;
        EXPECT_EQ(states.name, c.name) << c.kind;
    }
}

TEST(SfcElementDialogRulesTest, NameKeepsFortyNineBytesWithoutSplittingACharacter) {
    SetSystemCodePage(CodePage::Gbk936);
    EXPECT_EQ(SfcLimitName(std::string(60, 'a')).size(), 49u);
    // 48 single bytes and a double-byte character: the character would end
    // at byte 50, so it goes whole.
    const std::string name = std::string(48, 'a') + "中";
    EXPECT_EQ(SfcLimitName(name), std::string(48, 'a'));
    EXPECT_EQ(SfcLimitName("short"), "short");
    // Bytes as the project's code page writes the name: 24 Chinese characters
    // and one more byte fit; one the code page lacks takes two bytes too.
    std::string chinese;
    for (int i = 0; i < 6; ++i)
        chinese += "马达运转";
    EXPECT_EQ(SfcLimitName(chinese + "1"), chinese + "1");
    EXPECT_EQ(SfcLimitName(chinese + "12"), chinese + "1");
    EXPECT_EQ(SfcLimitName(chinese + "한"), chinese);
    SetSystemCodePage(CodePage::Big5_950);
    EXPECT_EQ(SfcLimitName(chinese + "1"), chinese + "1");
    SetSystemCodePage(CodePage::Gbk936);
}

TEST(SfcElementDialogRulesTest, PreparationForToolsAndForTheCursorElement) {
    CSFCChart chart;
    ASSERT_TRUE(test::ChartFromText(chart, "1: I0\n2: T0 s- s<\n3: | . .\n4: S10\n5: p-/1\n"));
    SfcElementDialogSetup setup;
    // The initial-step tool on an empty chart cell of row 4 column 2: no tool there.
    EXPECT_EQ(PrepareSfcElementDialog(chart, 4, 2, 0, setup), 1);
    EXPECT_EQ(setup.offered, 1);
    // The transition tool offers the next free transition number.
    EXPECT_EQ(PrepareSfcElementDialog(chart, 5, 2, 2, setup), 1);
    EXPECT_EQ(setup.number, "1");
    EXPECT_EQ(setup.edit, 0);
    // Editing: a passing selection line of a divergence shows the branch kind.
    EXPECT_EQ(PrepareSfcElementDialog(chart, 2, 2, -1, setup), 1);
    EXPECT_EQ(setup.kind, 5);
    EXPECT_EQ(PrepareSfcElementDialog(chart, 5, 1, -1, setup), 1);
    EXPECT_EQ(setup.kind, 8); // a parallel passing line of a convergence
    EXPECT_EQ(PrepareSfcElementDialog(chart, 1, 1, -1, setup), 1);
    EXPECT_EQ(setup.lock, 1);
    EXPECT_EQ(setup.edit, 1);
    EXPECT_EQ(setup.number, "0");
    // An empty cell opens nothing; a cell without tools reports error 6.
    EXPECT_EQ(PrepareSfcElementDialog(chart, 4, 3, -1, setup), 0);
    EXPECT_EQ(PrepareSfcElementDialog(chart, 1, 3, -1, setup), 6);
}

} // namespace
} // namespace qv
