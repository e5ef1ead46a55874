// The parameter dialog with its capacity and latch pages: the tabs by
// connection and family, Apply of the comment capacity, in-place latch
// edits and their refusal, restore defaults, and the recount on OK.
#include "params/ui/CPlcParamDlg.h"
#include "ParamsUiSupport.h"
#include "controls/ui/CGridListCtrl.h"
#include "controls/ui/CellEditBase.h"
#include "core/services/ResourceStrings.h"
#include "params/ui/CParamCapacityPage.h"
#include "params/ui/CParamLatchPage.h"
#include "params/ui/CParamPasswordPage.h"
#include "platform/DialogData.h"
#include "support/ui/WaitFor.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

namespace qv::test {
namespace {

class PlcParamDialog : public ParamsUiTest {
protected:
    void ClickTab(CPlcParamDlg& dialog, int index) {
        QTabBar* bar = dialog.Tabs().tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // Clicks a latch cell; true when an in-place editor opened on it.
    static bool ClickCell(CParamLatchPage& page, int row, int column) {
        CGridListCtrl& list = page.List();
        const QRect cell = list.visualRect(list.model()->index(row, column));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
        return list.OpenEditor() != nullptr;
    }
    static void TypeIntoCell(CParamLatchPage& page, int row, int column, const QString& text) {
        ASSERT_TRUE(ClickCell(page, row, column)) << row << "," << column;
        auto* editor = qobject_cast<QLineEdit*>(page.List().OpenEditor());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        TypeText(editor, text);
        // Leaving the cell ends the edit.
        page.List().setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitFor([&page] { return page.List().OpenEditor() == nullptr; }));
    }
};

TEST_F(PlcParamDialog, OffersTheIdTabOnlyWhileFamilies2To5AreConnected) {
    struct Case {
        int32_t model;
        bool connected;
        int tabs;
    };
    for (const Case c : {Case{4099, false, 3}, {4099, true, 4}, {0, true, 3}, {1, true, 4}}) {
        UseModel(c.model);
        context.connected = c.connected;
        CPlcParamDlg dialog(context);
        ASSERT_TRUE(ShowActive(dialog));
        EXPECT_EQ(dialog.Tabs().count(), c.tabs) << c.model << " " << c.connected;
    }
}

TEST_F(PlcParamDialog, TheModuleSettingsButtonShowsWithTheIoTabAndOkRecountsOnlyThen) {
    AddModules({30, 40});
    CPlcParamDlg dialog(context);
    ASSERT_TRUE(ShowActive(dialog));
    auto* settings = FindControl<QPushButton>(dialog, CPlcParamDlg::kIdModuleSettings);
    EXPECT_FALSE(settings->isVisible());
    Click(dialog, kIdOk);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(doc->parameters.counters, AnalogueCounters{});

    CPlcParamDlg shown(context);
    ASSERT_TRUE(ShowActive(shown));
    ClickTab(shown, 2);
    EXPECT_TRUE(FindControl<QPushButton>(shown, CPlcParamDlg::kIdModuleSettings)->isVisible());
    ClickTab(shown, 1);
    EXPECT_FALSE(FindControl<QPushButton>(shown, CPlcParamDlg::kIdModuleSettings)->isVisible());
    Click(shown, kIdOk);
    EXPECT_EQ(shown.result(), QDialog::Accepted);
    EXPECT_EQ(doc->parameters.counters, (AnalogueCounters{2, 2, 0, 0}));
}

TEST_F(PlcParamDialog, ApplyStoresCommentBlocksUpToTheTotal) {
    CPlcParamDlg dialog(context);
    ASSERT_TRUE(ShowActive(dialog));
    CParamCapacityPage& page = dialog.CapacityPage();
    Retype(page, CParamCapacityPage::kIdBlocks, QStringLiteral("801"));
    ModifiedMarks marks;
    Click(page, CParamCapacityPage::kIdApply);
    EXPECT_EQ(ui.shown, std::vector<std::string>{"注释大小大于储存容量"});
    EXPECT_EQ(doc->commentCapacity, 0);
    EXPECT_EQ(marks.count, 0);

    Retype(page, CParamCapacityPage::kIdBlocks, QStringLiteral("800"));
    Click(page, CParamCapacityPage::kIdApply);
    EXPECT_EQ(doc->commentCapacity, 8000);
    EXPECT_EQ(FindControl<QLabel>(page, CParamCapacityPage::kIdProgram)->text(), QStringLiteral("0"));
    EXPECT_EQ(marks.count, 1);
    // A typed capacity is stored by Apply only.
    Retype(page, CParamCapacityPage::kIdBlocks, QStringLiteral("5"));
    Click(dialog, kIdOk);
    EXPECT_EQ(doc->commentCapacity, 8000);
}

TEST_F(PlcParamDialog, LatchCellsAreEditedInPlaceAndCheckedOnOk) {
    UseModel(1); // family 2
    CPlcParamDlg dialog(context);
    ASSERT_TRUE(ShowActive(dialog));
    ClickTab(dialog, 1);
    CParamLatchPage& page = dialog.LatchPage();
    EXPECT_EQ(page.List().GetItemText(4, 7), "220");
    // The timer row and the other columns take no edit.
    EXPECT_FALSE(ClickCell(page, 2, 7));
    EXPECT_FALSE(ClickCell(page, 0, 6));

    // A refusal names the class and the range its latched range must lie in.
    TypeIntoCell(page, 4, 7, QStringLiteral("219"));
    Click(dialog, kIdOk);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.shown, std::vector<std::string>{"掉电保持范围出错!\n计数器(32位)(C)的掉电保持范围必须在"
                                                 "220到255之内，且结束不小于开始。"});
    EXPECT_EQ(doc->latchRanges[6], "220");
    TypeIntoCell(page, 4, 7, QStringLiteral("221"));
    TypeIntoCell(page, 0, 8, QStringLiteral("1024"));
    ui.shown.clear();
    Click(dialog, kIdOk);
    EXPECT_EQ(ui.shown, std::vector<std::string>{"掉电保持范围出错!\n辅助继电器(M)的掉电保持范围必须在"
                                                 "0到1023之内，且结束不小于开始。"});
    TypeIntoCell(page, 0, 8, QStringLiteral("1023"));

