// The read- and write-selection dialogs (172, 169), driven by clicks on the
// tree's check boxes: the items by family, how a branch's tick spreads, what
// OK leaves in the selection, and the refusals that keep the dialog open.
#include "controls/TreeHitTest.h"
#include "controls/ui/CCJTreeCtrl.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "link/ui/CReadSelectDlg.h"
#include "link/ui/CWriteProgramDlg.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ShowActive;

// Each test builds its dialogs over a selection it owns and then reads that selection back after
// OK. The ui member collects message texts in ui.shown, so a refusal can be checked by its wording
// without a real message box.
class TransferSelectionDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseResourceLibrary(); }

    // Clicks the item's check box as a user would.
    static void ClickBox(CCJTreeCtrl* tree, QTreeWidgetItem* item) {
        // A fatal assertion leaves only this helper, not the calling test, so the caller's later
        // checks still run against the unclicked tree.
        ASSERT_NE(item, nullptr);
        // The row has to be inside the viewport before its rectangle is taken, because the click
        // is sent to a viewport point.
        tree->scrollToItem(item);
        const QRect row = tree->visualItemRect(item);
        // The box's x position depends on the item's depth and the widget style, so the scan asks
        // HitTest pixel by pixel along the middle of the row until it reports the state icon of
        // this very item. Nothing about the layout is hard-coded, and a row without a box ends in
        // the failure below.
        for (int x = 0; x < tree->viewport()->width(); ++x) {
            unsigned flags = 0;
            const QPoint at(x, row.center().y());
            if (tree->HitTest(at, &flags) == item && flags == TreeHit::OnItemStateIcon) {
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        }
        ADD_FAILURE() << "no check box on the row";
    }
    static void ClickOk(QWidget& dialog) {
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    }
    static std::vector<QString> Labels(CCJTreeCtrl* tree) {
        std::vector<QString> labels;
        // The walk lists a parent, then its children, then the next sibling, which is the order
        // the expected lists use. A tree without items gives an empty vector, as topLevelItem(0)
        // is then null.
        for (QTreeWidgetItem* item = tree->topLevelItem(0); item; item = tree->GetNextTreeItem(item))
            labels.push_back(item->text(0));
        return labels;
    }

    test::ScriptedUiServices ui;
};

TEST_F(TransferSelectionDialogsTest, ReadSelectionOffersThePartsOfTheFamily) {
    ReadSelection selection;
    CReadSelectDlg dialog(ModelMode::Base, selection);
    ASSERT_TRUE(ShowActive(dialog));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("172"));
    EXPECT_EQ(Labels(dialog.Tree()),
              (std::vector<QString>{QString::fromUtf8("工程"), QString::fromUtf8("程序"),
                                    QString::fromUtf8("参数设置"), QString::fromUtf8("注释"),
                                    QString::fromUtf8("文件寄存器"), QString::fromUtf8("软元件内存")}));
    // The dialog opens with the programs ticked and the comments not. Later tests count on this:
    // one click on Programs turns it off.
    EXPECT_TRUE(dialog.Tree()->GetCheck(dialog.Item(ReadItem::Programs)));
    EXPECT_FALSE(dialog.Tree()->GetCheck(dialog.Item(ReadItem::Comments)));
    EXPECT_FALSE(test::SaveScreenshot(dialog, QStringLiteral("dialog_172_read_select")).isEmpty());

    CReadSelectDlg qh(ModelMode::QH, selection);
    ASSERT_TRUE(ShowActive(qh));
    // Item returns null for a part the family does not offer, so its result has to be checked
    // before it is used with families other than Base.
    EXPECT_EQ(qh.Item(ReadItem::Parameters), nullptr);
    EXPECT_EQ(qh.Item(ReadItem::Documents), nullptr);
    // The six entries of the Base tree less Parameters and Documents leave four: the root, the
    // programs, the comments and the device memory.
    EXPECT_EQ(Labels(qh.Tree()).size(), 4u);
}

