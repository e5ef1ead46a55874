// The I/O page: inserting from the popup menu with the keys, refusals,
// descriptions, the Delete key, records of unknown kinds, an unknown model,
// and the settings dialogs a double click opens.
#include "params/ui/CParamIoPage.h"
#include "ParamsUiSupport.h"
#include "controls/ui/CCJTreeCtrl.h"
#include "params/ui/CAdChannelDlg.h"
#include "params/ui/CDaChannelDlg.h"
#include "support/ui/WaitFor.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

namespace qv::test {
namespace {

class ParamIoPage : public ParamsUiTest {
protected:
    void Open() {
        page = std::make_unique<CParamIoPage>(context);
        page->resize(600, 360);
        ASSERT_TRUE(ShowActive(*page));
    }
    QTreeWidgetItem* Item(int32_t data) const { return page->Tree().FindItemByData(data); }
    // A point on the item's label, where a press reaches the item.
    QPoint ItemPoint(int32_t data) const {
        const QRect row = page->Tree().visualItemRect(Item(data));
        return {row.left() + 8, row.center().y()};
    }
    void LeftClick(int32_t data) {
        QTest::mouseClick(page->Tree().viewport(), Qt::LeftButton, {}, ItemPoint(data));
    }
    // Opens the popup on an item with a right press and runs keys in it.
    void PopupKeys(int32_t data, std::initializer_list<Qt::Key> keys) {
        QTest::mousePress(page->Tree().viewport(), Qt::RightButton, {}, ItemPoint(data));
        ASSERT_TRUE(WaitFor([this] { return QApplication::activePopupWidget() != nullptr; }));
        for (Qt::Key key : keys) {
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_NE(popup, nullptr);
            QTest::keyClick(popup, key);
        }
        ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    }
    QString Description() const { return FindControl<QLabel>(*page, CParamIoPage::kIdDescription)->text(); }