    TypeIntoCell(page, 4, 7, QStringLiteral("221"));
    TypeIntoCell(page, 0, 7, QStringLiteral("0500"));
    Click(dialog, kIdOk);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(doc->latchRanges[0], "0500");
    EXPECT_EQ(doc->latchRanges[6], "221");
}

// Escape, the title bar's close button and the Cancel button ask before
// dropping latch ranges typed but not stored: Cancel keeps the dialog, No
// drops them, Yes is OK (which stays open on a refused range). Nothing
// typed, they close at once.
TEST_F(PlcParamDialog, EscapeAndCloseAskBeforeDroppingTypedLatchRanges) {
    UseModel(1); // family 2
    const std::string question = ResourceString(70200);
    {
        CPlcParamDlg dialog(context);
        ASSERT_TRUE(ShowActive(dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    CPlcParamDlg dialog(context);
    ASSERT_TRUE(ShowActive(dialog));
    ClickTab(dialog, 1);
    CParamLatchPage& page = dialog.LatchPage();
    TypeIntoCell(page, 4, 7, QStringLiteral("219"));
    ui.answers = {MsgBox::IdCancel};
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(ui.shown, std::vector<std::string>{question});
    EXPECT_TRUE(dialog.isVisible());

    ui.shown.clear();
    ui.answers = {MsgBox::IdYes};
    dialog.close();
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0], question);
    EXPECT_TRUE(ui.shown[1].starts_with("掉电保持范围出错!\n")) << ui.shown[1];
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(doc->latchRanges[6], "220");

    TypeIntoCell(page, 4, 7, QStringLiteral("221"));
    ui.answers = {MsgBox::IdYes};
    dialog.close();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(doc->latchRanges[6], "221");

    CPlcParamDlg again(context);
    ASSERT_TRUE(ShowActive(again));
    TypeIntoCell(again.LatchPage(), 4, 7, QStringLiteral("222"));
    ui.shown.clear();
    ui.answers = {MsgBox::IdNo};
    Click(again, kIdCancel);
    EXPECT_EQ(ui.shown, std::vector<std::string>{question});
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(doc->latchRanges[6], "221");
}

// A comment capacity typed and not applied is not dropped by Escape or the
// close button unasked: Yes applies it (a number past the field's width is
// refused there as one past the capacity, and the dialog stays), No drops it.
TEST_F(PlcParamDialog, EscapeAsksBeforeDroppingATypedCapacity) {
    const std::string question = ResourceString(70200);
    CPlcParamDlg dialog(context);
    ASSERT_TRUE(ShowActive(dialog));
    CParamCapacityPage& page = dialog.CapacityPage();
    Retype(page, CParamCapacityPage::kIdBlocks, QStringLiteral("99999999999"));
    ui.answers = {MsgBox::IdYes};
    QTest::keyClick(&dialog, Qt::Key_Escape);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0], question);
    EXPECT_EQ(ui.shown[1], "注释大小大于储存容量");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(doc->commentCapacity, 0);