// Both trees name the project's parts in the display language; the items
// are still told apart by their data.
TEST_F(TransferSelectionDialogsTest, BothTreesNameThePartsInTheDisplayLanguage) {
    const struct {
        int32_t language;
        std::vector<const char*> parts; // UTF-8, in tree order
    } cases[] = {
        {GlossiaSimplifiedChinese, {"工程", "程序", "参数设置", "注释", "文件寄存器", "软元件内存"}},
        {GlossiaEnglish,
         {"Project", "Programs", "Parameters", "Comments", "File Registers", "Device Memory"}},
        {GlossiaTraditionalChinese, {"專案", "程式", "參數設定", "註解", "檔案暫存器", "元件記憶體"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The scope is declared before both dialogs, so they are built under its language and
        // destroyed before it ends, as locals go in reverse order.
        test::InterfaceLanguageScope scope(c.language);
        std::vector<QString> parts;
        for (const char* part : c.parts)
            parts.push_back(QString::fromUtf8(part));
        ReadSelection read;
        CReadSelectDlg reading(ModelMode::Base, read);
        ASSERT_TRUE(ShowActive(reading));
        EXPECT_EQ(Labels(reading.Tree()), parts);
        // GetItemText returns code page bytes where Labels reads the QString, so the expected text
        // is converted first. parts[4] is the file register entry, the fifth in tree order.
        EXPECT_EQ(reading.Tree()->GetItemText(reading.Item(ReadItem::Documents)), ToCodePage(parts[4]));
        WriteSelection write;
        CWriteProgramDlg writing(ModelMode::Base, {"MAIN"}, {}, write);
        ASSERT_TRUE(ShowActive(writing));
        std::vector<QString> expected = parts;
        // The write tree holds the same parts plus one row for each program below the Programs
        // branch. With one program and no tables, MAIN lands at index 2, after the root and the
        // branch.
        expected.insert(expected.begin() + 2, QStringLiteral("MAIN"));
        EXPECT_EQ(Labels(writing.Tree()), expected);
    }
}

TEST_F(TransferSelectionDialogsTest, ReadSelectionRootTicksEverythingAndOkKeepsTheFlags) {
    ReadSelection selection;
    CReadSelectDlg dialog(ModelMode::Base, selection);
    ASSERT_TRUE(ShowActive(dialog));
    CCJTreeCtrl* tree = dialog.Tree();
    ClickBox(tree, dialog.Item(ReadItem::Project));
    for (int32_t data : {ReadItem::Programs, ReadItem::Parameters, ReadItem::Comments, ReadItem::Documents,
                         ReadItem::ElementMemory})
        EXPECT_TRUE(tree->GetCheck(dialog.Item(data))) << data;
    ClickBox(tree, dialog.Item(ReadItem::Documents));
    EXPECT_FALSE(tree->GetCheck(dialog.Item(ReadItem::Documents)));
    // A tick spreads down from a branch but does not travel up: clearing one part leaves the root
    // ticked. The root's tick therefore cannot be read as "everything is selected".
    EXPECT_TRUE(tree->GetCheck(dialog.Item(ReadItem::Project)));
    ClickOk(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The one 0 stands in fourth place and belongs to Documents, cleared above; the other four
    // were ticked through the root.
    EXPECT_EQ(selection, (ReadSelection{1, 1, 1, 0, 1}));

    // Nothing ticked: 62713, and the dialog stays open on its tree.
    CReadSelectDlg empty(ModelMode::Base, selection);
    ASSERT_TRUE(ShowActive(empty));
    // One click is enough to leave nothing ticked, although the selection passed in holds four set
    // flags from the first dialog. The opening ticks therefore do not come from the selection.
    ClickBox(empty.Tree(), empty.Item(ReadItem::Programs));
    ClickOk(empty);
    EXPECT_EQ(ui.shown, std::vector<std::string>{"必须至少选择一项!"});
    EXPECT_TRUE(empty.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), empty.Tree());
}

TEST_F(TransferSelectionDialogsTest, WriteSelectionBranchesSpreadAndOkCopiesTheTicked) {
    std::vector<DeviceValueTable> tables(2);
    tables[0].name = "TAB1";
    tables[1].name = "TAB2";
    // Only the second table has a value, so comparing whole tables at the end shows that the
    // contents are copied along with the name.
    tables[1].values = {7};
    WriteSelection selection;
    CWriteProgramDlg dialog(ModelMode::Base, {"MAIN", "SUB1", "SUB2"}, tables, selection);
    ASSERT_TRUE(ShowActive(dialog));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("169"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("写程序"));
    CCJTreeCtrl* tree = dialog.Tree();
    EXPECT_EQ(Labels(tree),
              (std::vector<QString>{QString::fromUtf8("工程"), QString::fromUtf8("程序"),
                                    QStringLiteral("MAIN"), QStringLiteral("SUB1"), QStringLiteral("SUB2"),
                                    QString::fromUtf8("参数设置"), QString::fromUtf8("注释"),
                                    QString::fromUtf8("文件寄存器"), QString::fromUtf8("软元件内存"),
                                    QStringLiteral("TAB1"), QStringLiteral("TAB2")}));
    EXPECT_FALSE(test::SaveScreenshot(dialog, QStringLiteral("dialog_169_write_program")).isEmpty());

    // The program branch off takes its programs along; one program on again.
    ClickBox(tree, dialog.Item(WriteItem::Programs));
    // Program items carry their list position plus 2: MAIN is 2, SUB1 is 3 and SUB2 is 4. The
    // tables are numbered in the same way from 2501.
    for (int32_t data : {2, 3, 4})
        EXPECT_FALSE(tree->GetCheck(dialog.Item(data))) << data;
    ClickBox(tree, dialog.Item(3));
    // Ticking a single program does not tick its branch again, so from here on the branch's box
    // and the programs really chosen disagree.
    EXPECT_FALSE(tree->GetCheck(dialog.Item(WriteItem::Programs)));
    // The element-memory branch on ticks its tables; the first one off again.
    ClickBox(tree, dialog.Item(WriteItem::ElementMemory));
    EXPECT_TRUE(tree->GetCheck(dialog.Item(2502)));
    ClickBox(tree, dialog.Item(2501));
    ClickBox(tree, dialog.Item(WriteItem::Comments));
    auto* monitor = FindControl<QCheckBox>(dialog, CWriteProgramDlg::kIdMonitorAfterWrite);
    // A QCheckBox reacts only over its indicator and label, and the widget may be wider than both.
    // The click goes near the left edge rather than to the default centre, which could miss.
    QTest::mouseClick(monitor, Qt::LeftButton, {}, QPoint(6, monitor->height() / 2));
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Item 3 is SUB1, stored as its zero-based position 1.
    EXPECT_EQ(selection.programList, std::vector<int32_t>{1});
    // The flag is set although the Programs branch itself is unticked: one ticked program is
    // enough.
    EXPECT_EQ(selection.programs, 1);
    EXPECT_EQ(selection.comments, 1);
    EXPECT_EQ(selection.parameters, 0);
    EXPECT_EQ(selection.elementMemory, 1);
    // Table 2501 was cleared after the branch ticked both, so only TAB2 is copied, while the
    // elementMemory flag stays set.
    EXPECT_EQ(selection.elementTables, std::vector<DeviceValueTable>{tables[1]});
    EXPECT_EQ(selection.monitorAfterWrite, 1);
}

// A model that always writes its program is named in the refusal.
TEST_F(TransferSelectionDialogsTest, WriteSelectionRefusalsKeepTheDialogOpen) {
    struct Case {
        int32_t family;
        int32_t model;
        const char* message;
    };
    // The current model is shared by the whole process, so its code is remembered here and put
    // back after the loop for the tests that follow.
    const int32_t kept = CurrentModel().ModelCode();
    // Code 1 has a model name, which the message uses; code -1 has none, so the family's name
    // stands in. The Base family does not insist on a program and gives the general message
    // instead.
    for (const Case& c : {Case{ModelMode::QH, 1, "KVX03-14MR-E机型必须写程序!\r\n请选择程序!"},
                          Case{ModelMode::QH, -1, "QH机型必须写程序!\r\n请选择程序!"},
                          Case{ModelMode::VB8, 4099, "VA100-30MR机型必须写程序!\r\n请选择程序!"},
                          Case{ModelMode::Base, 0, "必须至少选择一项!"}}) {
        // One ui object serves every pass, so the message of the case before must go or the
        // comparison would see two.
        ui.shown.clear();
        // The two QH cases differ in this code alone, so the name in the refusal comes from the
        // current model and not from the family passed to the dialog.
        CurrentModel().SetModelCode(c.model);
        WriteSelection selection;
        CWriteProgramDlg dialog(c.family, {"MAIN"}, {}, selection);
        ASSERT_TRUE(ShowActive(dialog));
        // This clears the branch and with it MAIN, item 2, so nothing at all is ticked when OK is
        // pressed.
        ClickBox(dialog.Tree(), dialog.Item(WriteItem::Programs));
        ClickOk(dialog);
        EXPECT_EQ(ui.shown, std::vector<std::string>{std::string(c.message)}) << c.family;
        EXPECT_TRUE(dialog.isVisible()) << c.family;
        EXPECT_EQ(QApplication::focusWidget(), dialog.Tree()) << c.family;
        // The user's ticks stay as they were.
        EXPECT_FALSE(dialog.Tree()->GetCheck(dialog.Item(2))) << c.family;
    }
    CurrentModel().SetModelCode(kept);
}

} // namespace
} // namespace qv
