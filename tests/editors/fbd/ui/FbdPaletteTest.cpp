// The project tree as the FBD palette: its entries while the FBD editor is
// shown, and a click or right click on one choosing the view's tool.
#include "FbdViewFixture.h"

#include "app/FbdPaletteTree.h"
#include "controls/TreeHitTest.h"
#include "controls/ui/CCJTreeCtrl.h"
#include "core/services/ResourceStrings.h"
#include "editors/fbd/ui/FBDCursors.h"
#include "platform/qt/QtText.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/WaitFor.h"

namespace qv::test {
namespace {

CCJTreeCtrl& ProjectTree(CMainFrame& window) {
    return *window.ProjectTree();
}

void ClickItem(CCJTreeCtrl& tree, int32_t data, Qt::MouseButton button = Qt::LeftButton) {
    QTreeWidgetItem* item = tree.FindItemByData(data);
    ASSERT_NE(item, nullptr) << data;
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        up->setExpanded(true);
    tree.scrollToItem(item);
    DeliverPostedEvents();
    // A press on the item's label selects it.
    const QRect row = tree.visualItemRect(item);
    QPoint at = row.center();
    for (int x = 0; x < tree.viewport()->width(); ++x) {
        unsigned flags = 0;
        if (tree.HitTest(QPoint(x, row.center().y()), &flags) == item && flags == TreeHit::OnItemLabel) {
            at = QPoint(x + 4, row.center().y());
            break;
        }
    }
    QTest::mouseClick(tree.viewport(), button, Qt::NoModifier, at);
}

TEST_F(FbdViewWindow, PaletteHoldsEveryGroupAndToolWhileTheFbdEditorIsShown) {
    CCJTreeCtrl& tree = ProjectTree(window);
    for (int32_t group : {5000, 6000, 6100, 6200, 6300, 7000, 7700})
        EXPECT_NE(tree.FindItemByData(group), nullptr) << group;
    // A sample of the tool codes of every row kind of the palette.
    for (int32_t code : {6101, 6106, 6107, 6122, 6124, 6201, 6210, 6301, 6410, 6601, 6709,
                         6908, 7010, 7123, 7201, 7305, 7406, 7502, 7605, 7701, 7706})
        EXPECT_NE(tree.FindItemByData(code), nullptr) << code;
    EXPECT_EQ(tree.FindItemByData(6125), nullptr);
    EXPECT_EQ(tree.FindItemByData(6101)->text(0), QStringLiteral("X"));
    EXPECT_EQ(tree.FindItemByData(6303)->text(0), QStringLiteral("MOV"));
    SaveScreenshot(window, QStringLiteral("fbd_palette"));
}

TEST_F(FbdViewWindow, PaletteClickChoosesTheToolAndAGroupClearsIt) {
    CCJTreeCtrl& tree = ProjectTree(window);
    ClickItem(tree, 6303);
    EXPECT_EQ(view->PlacementTool(), 6303);
    EXPECT_EQ(view->CursorResource(), kFbdPlaceCursor);
    ClickItem(tree, 6300);
    EXPECT_EQ(view->PlacementTool(), 0);
    EXPECT_EQ(view->CursorResource(), 0);
    ClickItem(tree, 6101, Qt::RightButton);
    EXPECT_EQ(view->PlacementTool(), 6101);
}

// Escape ends the chosen tool as a right click does, whether the tree kept
// the focus after the click or the view took it.
TEST_F(FbdViewWindow, EscapeEndsThePalettesTool) {
    CCJTreeCtrl& tree = ProjectTree(window);
    for (QWidget* focused : {static_cast<QWidget*>(&tree), static_cast<QWidget*>(view)}) {
        SCOPED_TRACE(focused->metaObject()->className());
        ClickItem(tree, 6303);
        ASSERT_EQ(view->PlacementTool(), 6303);
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_EQ(view->PlacementTool(), 0);
        EXPECT_EQ(view->CursorResource(), 0);
    }
    // Without a tool in hand Escape changes nothing.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(view->PlacementTool(), 0);
}

TEST_F(FbdViewWindow, PaletteChoosesNothingWhileSimulating) {
    CCJTreeCtrl& tree = ProjectTree(window);
    window.GetOnlineState().simulating = true;
    ClickItem(tree, 6303);
    EXPECT_EQ(view->PlacementTool(), 0);
    window.GetOnlineState().simulating = false;
    ClickItem(tree, 6303);
    EXPECT_EQ(view->PlacementTool(), 6303);
}

TEST_F(FbdViewWindow, PaletteLeavesTheTreeWithTheFbdEditor) {
    CCJTreeCtrl& tree = ProjectTree(window);
    ASSERT_NE(tree.FindItemByData(5000), nullptr);
    // The ladder program made current: its editor shows, the palette goes.
    ClickItem(tree, TreeData::FirstProgram);
    EXPECT_TRUE(WaitFor([&] { return tree.FindItemByData(5000) == nullptr; }));
    ClickItem(tree, TreeData::FirstProgram + 1);
    EXPECT_TRUE(WaitFor([&] { return tree.FindItemByData(5000) != nullptr; }));
}

TEST_F(FbdViewWindow, PaletteTextsInEveryLanguage) {
    for (const auto& language : kInterfaceLanguages) {
        InterfaceLanguageScope scope(language.language);
        const std::vector<ProjectTreeItem> items = FbdPaletteTreeItems();
        for (const ProjectTreeItem& item : items)
            EXPECT_FALSE(item.text.empty()) << item.data;
        window.Frame().BuildProjectTree();
        CCJTreeCtrl& tree = ProjectTree(window);
        tree.FindItemByData(6100)->setExpanded(true);
        tree.FindItemByData(6300)->setExpanded(true);
        EXPECT_EQ(tree.FindItemByData(5000)->text(0), ToQString(ResourceString(67500)));
        SaveScreenshot(window, QStringLiteral("fbd_palette_%1").arg(QString::fromUtf8(language.name)));
    }
}

} // namespace
} // namespace qv::test