    std::unique_ptr<CParamIoPage> page;
};

TEST_F(ParamIoPage, InsertsFromThePopupWithTheKeysAndDescribesTheClickedUnit) {
    Open();
    // Menu 171: KVX02, KVX03, KVX04 series; the first KVX02 entry is the 16EXD.
    PopupKeys(CParamIoPage::kBaseData, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Return});
    EXPECT_EQ(KindsOf(*doc), std::vector<int32_t>{0});
    ASSERT_NE(Item(101), nullptr);
    // The second series' second entry after the new module: KVX03-16EYR refused
    // after a KVX02 module.
    PopupKeys(101, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(ui.shown, std::vector<std::string>{"无法在KVX02扩展模块后插入KVX03扩展模块!"});
    EXPECT_EQ(KindsOf(*doc), std::vector<int32_t>{0});
    // After the base unit it goes first.
    PopupKeys(CParamIoPage::kBaseData,
              {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(KindsOf(*doc), (std::vector<int32_t>{11, 0}));
    EXPECT_EQ(page->Tree().GetItemText(Item(101)), "KVX03-16EYR");

    LeftClick(102);
    EXPECT_EQ(Description(), QString::fromUtf8("扩展机型: KVX02-16EXD\n输入: X20 ~ X37"));
    LeftClick(CParamIoPage::kBaseData);
    EXPECT_TRUE(Description().startsWith(QString::fromUtf8("主机机型: ")));
    EXPECT_FALSE(SaveScreenshot(*page, QStringLiteral("page_170_io_allocation")).isEmpty());
}

// An insertion leaves the chosen unit selected and described: the next
// command (the Delete key here) acts on the unit the user chose.
TEST_F(ParamIoPage, InsertingKeepsTheChosenUnitSelected) {
    AddModules({1, 3});
    Open();
    LeftClick(CParamIoPage::kBaseData);
    PopupKeys(CParamIoPage::kBaseData, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Return}); // KVX02-16EXD
    EXPECT_EQ(KindsOf(*doc), (std::vector<int32_t>{0, 1, 3}));
    EXPECT_EQ(page->Tree().GetSelectedItem(), Item(CParamIoPage::kBaseData));

    LeftClick(102);
    const QString described = Description();
    PopupKeys(102, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Return});
    EXPECT_EQ(KindsOf(*doc), (std::vector<int32_t>{0, 1, 0, 3}));
    EXPECT_EQ(page->Tree().GetSelectedItem(), Item(102));
    EXPECT_EQ(page->Tree().selectedItems(), QList<QTreeWidgetItem*>{Item(102)});
    EXPECT_EQ(Description(), described);
    QTest::keyClick(&page->Tree(), Qt::Key_Delete);
    EXPECT_EQ(KindsOf(*doc), (std::vector<int32_t>{0, 0, 3}));
}

TEST_F(ParamIoPage, DeleteKeyRemovesTheSelectedModuleOnly) {
    AddModules({0, 1});
    Open();
    LeftClick(CParamIoPage::kBaseData);
    QTest::keyClick(&page->Tree(), Qt::Key_Delete);
    EXPECT_EQ(doc->modules.size(), 2u);
    LeftClick(101);
    QTest::keyClick(&page->Tree(), Qt::Key_Delete);
    EXPECT_EQ(KindsOf(*doc), std::vector<int32_t>{1});
    EXPECT_EQ(page->Tree().GetSelectedItem(), Item(CParamIoPage::kBaseData));
    EXPECT_TRUE(Description().startsWith(QString::fromUtf8("主机机型: ")));
    EXPECT_EQ(doc->modules[0].yStart, 9);
    LeftClick(101);
    PopupKeys(101, {Qt::Key_Up, Qt::Key_Return}); // the last entry: delete
    EXPECT_TRUE(doc->modules.empty());
    EXPECT_EQ(doc->outputEnd, doc->baseUnit.yEnd);
}

TEST_F(ParamIoPage, WarnsOfBudgetOverruns) {
    AddModules({110, 110, 110, 110, 110});
    Open();
    EXPECT_EQ(FindControl<QLabel>(*page, CParamIoPage::kIdWarning)->text(),
              QString::fromUtf8("以下位置的数据超出范围:2,4,5"));
}

TEST_F(ParamIoPage, KeepsAndReportsARecordOfAnUnknownKind) {
    AddModules({0, 7, 1});
    Open();
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(doc->modules.size(), 3u);
    EXPECT_EQ(page->Tree().GetItemText(Item(102)), "7");
    LeftClick(102);
    QTest::keyClick(&page->Tree(), Qt::Key_Delete);
    EXPECT_EQ(KindsOf(*doc), (std::vector<int32_t>{0, 1}));
}

TEST_F(ParamIoPage, AnUnknownModelOffersOnlyTheDelete) {
    doc->SetModelName("NO-SUCH-MODEL");
    Open();
    QTest::mousePress(page->Tree().viewport(), Qt::RightButton, {}, ItemPoint(CParamIoPage::kBaseData));
    ASSERT_TRUE(WaitFor([this] { return page->Popup() != nullptr; }));
    QMenu* popup = page->Popup();
    for (QAction* action : popup->findChildren<QAction*>())
        if (action->objectName().toUInt() == 32889 || action->objectName().toUInt() == 33031) {
            EXPECT_FALSE(action->isEnabled());
        }
    EXPECT_TRUE(popup->findChild<QAction*>(QStringLiteral("32902"))->isEnabled());
    popup->close();
    EXPECT_TRUE(doc->modules.empty());
}

TEST_F(ParamIoPage, DoubleClickOnA3MaOpensTheAdThenTheDaDialog) {
    AddModules({30, 240});
    Open();
    int32_t adChannel = 0, daChannel = 0;
    WhenModal<CAdChannelDlg>([&](CAdChannelDlg* dialog) {
        adChannel = dialog->Channel();
        WhenModal<CDaChannelDlg>([&](CDaChannelDlg* da) {
            daChannel = da->Channel();
            Click(*da, kIdCancel);
        });
        Click(*dialog, kIdCancel);
    });
    QTest::mouseDClick(page->Tree().viewport(), Qt::LeftButton, {}, ItemPoint(102));
    EXPECT_EQ(adChannel, 9);
    EXPECT_EQ(daChannel, 1);
}

} // namespace
} // namespace qv::test
