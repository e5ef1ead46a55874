// The memory program dialog: the step and statement of each row, the hidden
// first column and the closing row with the first free step.
#include "compile/ui/CMemoryProgramDlg.h"
#include "controls/ui/CGridListCtrl.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
#include "support/ui/Screenshot.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Two programs are listed as one run of steps. The first field of an entry is its number of steps,
// so 1, 1, 5 and 1 put the statements at 0, 1, 2 and 7, and the closing row shows 7 + 1 = 8.
TEST(MemoryProgramDialog, ListsTheStepsOfTheProgramMemory) {
    test::UseResourceLibrary();
    const std::vector<TextEntry> first = {{1, TextEntryKind::Statement, "LD X000", 0},
                                          {1, TextEntryKind::Statement, "OUT Y000", 0}};
    // The comment carries -1 and must neither get a row nor enter the sum, or MOV would stand at
    // step 1 instead of 2.
    const std::vector<TextEntry> second = {{-1, TextEntryKind::LineComment, "* second", 0},
                                           {5, TextEntryKind::Statement, "MOV K10 D0", 0},
                                           {1, TextEntryKind::Statement, "END", 0}};
    CMemoryProgramDlg dialog(BuildMemoryProgramRows({&first, &second}));
    ASSERT_TRUE(test::ShowActive(dialog));
    auto* list = FindControl<CGridListCtrl>(dialog, CMemoryProgramDlg::kIdList);
    ASSERT_NE(list, nullptr);
    const ListContent& content = list->Content();
    ASSERT_EQ(content.ColumnCount(), 3);
    EXPECT_EQ(content.Column(0).width, 0);
    EXPECT_EQ(content.Column(1).heading, std::string("步号"));
    EXPECT_EQ(content.Column(1).format, ColumnFormat::Centre);
    EXPECT_EQ(content.Column(2).heading, std::string("指令"));
    EXPECT_EQ(content.Column(2).format, ColumnFormat::Left);
    // The statement column fills what the step column leaves.
    EXPECT_GE(content.Column(1).width + content.Column(2).width, list->viewport()->width() - 1);
    EXPECT_GT(content.Column(2).width, 2 * content.Column(1).width);
    const char* expected[][2] = {
        {"0", "LD X000"}, {"1", "OUT Y000"}, {"2", "MOV K10 D0"}, {"7", "END"}, {"8", ""}};
    // Fatal, because the loop below reads five rows and must not run on a shorter list.
    ASSERT_EQ(content.ItemCount(), 5);
    for (int32_t row = 0; row < 5; ++row) {
        // The first column has no width, and its cells must be empty as well.
        EXPECT_EQ(content.ItemText(row, 0), "") << row;
        EXPECT_EQ(content.ItemText(row, 1), expected[row][0]) << row;
        EXPECT_EQ(content.ItemText(row, 2), expected[row][1]) << row;
    }
    EXPECT_FALSE(test::SaveScreenshot(dialog, QStringLiteral("dialog_183_memory_program")).isEmpty());
    QTest::mouseClick(FindControl<QWidget>(dialog, kIdCancel), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace qv