    Retype(page, CParamCapacityPage::kIdBlocks, QStringLiteral("12"));
    ui.shown.clear();
    ui.answers = {MsgBox::IdYes};
    dialog.close();
    EXPECT_EQ(ui.shown, std::vector<std::string>{question});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(doc->commentCapacity, 120);

    CPlcParamDlg again(context);
    ASSERT_TRUE(ShowActive(again));
    Retype(again.CapacityPage(), CParamCapacityPage::kIdBlocks, QStringLiteral("30"));
    ui.shown.clear();
    ui.answers = {MsgBox::IdNo};
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_EQ(ui.shown, std::vector<std::string>{question});
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(doc->commentCapacity, 120);
}

// An ID value outside the byte the controller keeps it in is refused in the
// dialog, naming the range: the dialog stays open on the ID page.
TEST_F(PlcParamDialog, OkStaysOpenOnAnIdValueOutsideItsByte) {
    UseModel(4099);
    context.connected = true;
    context.firmwareVersion = 1501; // four values
    CPlcParamDlg dialog(context);
    ASSERT_TRUE(ShowActive(dialog));
    ClickTab(dialog, 3);
    ASSERT_TRUE(dialog.PasswordPage().FourValues());
    Retype(dialog.PasswordPage(), CParamPasswordPage::kIdValues[1], QStringLiteral("255"));
    Retype(dialog.PasswordPage(), CParamPasswordPage::kIdValues[2], QStringLiteral("256"));
    ClickTab(dialog, 0);
    Click(dialog, kIdOk);
    EXPECT_EQ(ui.shown, std::vector<std::string>{IntegerRangeMessage(0, 255)});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Tabs().currentWidget(), &dialog.PasswordPage());
    Retype(dialog.PasswordPage(), CParamPasswordPage::kIdValues[2], QStringLiteral("0"));
    Click(dialog, kIdOk);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PlcParamDialog, RestoreDefaultsAsksAndActsAtOnceThroughCancel) {
    AddModules({0, 30});
    doc->commentCapacity = 100;
    doc->latchRanges[0] = "7";
    CPlcParamDlg dialog(context);
    ASSERT_TRUE(ShowActive(dialog));
    ui.answers = {MsgBox::IdNo};
    Click(dialog, CPlcParamDlg::kIdRestoreDefaults);
    EXPECT_EQ(doc->modules.size(), 2u);
    EXPECT_EQ(doc->commentCapacity, 100);

    ModifiedMarks marks;
    ui.answers = {MsgBox::IdYes};
    Click(dialog, CPlcParamDlg::kIdRestoreDefaults);
    EXPECT_TRUE(doc->modules.empty());
    EXPECT_EQ(doc->commentCapacity, 0);
    EXPECT_EQ(doc->latchRanges[0], "500");
    EXPECT_EQ(dialog.LatchPage().List().GetItemText(0, 7), "500");
    EXPECT_EQ(FindControl<QLineEdit>(dialog.CapacityPage(), CParamCapacityPage::kIdBlocks)->text(),
              QStringLiteral("0"));
    EXPECT_EQ(marks.count, 1);
    Click(dialog, kIdCancel);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(doc->modules.empty());
}

} // namespace
} // namespace qv::test
