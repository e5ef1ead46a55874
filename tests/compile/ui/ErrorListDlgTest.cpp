// The error list dialog: one line per error in order, and a click on a line
// asks the opener for that error while the dialog stays open.
#include "compile/ui/CErrorListDlg.h"
#include "controls/ui/ReportListView.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
#include "support/ui/Screenshot.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Opens the dialog with three errors and records in sent each position the dialog reports. The
// tests click into the list and compare that record.
class ErrorListDialog : public ::testing::Test {
protected:
    // The setup is done here and not in a constructor because the ASSERT macros return from the
    // function, which a constructor does not allow. A fatal failure here keeps the test body from
    // running.
    void SetUp() override {
        test::UseResourceLibrary();
        dialog = std::make_unique<CErrorListDlg>(std::vector<std::string>{std::string("第1步: 缺少END指令"),
                                                                          std::string("第5步: 操作数错误"),
                                                                          std::string("第9步: 标号重复")},
                                                 [this](int32_t position) { sent.push_back(position); });
        ASSERT_TRUE(test::ShowActive(*dialog));
        list = FindControl<ReportListView>(*dialog, CErrorListDlg::kIdList);
        ASSERT_NE(list, nullptr);
    }

    // A Qt item view takes its mouse events on the viewport, so points are in viewport
    // coordinates.
    void ClickAt(const QPoint& point) { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point); }
    QPoint RowCentre(int32_t row) const {
        // Taken from the list's own geometry, so the clicks still hit when row height or column
        // width changes.
        const Rect r = list->Geometry().SubItemRect(row, 0);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    std::unique_ptr<CErrorListDlg> dialog;
    // Belongs to the dialog; valid only as long as the dialog exists.
    ReportListView* list = nullptr;
    std::vector<int32_t> sent;
};

TEST_F(ErrorListDialog, ShowsOneLinePerErrorInOrder) {
    ASSERT_EQ(list->Content().ColumnCount(), 1);
    EXPECT_EQ(list->Content().Column(0).heading, std::string("原因"));
    // The width for short lines; TheColumnHoldsTheLongestLine covers lines that need more.
    EXPECT_EQ(list->Content().Column(0).width, 300);
    ASSERT_EQ(list->Content().ItemCount(), 3);
    EXPECT_EQ(list->GetItemText(0, 0), std::string("第1步: 缺少END指令"));
    EXPECT_EQ(list->GetItemText(1, 0), std::string("第5步: 操作数错误"));
    EXPECT_EQ(list->GetItemText(2, 0), std::string("第9步: 标号重复"));
    ClickAt(RowCentre(1));
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_151_error_list")).isEmpty());
}

TEST_F(ErrorListDialog, ClickOnALineSendsItsPositionAndStaysOpen) {
    ClickAt(RowCentre(1));
    EXPECT_EQ(sent, std::vector<int32_t>{1});
    EXPECT_TRUE(dialog->isVisible());
    ClickAt(RowCentre(2));
    ClickAt(RowCentre(0));
    // What is sent is the line's index in the list, not the step named in its text: the lines for
    // steps 5, 9 and 1 send 1, 2 and 0.
    EXPECT_EQ(sent, (std::vector<int32_t>{1, 2, 0}));
    EXPECT_TRUE(dialog->isVisible());
    // A double click is one click: the error is shown once.
    sent.clear();
    ClickAt(RowCentre(2));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowCentre(2));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, RowCentre(2));
    EXPECT_EQ(sent, std::vector<int32_t>{2});
    ClickAt(RowCentre(1));
    EXPECT_EQ(sent, (std::vector<int32_t>{2, 1}));
}

TEST_F(ErrorListDialog, ClickLeavingNoLineSelectedSendsNothing) {
    const QPoint below = RowCentre(2) + QPoint(0, 4 * list->Geometry().rowHeight);
    ClickAt(below);
    EXPECT_TRUE(sent.empty());
    // A selected line is dropped by a click below the lines, which then sends nothing.
    ClickAt(RowCentre(0));
    ClickAt(below);
    EXPECT_EQ(sent, std::vector<int32_t>{0});
    EXPECT_EQ(list->Content().SelectedCount(), 0);
}

// The project's lines name program and step before the reason: the column
// takes the longest line whole.
TEST(ErrorListDialogWidth, TheColumnHoldsTheLongestLine) {
    test::UseResourceLibrary();
    const std::string longest =
        std::string("程序Conveyor_Station_Three 第1204步：脉冲输出与高速计数器共用硬件!");
    // The longest line stands second, so a width taken from the first line alone would fail.
    CErrorListDlg dialog({std::string("程序Pump 第2步：电路块结构错误!"), longest}, nullptr);
    ASSERT_TRUE(test::ShowActive(dialog));
    auto* list = FindControl<ReportListView>(dialog, CErrorListDlg::kIdList);
    ASSERT_NE(list, nullptr);
    const int width = list->fontMetrics().horizontalAdvance(ToQString(longest));
    // Makes sure the text really outgrows the usual 300; otherwise the next check would pass
    // without any widening.
    EXPECT_GT(width, 300);
    EXPECT_GE(list->Content().Column(0).width, width);
    // The list must be as wide as the text too, or the line would be cut off despite its wide
    // column.
    EXPECT_GE(list->viewport()->width(), width);
    EXPECT_FALSE(
        test::SaveScreenshot(dialog, QStringLiteral("dialog_151_error_list_program_steps")).isEmpty());
}

TEST(ErrorListDialogButtons, OkClosesTheDialog) {
    CErrorListDlg dialog({"x"}, nullptr);
    ASSERT_TRUE(test::ShowActive(dialog));
    QTest::mouseClick(FindControl<QWidget>(dialog, kIdOk), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // Rejecting would hide the dialog as well; only the result shows that it was accepted.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
} // namespace qv
