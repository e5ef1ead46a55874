// The master dialog, the node id and COB-ID change and the node
// configuration dialog through real typing and clicking, offscreen: node ids
// free in the network, the 90-byte names, COB-IDs of the predefined
// connection set, and a node that changes only on OK.
#include "../NetworkTestNodes.h"
#include "NodeDialogInput.h"
#include "canopen/NetworkClipboardFile.h"
#include "canopen/PdoObjectNames.h"
#include "canopen/UncarriedPdoEntries.h"
#include "canopen/ui/CAutoSdoDlg.h"
#include "canopen/ui/CCanMasterDlg.h"
#include "canopen/ui/CCobIdDlg.h"
#include "canopen/ui/CErrorControlDlg.h"
#include "canopen/ui/CNodePdoDlg.h"
#include "canopen/ui/CPdoMapEditDlg.h"
#include "canopen/ui/CPdoPropDlg.h"
#include "canopen/ui/NodeDialogSet.h"
#include "canopen/ui/NodeDialogTexts.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "platform/ByteString.h"
#include "platform/DialogData.h"
#include "platform/TextCodec.h"
#include "platform/qt/QtText.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>

#include <fstream>
#include <sstream>

namespace qv::test {
namespace {

// ---- master -------------------------------------------------------------

TEST(CanMasterDialog, NodeIdMustLieInRangeAndBeFreeAmongTheSlaves) {
    const auto nodes = TestNetwork(1, {2, 3});
    struct Case {
        const char* id;
        bool accepted;
        int32_t message; // 0: the data exchange's own message
    };
    const Case cases[] = {{"0", false, 0},  {"128", false, 0}, {"1", true, 0},
                          {"127", true, 0}, {"x", false, 0},   {"3", false, CCanMasterDlg::kIdUsedMessage}};
    for (const Case& c : cases) {
        ScriptedUiServices ui;
        CCanMasterDlg dialog(nodes);
        dialog.settings = MasterSettingsOf(nodes[0]);
        ShowDialog(dialog);
        Retype(EditOf(dialog, CCanMasterDlg::kNodeIdId), c.id);
        ClickOk(dialog);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.id;
        ASSERT_EQ(ui.shown.size(), c.accepted ? 0u : 1u) << c.id;
        if (c.message) {
            EXPECT_EQ(ui.shown[0], ResourceString(c.message));
        }
        if (!c.accepted) {
            EXPECT_TRUE(EditOf(dialog, CCanMasterDlg::kNodeIdId)->hasFocus()) << c.id;
            EXPECT_EQ(EditOf(dialog, CCanMasterDlg::kNodeIdId)->selectedText(), QString::fromLatin1(c.id))
                << c.id;
        }
    }
}

TEST(CanMasterDialog, TakesEveryFieldBackOnOk) {
    ScriptedUiServices ui;
    auto nodes = TestNetwork(1, {2});
    CCanMasterDlg dialog(nodes);
    dialog.settings = MasterSettingsOf(nodes[0]);
    ShowDialog(dialog);
    auto* baud = FindControl<QComboBox>(dialog, CCanMasterDlg::kBaudComboId);
    ASSERT_EQ(baud->count(), 8);
    EXPECT_EQ(baud->currentIndex(), 7);
    EXPECT_EQ(baud->itemText(3), "125Kbps");
    baud->setFocus();
    QTest::keyClick(baud, Qt::Key_Up);
    // The SYNC COB-ID is hexadecimal, as the node dialog's COB-IDs are.
    auto* sync = EditOf(dialog, CCanMasterDlg::kSyncCobIdId);
    EXPECT_EQ(sync->text(), "80");
    Retype(sync, "a0");
    EXPECT_EQ(sync->text(), "A0");
    Retype(EditOf(dialog, CCanMasterDlg::kSyncPeriodId), "20");
    Retype(EditOf(dialog, CCanMasterDlg::kHeartbeatId), "0"); // heartbeat off
    Retype(EditOf(dialog, CCanMasterDlg::kNameId), "Line 4");
    ClickOk(dialog);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.settings, (MasterSettings{1, "Line 4", 0xA0, 20, 0, 6}));
    EXPECT_TRUE(ui.shown.empty());
}

// A number past what the field's type holds is refused naming the field's
// own range, as any other number outside it is.
TEST(CanMasterDialog, ANumberPastItsTypeIsRefusedNamingTheFieldsRange) {
    const auto nodes = TestNetwork(1, {2});
    const struct {
        int field;
        int64_t min;
        int64_t max;
    } cases[] = {{CCanMasterDlg::kNodeIdId, 1, kMaxNodeId},
                 {CCanMasterDlg::kHeartbeatId, 0, kMaxFrameTime},
                 {CCanMasterDlg::kSyncPeriodId, 0, kMaxSyncPeriodMs}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ScriptedUiServices ui;
        CCanMasterDlg dialog(nodes);
        dialog.settings = MasterSettingsOf(nodes[0]);
        const MasterSettings opened = dialog.settings;
        ShowDialog(dialog);
        Retype(EditOf(dialog, c.field), "99999999999");
        ClickOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ui.shown, std::vector<std::string>{IntegerRangeMessage(c.min, c.max)});
        EXPECT_EQ(dialog.settings, opened);
    }
}

// The SYNC COB-ID is taken from 1 to 7FE, as a PDO's is.
TEST(CanMasterDialog, TheSyncCobIdLiesFrom1To7FE) {
    const auto nodes = TestNetwork(1, {2});
    const struct {
        const char* text;
        int32_t cobId; // 0: refused
    } cases[] = {{"1", 1}, {"7FE", 0x7FE}, {"80", 0x80}, {"7FF", 0}, {"0", 0}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedUiServices ui;
        CCanMasterDlg dialog(nodes);
        dialog.settings = MasterSettingsOf(nodes[0]);
        ShowDialog(dialog);
        auto* sync = EditOf(dialog, CCanMasterDlg::kSyncCobIdId);
        Retype(sync, c.text);
        ClickOk(dialog);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.cobId != 0);
        if (c.cobId != 0) {
            EXPECT_EQ(dialog.settings.syncCobId, c.cobId);
            EXPECT_TRUE(ui.shown.empty());
            continue;
        }
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0], "COB-ID必须为1到7FE!");
        EXPECT_TRUE(sync->hasFocus());
    }
}

// Both dialogs that name a node hold the name to 90 bytes as it is typed
// or pasted.
TEST(NodeNames, StopAtNinetyBytesWithTheCaretKept) {
    const auto nodes = TestNetwork(1, {2});
    const QString ninety(90, QLatin1Char('n'));
    CCanMasterDlg master(nodes);
    CNodePdoDlg node(nodes, 1);
    node.configuration = NodeConfigurationOf(nodes, 1);
    const std::pair<QDialog*, int> edits[] = {{&master, CCanMasterDlg::kNameId},
                                              {&node, CNodePdoDlg::kNameId}};
    for (const auto& [dialog, id] : edits) {
        ShowDialog(*dialog);
        QLineEdit* name = EditOf(*dialog, id);
        Retype(name, ninety);
        EXPECT_EQ(name->text(), ninety);
        name->setCursorPosition(40);
        QTest::keyClicks(name, "x");
        EXPECT_EQ(name->text(), ninety);
        EXPECT_EQ(name->cursorPosition(), 40);
        // A paste that would make it longer leaves the name as it was.
        Retype(name, QString(80, QLatin1Char('a')));
        QGuiApplication::clipboard()->setText(QString(11, QLatin1Char('b')));
        name->end(false);
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(name->text(), QString(80, QLatin1Char('a')));
    }
}

// A Chinese character takes two of the 90 bytes, as it does once written:
// 45 fit, a 46th is refused. A name the dialog opened with, in characters
// of the other script than the interface's and a byte of no character,
// goes back as it was on OK.
TEST(NodeNames, AChineseCharacterTakesTwoBytesAndANameShownGoesBackAsItWas) {
    const auto nodes = TestNetwork(1, {2});
    const QString fortyFive = QString::fromUtf8("馬達驅").repeated(15);
    ASSERT_EQ(fortyFive.size(), 45);
    ScriptedUiServices ui;
    CCanMasterDlg master(nodes);
    master.settings = MasterSettingsOf(nodes[0]);
    // A byte of no character of the file's code page is kept as an escape.
    const std::string opened = "輸送帶控制站" + TextOfCodePoint(kFirstByteEscape + 0x7F);
    master.settings.name = opened;
    ShowDialog(master);
    QLineEdit* name = EditOf(master, CCanMasterDlg::kNameId);
    EXPECT_TRUE(name->text().startsWith(QString::fromUtf8("輸送帶控制站")));
    ClickOk(master);
    ASSERT_EQ(master.result(), QDialog::Accepted);
    EXPECT_EQ(master.settings.name, opened);

    CNodePdoDlg node(nodes, 1);
    node.configuration = NodeConfigurationOf(nodes, 1);
    ShowDialog(node);
    name = EditOf(node, CNodePdoDlg::kNameId);
    // Pasted, as an input method would put them in.
    name->setFocus();
    name->selectAll();
    QGuiApplication::clipboard()->setText(fortyFive);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), fortyFive);
    QGuiApplication::clipboard()->setText(QString::fromUtf8("馬"));
    name->end(false);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), fortyFive);
    name->backspace();
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), fortyFive.left(44) + QString::fromUtf8("馬"));
}

// ---- node id and COB-IDs ---------------------------------------------------

std::vector<NodePdo> PredefinedSetPdos() {
    return {ConfiguredPdo(0x1400, 0x211), ConfiguredPdo(0x1404, 0x444), ConfiguredPdo(0x1800, 0x191),
            ConfiguredPdo(0x1803, 0x491), ConfiguredPdo(0x1804, 0x3A0)};
}

std::vector<int32_t> CobIds(const std::vector<NodePdo>& pdos) {
    std::vector<int32_t> ids;
    for (const NodePdo& pdo : pdos)
        ids.push_back(pdo.cobId);
    return ids;
}

void ClickCheckBox(NodeDialogList* list, int row) {
    const QPoint at(list->columnViewportPosition(0) + 10,
                    list->rowViewportPosition(row) + list->rowHeight(row) / 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

TEST(CobIdDialog, OpensWithEveryRowTickedAndUnchanged) {
    const auto nodes = TestNetwork(1, {17});
    CCobIdDlg dialog(nodes, 1);
    dialog.nodeId = 17;
    dialog.pdos = PredefinedSetPdos();
    ShowDialog(dialog);
    auto* list = FindControl<NodeDialogList>(dialog, CCobIdDlg::kPdoListId);
    ASSERT_EQ(list->rowCount(), 5);
    for (int row = 0; row < 5; ++row) {
        EXPECT_TRUE(list->RowChecked(row));
        EXPECT_EQ(list->CellText(row, 1), list->CellText(row, 3));
    }
    EXPECT_EQ(RowTexts(*list, 0), (std::vector<std::string>{"", "211", "-->", "211"}));
    EXPECT_TRUE(FindControl<QCheckBox>(dialog, CCobIdDlg::kSelectAllId)->isChecked());
    EXPECT_EQ(EditOf(dialog, CCobIdDlg::kNodeIdId)->text(), "17");
}

TEST(CobIdDialog, ApplyMovesTickedPdosToThePredefinedSet) {
    const auto nodes = TestNetwork(1, {17});
    struct Case {
        const char* nodeId;
        int untickedRow; // -1: every row ticked
        std::vector<int32_t> cobIds;
        size_t messages;
    };
    const Case cases[] = {
        {"5", -1, {0x205, 0x444, 0x185, 0x485, 0x3A0}, 0},
        {"5", 2, {0x205, 0x444, 0x191, 0x485, 0x3A0}, 0},
        // Out of range: reported, and used all the same.
        {"200", -1, {0x200 + 200, 0x444, 0x180 + 200, 0x480 + 200, 0x3A0}, 1},
        // COB-IDs past 7FF are refused: nothing changes.
        {"2000", -1, {0x211, 0x444, 0x191, 0x491, 0x3A0}, 2},
    };
    for (const Case& c : cases) {
        ScriptedUiServices ui;
        CCobIdDlg dialog(nodes, 1);
        dialog.nodeId = 17;
        dialog.pdos = PredefinedSetPdos();
        ShowDialog(dialog);
        auto* list = FindControl<NodeDialogList>(dialog, CCobIdDlg::kPdoListId);
        if (c.untickedRow >= 0) ClickCheckBox(list, c.untickedRow);
        Retype(EditOf(dialog, CCobIdDlg::kNodeIdId), c.nodeId);
        ClickButton(dialog, CCobIdDlg::kApplyId);
        EXPECT_EQ(CobIds(dialog.pdos), c.cobIds) << c.nodeId;
        EXPECT_EQ(ui.shown.size(), c.messages) << c.nodeId;
        for (size_t i = 0; i < c.cobIds.size(); ++i)
            EXPECT_EQ(list->CellText(int(i), 3), HexText(c.cobIds[i])) << c.nodeId;
        if (c.messages == 2) {
            EXPECT_EQ(ui.shown[1], ResourceString(CCobIdDlg::kCobIdTooLargeMessage));
        }
    }
}

TEST(CobIdDialog, SelectAllTicksAndUnticksEveryRow) {
    const auto nodes = TestNetwork(1, {17});
    CCobIdDlg dialog(nodes, 1);
    dialog.nodeId = 17;
    dialog.pdos = PredefinedSetPdos();
    ShowDialog(dialog);
    auto* list = FindControl<NodeDialogList>(dialog, CCobIdDlg::kPdoListId);
    auto* all = FindControl<QCheckBox>(dialog, CCobIdDlg::kSelectAllId);
    QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(6, all->height() / 2));
    for (int row = 0; row < list->rowCount(); ++row)
        EXPECT_FALSE(list->RowChecked(row));
    Retype(EditOf(dialog, CCobIdDlg::kNodeIdId), "5");
    ClickButton(dialog, CCobIdDlg::kApplyId);
    EXPECT_EQ(CobIds(dialog.pdos), CobIds(PredefinedSetPdos()));
    QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(6, all->height() / 2));
    for (int row = 0; row < list->rowCount(); ++row)
        EXPECT_TRUE(list->RowChecked(row));
}

TEST(CobIdDialog, OkRefusesAnIdThatAnotherNodeHolds) {
    const auto nodes = TestNetwork(1, {17, 18});
    struct Case {
        const char* nodeId;
        bool accepted;
    };
    // The node's own id is no clash; the master's or another slave's is.
    // Ids past 32, which the download refuses, are refused here too.
    for (const Case& c :
         {Case{"17", true}, Case{"18", false}, Case{"1", false}, Case{"33", false}, Case{"200", false}}) {
        ScriptedUiServices ui;
        CCobIdDlg dialog(nodes, 1);
        dialog.nodeId = 17;
        ShowDialog(dialog);
        Retype(EditOf(dialog, CCobIdDlg::kNodeIdId), c.nodeId);
        ClickOk(dialog);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.nodeId;
        EXPECT_EQ(ui.shown.size(), c.accepted ? 0u : 1u) << c.nodeId;
        if (!c.accepted) {
            EXPECT_TRUE(EditOf(dialog, CCobIdDlg::kNodeIdId)->hasFocus()) << c.nodeId;
        }
    }
}

// ---- node configuration ----------------------------------------------------

// Master 1, the configured slave 17 at index 1 and a slave 18. The slave's
// file offers RxPDO 1-3 and TxPDO 1-2 with COB-ID bases of the predefined
// set, two mappable objects, and holds RxPDO 1 and a TxPDO 4 that its file
// no longer offers.
std::vector<CNetworkNode> ConfiguredNetwork() {
    auto nodes = TestNetwork(1, {17, 18});
    EdsDevice& eds = nodes[1].eds;
    eds.productName = "IO Module";
    eds.vendorId = "0000029C";
    eds.pdoObjects = {OfferedPdo(0x1400, 0x200), OfferedPdo(0x1401, 0x300), OfferedPdo(0x1402, 0x400),
                      OfferedPdo(0x1800, 0x180), OfferedPdo(0x1801, 0x280)};
    eds.pdoObjects[3].inhibitTime = 5;
    eds.pdoObjects[3].eventTimer = 100;
    eds.mappableObjects = {{0x6000, 1, "ro", "Read input", 1, 8}, {0x6200, 1, "rw", "Write output", 2, 16}};
    eds.nodePdos = {ConfiguredPdo(0x1400, 0x211), ConfiguredPdo(0x1803, 0x491)};
    nodes[1].mapped = 1;
    nodes[1].rxDataStart = 10;
    nodes[1].txDataStart = 20;
    eds.nodePdos[0].dataAddress = 10;
    return nodes;
}

void OpenNodeDialog(CNodePdoDlg& dialog, const std::vector<CNetworkNode>& nodes) {
    dialog.configuration = NodeConfigurationOf(nodes, 1);
    ShowDialog(dialog);
}

std::vector<std::string> PdoNames(const std::vector<NodePdo>& pdos) {
    std::vector<std::string> names;
    for (const NodePdo& pdo : pdos)
        names.push_back(pdo.name);
    return names;
}

TEST(NodePdoDialog, ShowsTheNodeAndItsPdos) {
    const auto nodes = ConfiguredNetwork();
    CNodePdoDlg dialog(nodes, 1);
    OpenNodeDialog(dialog, nodes);
    EXPECT_EQ(EditOf(dialog, CNodePdoDlg::kNodeIdId)->text(), "17");
    EXPECT_EQ(EditOf(dialog, CNodePdoDlg::kNameId)->text(), "IO Module");
    EXPECT_EQ(FindControl<QLabel>(dialog, CNodePdoDlg::kVendorId)->text(), "0000029C");
    EXPECT_EQ(FindControl<QLabel>(dialog, CNodePdoDlg::kEmergencyCobIdId)->text(), "91");
    EXPECT_EQ(FindControl<QLabel>(dialog, CNodePdoDlg::kNodeGuardCobIdId)->text(), "711");
    EXPECT_EQ(RowTexts(*ListOf(dialog, CNodePdoDlg::kOfferedListId), 0),
              (std::vector<std::string>{"1400", ResourceString(kReceivePdoObjectText), "255", "-", "-"}));
    EXPECT_EQ(RowTexts(*ListOf(dialog, CNodePdoDlg::kOfferedListId), 3),
              (std::vector<std::string>{"1800", ResourceString(kTransmitPdoObjectText), "255", "5", "100"}));
    EXPECT_EQ(RowTexts(*ListOf(dialog, CNodePdoDlg::kPdoListId), 1),
              (std::vector<std::string>{"1803", "491", "Tx", "0", "0", "TxPDO 4"}));
    // The lengths are the PDOs' bytes, and their heading says so.
    EXPECT_EQ(ListOf(dialog, CNodePdoDlg::kPdoListId)->horizontalHeaderItem(3)->text(),
              ToQString(ResourceString(69478)));
    for (int id :
         {CNodePdoDlg::kAddId, CNodePdoDlg::kDeleteId, CNodePdoDlg::kMappingId, CNodePdoDlg::kPropertiesId})
        EXPECT_FALSE(FindControl<QPushButton>(dialog, id)->isEnabled()) << id;
}

// The PDOs the EDS file offers keep the reader's names; the dialog shows
// them in the interface language, any other name as it is.
TEST(NodePdoDialog, OfferedPdosAreNamedInTheInterfaceLanguage) {
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        InterfaceLanguageScope scope(language.language);
        auto nodes = ConfiguredNetwork();
        nodes[1].eds.pdoObjects[1].name = "Vendor's own PDO";
        CNodePdoDlg dialog(nodes, 1);
        OpenNodeDialog(dialog, nodes);
        const NodeDialogList& offered = *ListOf(dialog, CNodePdoDlg::kOfferedListId);
        const std::string receive = ResourceString(kReceivePdoObjectText);
        const std::string transmit = ResourceString(kTransmitPdoObjectText);
        EXPECT_EQ(offered.CellText(0, 1), receive);
        EXPECT_EQ(offered.CellText(1, 1), "Vendor's own PDO");
        EXPECT_EQ(offered.CellText(3, 1), transmit);
        if (language.language != GlossiaEnglish) {
            EXPECT_NE(receive, kReceivePdoObjectName);
            EXPECT_NE(transmit, kTransmitPdoObjectName);
        }
        EXPECT_EQ(nodes[1].eds.pdoObjects[0].name, kReceivePdoObjectName);
        SaveScreenshot(
            dialog, QStringLiteral("node_configuration_offered_pdos_%1").arg(QLatin1String(language.name)));
    }
}

TEST(NodePdoDialog, AddedPdosKeepAscendingIndexAndNoDoubles) {
    ScriptedUiServices ui;
    auto nodes = ConfiguredNetwork();
    nodes[1].eds.nodePdos.clear();
    CNodePdoDlg dialog(nodes, 1);
    OpenNodeDialog(dialog, nodes);
    auto* offered = ListOf(dialog, CNodePdoDlg::kOfferedListId);
    auto* pdos = ListOf(dialog, CNodePdoDlg::kPdoListId);
    // TxPDO 2, then RxPDO 3 (button), RxPDO 1 twice.
    DoubleClickRow(offered, 4);
    ClickRow(offered, 2);
    EXPECT_TRUE(FindControl<QPushButton>(dialog, CNodePdoDlg::kAddId)->isEnabled());
    ClickButton(dialog, CNodePdoDlg::kAddId);
    DoubleClickRow(offered, 0);
    DoubleClickRow(offered, 0);
    EXPECT_EQ(PdoNames(dialog.configuration.pdos),
              (std::vector<std::string>{"RxPDO 1", "RxPDO 3", "TxPDO 2"}));
    EXPECT_EQ(CobIds(dialog.configuration.pdos), (std::vector<int32_t>{0x211, 0x411, 0x291}));
    ASSERT_EQ(pdos->rowCount(), 3);
    EXPECT_EQ(pdos->CellText(1, 5), "RxPDO 3");
    EXPECT_TRUE(ui.shown.empty());
    // Delete the selected one.
    ClickRow(pdos, 1);
    ClickButton(dialog, CNodePdoDlg::kDeleteId);
    EXPECT_EQ(PdoNames(dialog.configuration.pdos), (std::vector<std::string>{"RxPDO 1", "TxPDO 2"}));
    EXPECT_FALSE(FindControl<QPushButton>(dialog, CNodePdoDlg::kMappingId)->isEnabled());
}

TEST(NodePdoDialog, OkChecksTheIdRangeThenOfferedPdosThenFreeIds) {
    ScriptedUiServices ui;
    const auto nodes = ConfiguredNetwork();
    CNodePdoDlg dialog(nodes, 1);
    OpenNodeDialog(dialog, nodes);
    auto* id = EditOf(dialog, CNodePdoDlg::kNodeIdId);
    auto* pdos = ListOf(dialog, CNodePdoDlg::kPdoListId);
    // The download takes node ids 1 to 32: the dialog takes no other, and
    // says so.
    for (const char* outOfRange : {"0", "33", "127", "128"}) {
        Retype(id, outOfRange);
        ClickOk(dialog);
        EXPECT_TRUE(dialog.isVisible()) << outOfRange;
        EXPECT_TRUE(id->hasFocus()) << outOfRange;
    }
    ASSERT_EQ(ui.shown.size(), 4u);
    for (const std::string& message : ui.shown)
        EXPECT_NE(message.find("32"), std::string::npos) << message;
    // TxPDO 4 is no longer offered: its row is selected until it is deleted.
    Retype(id, "18");
    ClickOk(dialog);
    ASSERT_EQ(ui.shown.size(), 5u);
    EXPECT_EQ(ui.shown[4], ResourceString(CNodePdoDlg::kUnofferedPdoMessage));
    EXPECT_EQ(pdos->FirstSelectedRow(), 1);
    EXPECT_TRUE(pdos->hasFocus());
    ClickButton(dialog, CNodePdoDlg::kDeleteId);
    // 18 and the master's 1 are taken.
    for (const char* taken : {"18", "1"}) {
        Retype(id, taken);
        ClickOk(dialog);
        EXPECT_EQ(ui.shown.back(), ResourceString(CNodePdoDlg::kIdUsedMessage)) << taken;
        EXPECT_TRUE(id->hasFocus()) << taken;
        EXPECT_EQ(id->selectedText(), QString::fromLatin1(taken));
    }
    // A new id changes neither the COB-IDs nor the texts shown for them
    // unless the user moves the PDOs with it.
    Retype(id, "20");
    ui.answers = {MsgBox::IdNo};
    ClickOk(dialog);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.configuration.nodeId, 20);
    EXPECT_EQ(CobIds(dialog.configuration.pdos), (std::vector<int32_t>{0x211}));
    EXPECT_EQ(dialog.configuration.emergencyCobIdText, "91");
}

TEST(NodePdoDialog, MappingAndPropertiesEditTheSelectedPdo) {
    ScriptedUiServices ui;
    const auto nodes = ConfiguredNetwork();
    CNodePdoDlg dialog(nodes, 1);
    OpenNodeDialog(dialog, nodes);
    auto* pdos = ListOf(dialog, CNodePdoDlg::kPdoListId);
    ClickRow(pdos, 0);
    WhenDialog(CPdoMapEditDlg::kIdd, [](QDialog* editor) {
        EXPECT_EQ(FindControl<QLabel>(*editor, CPdoMapEditDlg::kIndexTextId)->text(), "1600h");
        EXPECT_EQ(FindControl<QLabel>(*editor, CPdoMapEditDlg::kNameId)->text(), "RxPDO 1");
        // A receive PDO is offered the one object it can write.
        DoubleClickRow(FindControl<NodeDialogList>(*editor, CPdoMapEditDlg::kObjectListId), 0);
        ClickOk(*editor);
    });
    ClickButton(dialog, CNodePdoDlg::kMappingId);
    EXPECT_EQ(dialog.configuration.pdos[0].mappedLength, 2);
    ASSERT_EQ(dialog.configuration.pdos[0].mapping.size(), 1u);
    EXPECT_EQ(pdos->CellText(0, 3), "2");

    WhenDialog(CPdoPropDlg::kIdd, [](QDialog* editor) {
        auto* cobId = FindControl<QLineEdit>(*editor, CPdoPropDlg::kCobIdId);
        EXPECT_EQ(cobId->text(), "211");
        EXPECT_FALSE(FindControl<QLineEdit>(*editor, CPdoPropDlg::kEventTimerId)->isEnabled());
        Retype(cobId, "2a0");
        auto* combo = FindControl<QComboBox>(*editor, CPdoPropDlg::kTypeComboId);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        ClickOk(*editor);
    });
    ClickButton(dialog, CNodePdoDlg::kPropertiesId);
    EXPECT_EQ(dialog.configuration.pdos[0].cobId, 0x2A0);
    EXPECT_EQ(dialog.configuration.pdos[0].transmissionType, 0);
    EXPECT_EQ(RowTexts(*pdos, 0), (std::vector<std::string>{"1400", "2A0", "Rx", "2", "0", "RxPDO 1"}));
    EXPECT_TRUE(ui.shown.empty());
}

TEST(NodePdoDialog, ChangeOfIdAndCobIdsStartsFromTheIdTypedAndCancelKeepsIt) {
    ScriptedUiServices ui;
    const auto nodes = ConfiguredNetwork();
    CNodePdoDlg dialog(nodes, 1);
    OpenNodeDialog(dialog, nodes);
    auto* id = EditOf(dialog, CNodePdoDlg::kNodeIdId);
    WhenDialog(CCobIdDlg::kIdd, [](QDialog* editor) {
        Retype(FindControl<QLineEdit>(*editor, CCobIdDlg::kNodeIdId), "5");
        ClickButton(*editor, CCobIdDlg::kApplyId);
        ClickOk(*editor);
    });
    ClickButton(dialog, CNodePdoDlg::kChangeCobIdsId);
    EXPECT_EQ(dialog.configuration.nodeId, 5);
    EXPECT_EQ(CobIds(dialog.configuration.pdos), (std::vector<int32_t>{0x205, 0x485}));
    EXPECT_EQ(id->text(), "5");
    EXPECT_EQ(ListOf(dialog, CNodePdoDlg::kPdoListId)->CellText(1, 1), "485");
    // The change opens on the id typed; Cancel takes nothing back and
    // leaves the id typed in its field.
    Retype(id, "9");
    QString opened;
    WhenDialog(CCobIdDlg::kIdd, [&opened](QDialog* editor) {
        auto* editorId = FindControl<QLineEdit>(*editor, CCobIdDlg::kNodeIdId);
        opened = editorId->text();
        Retype(editorId, "7");
        ClickButton(*editor, CCobIdDlg::kApplyId);
        editor->reject();
    });
    ui.answers = {MsgBox::IdNo};
    ClickButton(dialog, CNodePdoDlg::kChangeCobIdsId);
    EXPECT_EQ(opened, "9");
    EXPECT_EQ(id->text(), "9");
    EXPECT_EQ(dialog.configuration.nodeId, 5);
    EXPECT_EQ(CobIds(dialog.configuration.pdos), (std::vector<int32_t>{0x205, 0x485}));
}

// An id that OK refuses is not taken: a PDO added afterwards and the COB-ID
// change follow the id last taken, and a Cancel there leaves the id typed
// since in its field.
TEST(NodePdoDialog, AnIdRefusedOnOkIsNotTakenUp) {
    ScriptedUiServices ui;
    const auto nodes = ConfiguredNetwork();
    CNodePdoDlg dialog(nodes, 1);
    OpenNodeDialog(dialog, nodes);
    auto* id = EditOf(dialog, CNodePdoDlg::kNodeIdId);
    Retype(id, "200");
    ClickOk(dialog);
    ASSERT_TRUE(dialog.isVisible());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(dialog.configuration.nodeId, 17);
    // RxPDO 2 on the predefined COB-ID of node 17.
    ClickRow(ListOf(dialog, CNodePdoDlg::kOfferedListId), 1);
    ClickButton(dialog, CNodePdoDlg::kAddId);
    EXPECT_EQ(CobIds(dialog.configuration.pdos), (std::vector<int32_t>{0x211, 0x311, 0x491}));
    Retype(id, "5");
    QString opened;
    WhenDialog(CCobIdDlg::kIdd, [&opened](QDialog* editor) {
        opened = FindControl<QLineEdit>(*editor, CCobIdDlg::kNodeIdId)->text();
        editor->reject();
    });
    ClickButton(dialog, CNodePdoDlg::kChangeCobIdsId);
    EXPECT_EQ(opened, "5");
    EXPECT_EQ(id->text(), "5");
}

// A drive at node 8 whose PDOs sit on the predefined COB-IDs of its id,
// but for TxPDO 2 (given its own COB-ID) and RxPDO 5 (none predefined).
std::vector<CNetworkNode> DriveNetwork() {
    auto nodes = TestNetwork(1, {8});
    EdsDevice& eds = nodes[1].eds;
    eds.productName = "Servo Drive 400";
    for (int32_t index : {0x1400, 0x1401, 0x1404, 0x1800, 0x1801})
        eds.pdoObjects.push_back(OfferedPdo(index, 0));
    eds.nodePdos = {ConfiguredPdo(0x1400, 0x208), ConfiguredPdo(0x1401, 0x308), ConfiguredPdo(0x1404, 0x222),
                    ConfiguredPdo(0x1800, 0x188), ConfiguredPdo(0x1801, 0x250)};
    return nodes;
}

std::string MoveLine(const char* pdo, const char* from, const char* to) {
    return FormatMessageArgs(69468, {pdo, from, to});
}

// A node id typed into the field offers to move the PDOs still on the
// predefined COB-IDs of the old id; Yes moves them, the others stay.
TEST(NodePdoDialog, ANewIdOffersToMoveThePredefinedCobIdsWithIt) {
    ScriptedUiServices ui;
    const auto nodes = DriveNetwork();
    CNodePdoDlg dialog(nodes, 1);
    OpenNodeDialog(dialog, nodes);
    Retype(EditOf(dialog, CNodePdoDlg::kNodeIdId), "12");
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("node_dialog_new_id")).isEmpty());
    ClickOk(dialog);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const std::string lines = MoveLine("RxPDO 1", "208", "20C") + "\n" + MoveLine("RxPDO 2", "308", "30C") +
                              "\n" + MoveLine("TxPDO 1", "188", "18C");
    ASSERT_EQ(ui.shown, std::vector<std::string>{FormatMessageArgs(69467, {8, 12, 8, lines, 12})});
    EXPECT_EQ(ui.flags[0], unsigned(MsgBox::YesNo | MsgBox::IconQuestion));
    EXPECT_EQ(dialog.configuration.nodeId, 12);
    EXPECT_EQ(CobIds(dialog.configuration.pdos), (std::vector<int32_t>{0x20C, 0x30C, 0x222, 0x18C, 0x250}));
    EXPECT_EQ(ListOf(dialog, CNodePdoDlg::kPdoListId)->CellText(3, 1), "18C");

    // Without a new id nothing is asked.
    ScriptedUiServices quiet;
    CNodePdoDlg same(nodes, 1);
    OpenNodeDialog(same, nodes);
    ClickOk(same);
    EXPECT_EQ(same.result(), QDialog::Accepted);
    EXPECT_TRUE(quiet.shown.empty());
}

// A second node of the same device kept the first one's COB-IDs: OK names
// every node and PDO of each COB-ID the node shares, with another PDO or
// with a node's SDO, emergency or heartbeat identifier, and No keeps the
// dialog open. What other nodes share among themselves is not the node's.
TEST(NodePdoDialog, OkNamesTheNodesThatShareACobId) {
    ScriptedUiServices ui;
    auto nodes = DriveNetwork();
    nodes.push_back(nodes[1]);
    nodes[1].nodeId = 12; // moved from 8 without its COB-IDs
    nodes[2].SetPosition(2);
    nodes[2].eds.nodePdos.erase(nodes[2].eds.nodePdos.begin() + 1); // no RxPDO 2
    nodes.push_back(nodes[2]);
    nodes[3].nodeId = 20;
    nodes[3].SetPosition(3);
    // Node 20: two PDOs on one COB-ID and one on node 12's heartbeat (not
    // node 8's), one on node 8's SDO response.
    nodes[3].eds.nodePdos = {ConfiguredPdo(0x1400, 0x70C), ConfiguredPdo(0x1401, 0x588),
                             ConfiguredPdo(0x1800, 0x194), ConfiguredPdo(0x1801, 0x194)};
    CNodePdoDlg dialog(nodes, 2);
    dialog.configuration = NodeConfigurationOf(nodes, 2);
    ShowDialog(dialog);
    ui.answers = {MsgBox::IdNo};
    ClickOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(ui.shown, std::vector<std::string>{"以下COB-ID被多个报文使用：\n"
                                                 "COB-ID 188h：节点12的TxPDO 1、节点8的TxPDO 1\n"
                                                 "COB-ID 208h：节点12的RxPDO 1、节点8的RxPDO 1\n"
                                                 "COB-ID 222h：节点12的RxPDO 5、节点8的RxPDO 5\n"
                                                 "COB-ID 250h：节点12的TxPDO 2、节点8的TxPDO 2\n"
                                                 "COB-ID 588h：节点20的RxPDO 2、节点8的SDO应答\n"
                                                 "仍然保存该节点的配置吗？"});
    EXPECT_EQ(ui.flags[0], unsigned(MsgBox::YesNo | MsgBox::IconWarning));
    // Yes keeps the configuration as it is.
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ui.shown.size(), 2u);
}

// A node uploaded from a device the library lacks knows its identity and
// what the controller gave it, nothing of its EDS file: OK, and OK in its
// mapping editor, keep its PDOs and their mapping as they are.
TEST(NodePdoDialog, ANodeWithoutItsDeviceDescriptionKeepsWhatTheControllerGaveIt) {
    ScriptedUiServices ui;
    auto nodes = TestNetwork(1, {17});
    EdsDevice& eds = nodes[1].eds;
    eds.vendorId = "0000029C";
    eds.nodePdos = {ConfiguredPdo(0x1400, 0x211), ConfiguredPdo(0x1801, 0x291)};
    eds.nodePdos[0].mapping = {{0x6200, 1, "", 8, 1}, {0x6411, 1, "", 16, 2}};
    eds.nodePdos[0].mappedLength = 3;
    eds.nodePdos[1].mapping = {{0x6000, 1, "", 8, 1}};
    eds.nodePdos[1].mappedLength = 1;
    CNodePdoDlg dialog(nodes, 1);
    OpenNodeDialog(dialog, nodes);
    ClickRow(ListOf(dialog, CNodePdoDlg::kPdoListId), 0);
    WhenDialog(CPdoMapEditDlg::kIdd, [](QDialog* editor) {
        ClickOk(*editor);
        // A refused OK leaves the editor open: close it, so the test goes on.
        EXPECT_FALSE(editor->isVisible());
        if (editor->isVisible()) editor->reject();
    });
    ClickButton(dialog, CNodePdoDlg::kMappingId);
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();
    EXPECT_EQ(dialog.configuration.pdos, eds.nodePdos);
}

// A node stored before such objects were left out maps a read-only object
// into a receive PDO: OK takes it out of the mapping and names it.
TEST(NodePdoDialog, OkLeavesOutAReadOnlyObjectOfAStoredReceivePdo) {
    ScriptedUiServices ui;
    auto nodes = DriveNetwork();
    EdsDevice& eds = nodes[1].eds;
    eds.mappableObjects = {{0x6040, 0, "rw", "Controlword", 16}, {0x6041, 0, "ro", "Statusword", 16}};
    eds.nodePdos[0].mapping = {{0x6040, 0, "Controlword", 0, 2}, {0x6041, 0, "Statusword", 0, 2}};
    eds.nodePdos[0].mappedLength = 4;
    CNodePdoDlg dialog(nodes, 1);
    OpenNodeDialog(dialog, nodes);
    ClickOk(dialog);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(ui.shown,
              std::vector<std::string>{
                  "节点8（Servo Drive 400）：PDO只能映射设备允许映射的对象，接收PDO只能映射可写的对象，"
                  "发送PDO只能映射可读的对象。"
                  "以下对象已从其PDO的映射中删除：\n"
                  "RxPDO 1：对象6041h 子索引0h Statusword（访问类型ro）"});
    EXPECT_EQ(ui.flags[0], unsigned(MsgBox::IconWarning));
    ASSERT_EQ(dialog.configuration.pdos[0].mapping.size(), 1u);
    EXPECT_EQ(dialog.configuration.pdos[0].mapping[0].objectIndex, 0x6040);
    EXPECT_EQ(dialog.configuration.pdos[0].mappedLength, 2);
}

TEST(NodePdoDialog, AutoSdoAndErrorControlWorkOnCopies) {
    ScriptedUiServices ui;
    const auto nodes = ConfiguredNetwork();
    CNodePdoDlg dialog(nodes, 1);
    OpenNodeDialog(dialog, nodes);
    WhenDialog(CAutoSdoDlg::kIdd, [](QDialog* list) {
        WhenDialog(279, [](QDialog* editor) {
            Retype(FindControl<QLineEdit>(*editor, 1025), "5");
            ClickOk(*editor);
        });
        ClickButton(*list, CAutoSdoDlg::kAddId);
        ClickOk(*list);
    });
    ClickButton(dialog, CNodePdoDlg::kAutoSdoId);
    ASSERT_EQ(dialog.configuration.autoSdos.size(), 1u);
    EXPECT_EQ(dialog.configuration.autoSdos[0].data, "05");
    WhenDialog(CAutoSdoDlg::kIdd, [](QDialog* list) {
        ClickRow(FindControl<NodeDialogList>(*list, CAutoSdoDlg::kListId), 0);
        ClickButton(*list, CAutoSdoDlg::kDeleteId);
        list->reject();
    });
    ui.answers = {MsgBox::IdNo};
    ClickButton(dialog, CNodePdoDlg::kAutoSdoId);
    EXPECT_EQ(dialog.configuration.autoSdos.size(), 1u);

    WhenDialog(CErrorControlDlg::kIdd, [](QDialog* editor) {
        auto* others = FindControl<NodeDialogList>(*editor, CErrorControlDlg::kNodeListId);
        EXPECT_EQ(others->rowCount(), 2); // the master and slave 18
        DoubleClickRow(others, 1);
        Retype(FindControl<QLineEdit>(*editor, CErrorControlDlg::kMasterTimeoutId), "500");
        ClickOk(*editor);
    });
    ClickButton(dialog, CNodePdoDlg::kErrorControlId);
    EXPECT_EQ(dialog.configuration.errorControl, (ErrorControlSettings{500, 200, 18, 300}));
}

TEST(NodePdoDialog, ExportCopiesTheNodesEdsFile) {
    TempDir dir;
    const std::string source = dir.Path() + "/device.eds";
    std::string content = "[FileInfo]\r\nFileName=device.eds\r\n";
    content += std::string(9000, 'x'); // more than two blocks
    std::ofstream(source, std::ios::binary) << content;
    auto nodes = ConfiguredNetwork();
    nodes[1].edsPath = source;
    const std::string target = dir.Path() + "/copy.eds";
    ScriptedUiServices ui;
    ui.saveFiles = {"", target};
    CNodePdoDlg dialog(nodes, 1);
    OpenNodeDialog(dialog, nodes);
    ClickButton(dialog, CNodePdoDlg::kExportId); // cancelled: nothing written
    EXPECT_FALSE(std::ifstream(target).good());
    ClickButton(dialog, CNodePdoDlg::kExportId);
    ASSERT_EQ(ui.saveRequests.size(), 2u);
    EXPECT_EQ(ui.saveRequests[1].filter, FormatMessageText(node_texts::kExportFilterFormat, "*.eds"));
    std::ostringstream copied;
    copied << std::ifstream(target, std::ios::binary).rdbuf();
    EXPECT_EQ(copied.str(), content);
    EXPECT_TRUE(ui.shown.empty());
}

// An export that fails says so, naming the file that failed and why; the
// target stays as it was.
TEST(NodePdoDialog, AFailedExportNamesTheFileAndTheReason) {
    TempDir dir;
    const std::string source = dir.Path() + "/device.eds";
    std::ofstream(source, std::ios::binary) << "[FileInfo]\r\n";
    std::ofstream(dir.Path() + "/plain", std::ios::binary) << "a file, no folder";
    struct Case {
        const char* what;
        std::string edsPath;
        std::string target;
        std::string named; // the file the message names
    } cases[] = {
        {"a target whose folder is a file", source, dir.Path() + "/plain/copy.eds",
         dir.Path() + "/plain/copy.eds"},
        {"a target in no folder", source, dir.Path() + "/none/copy.eds", dir.Path() + "/none/copy.eds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto nodes = ConfiguredNetwork();
        nodes[1].edsPath = c.edsPath;
        ScriptedUiServices ui;
        ui.saveFiles = {c.target};
        CNodePdoDlg dialog(nodes, 1);
        OpenNodeDialog(dialog, nodes);
        ClickButton(dialog, CNodePdoDlg::kExportId);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_NE(ui.shown[0].find(c.named), std::string::npos) << ui.shown[0];
        // The system's reason follows the file's name.
        EXPECT_GT(ui.shown[0].size(), ui.shown[0].find(c.named) + c.named.size() + 2);
        EXPECT_FALSE(std::ifstream(c.target).good());
        EXPECT_TRUE(dialog.isVisible());
    }
}

// A node whose device the library no longer holds has no EDS file to
// export: the message names the node, and no file is asked for, whether
// the file went before the project was opened (no path) or since (a path
// to a file no longer there, as an upload into an empty library or an
// uninstall leaves).
TEST(NodePdoDialog, ExportOfANodeWithoutALibraryFileNamesTheNodeBeforeAskingForATarget) {
    TempDir dir;
    for (const std::string& edsPath : {std::string(), dir.Path() + "/gone.eds"}) {
        SCOPED_TRACE(edsPath);
        auto nodes = ConfiguredNetwork();
        nodes[1].edsPath = edsPath;
        ScriptedUiServices ui;
        ui.saveFiles = {dir.Path() + "/copy.eds"};
        CNodePdoDlg dialog(nodes, 1);
        OpenNodeDialog(dialog, nodes);
        ClickButton(dialog, CNodePdoDlg::kExportId);
        EXPECT_TRUE(ui.saveRequests.empty());
        // The node's number and name in the library's message.
        EXPECT_EQ(ui.shown, std::vector<std::string>{Format(ResourceString(68764).c_str(), 17, "IO Module")});
        EXPECT_FALSE(std::ifstream(dir.Path() + "/copy.eds").good());
        EXPECT_TRUE(dialog.isVisible());
    }
}

// An EDS file that is there but cannot be read is named, with the reason,
// before a target is asked for.
TEST(NodePdoDialog, AnUnreadableEdsFileIsNamedBeforeAskingForATarget) {
    TempDir dir;
    auto nodes = ConfiguredNetwork();
    nodes[1].edsPath = dir.Path(); // a folder
    ScriptedUiServices ui;
    ui.saveFiles = {dir.Path() + "/copy.eds"};
    CNodePdoDlg dialog(nodes, 1);
    OpenNodeDialog(dialog, nodes);
    ClickButton(dialog, CNodePdoDlg::kExportId);
    EXPECT_TRUE(ui.saveRequests.empty());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].find(dir.Path()), std::string::npos) << ui.shown[0];
}

// A name read from a file of the other code page shows with characters
// the interface cannot show; OK without touching it keeps its bytes, in
// the master's and in a node's dialog, in both Chinese interfaces.
TEST(NodeDialogNames, ANameShownAndNotEditedKeepsItsBytes) {
    struct Case {
        int32_t language;
        std::string name; // bytes of the other code page
    } cases[] = {
        {GlossiaSimplifiedChinese, "\xBB\x4F\xA5\x5F"},  // Big5 臺北
        {GlossiaTraditionalChinese, "\x99\x43\xC6\xF7"}, // GBK 機器
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        InterfaceLanguageScope interface(c.language);
        ASSERT_NE(ToCodePage(ToQString(c.name)), c.name) << "shown otherwise than stored";
        ScriptedUiServices ui;
        auto nodes = ConfiguredNetwork();
        nodes[1].eds.nodePdos.pop_back(); // every PDO offered
        nodes[0].name = c.name;
        nodes[1].eds.productName = c.name;
        nodes[1].eds.vendorId = c.name;

        CCanMasterDlg master(nodes);
        master.settings = MasterSettingsOf(nodes[0]);
        ShowDialog(master);
        ClickOk(master);
        ASSERT_EQ(master.result(), QDialog::Accepted);
        EXPECT_EQ(master.settings.name, c.name);

        CNodePdoDlg node(nodes, 1);
        OpenNodeDialog(node, nodes);
        ClickOk(node);
        ASSERT_EQ(node.result(), QDialog::Accepted);
        EXPECT_EQ(node.configuration.name, c.name);
        EXPECT_EQ(node.configuration.vendorId, c.name);

        // A name typed over is the interface's.
        CCanMasterDlg typed(nodes);
        typed.settings = MasterSettingsOf(nodes[0]);
        ShowDialog(typed);
        Retype(EditOf(typed, CCanMasterDlg::kNameId), "Line 1");
        ClickOk(typed);
        EXPECT_EQ(typed.settings.name, "Line 1");
        EXPECT_TRUE(ui.shown.empty());
    }
}

// What the view gets back: the configuration on OK, nothing on Cancel.
TEST(NodeDialogSet, NodeConfigurationComesBackOnlyOnOk) {
    ScriptedUiServices ui;
    NodeDialogSet dialogs;
    auto nodes = ConfiguredNetwork();
    nodes[1].eds.nodePdos.pop_back(); // every PDO offered
    const NodeConfiguration before = NodeConfigurationOf(nodes, 1);
    NodeConfiguration configuration = before;
    WhenDialog(CNodePdoDlg::kIdd, [](QDialog* dialog) {
        Retype(FindControl<QLineEdit>(*dialog, CNodePdoDlg::kNodeIdId), "30");
        dialog->reject();
    });
    ui.answers = {MsgBox::IdNo};
    EXPECT_FALSE(dialogs.EditNode(nullptr, nodes, 1, configuration));
    EXPECT_EQ(configuration, before);
    WhenDialog(CNodePdoDlg::kIdd, [](QDialog* dialog) {
        Retype(FindControl<QLineEdit>(*dialog, CNodePdoDlg::kNodeIdId), "30");
        ClickOk(*dialog);
    });
    EXPECT_TRUE(dialogs.EditNode(nullptr, nodes, 1, configuration));
    EXPECT_EQ(configuration.nodeId, 30);
    // The master is not a node of this dialog.
    EXPECT_FALSE(dialogs.EditNode(nullptr, nodes, 0, configuration));
}

// OK with nothing changed leaves the node where it lies on the PLC words:
// the download finds it placed.
TEST(NodeDialogSet, OkWithNothingChangedKeepsTheNodesPlacement) {
    ScriptedUiServices ui;
    NodeDialogSet dialogs;
    auto nodes = ConfiguredNetwork();
    nodes[1].eds.nodePdos.pop_back(); // every PDO offered
    const CNetworkNode before = nodes[1];
    NodeConfiguration configuration = NodeConfigurationOf(nodes, 1);
    WhenDialog(CNodePdoDlg::kIdd, [](QDialog* dialog) { ClickOk(*dialog); });
    ASSERT_TRUE(dialogs.EditNode(nullptr, nodes, 1, configuration));
    ApplyNodeConfiguration(nodes[1], configuration);
    EXPECT_EQ(nodes[1], before);
    EXPECT_TRUE(ui.shown.empty());
}

// A slave configured through the dialogs keeps its whole configuration
// in the record that the project file and the network clipboard store.
TEST(NodeDialogSet, ConfigurationSurvivesTheNodeRecord) {
    ScriptedUiServices ui;
    NodeDialogSet dialogs;
    auto nodes = ConfiguredNetwork();
    nodes[1].eds.nodePdos.pop_back();
    WhenDialog(CNodePdoDlg::kIdd, [](QDialog* dialog) {
        auto* offered = FindControl<NodeDialogList>(*dialog, CNodePdoDlg::kOfferedListId);
        auto* pdos = FindControl<NodeDialogList>(*dialog, CNodePdoDlg::kPdoListId);
        DoubleClickRow(offered, 3); // TxPDO 1
        WhenDialog(CPdoMapEditDlg::kIdd, [](QDialog* editor) {
            DoubleClickRow(FindControl<NodeDialogList>(*editor, CPdoMapEditDlg::kObjectListId), 0);
            ClickOk(*editor);
        });
        DoubleClickRow(pdos, 1);
        WhenDialog(CPdoPropDlg::kIdd, [](QDialog* editor) {
            Retype(FindControl<QLineEdit>(*editor, CPdoPropDlg::kEventTimerId), "250");
            ClickOk(*editor);
        });
        ClickButton(*dialog, CNodePdoDlg::kPropertiesId);
        WhenDialog(CAutoSdoDlg::kIdd, [](QDialog* list) {
            WhenDialog(279, [](QDialog* editor) {
                Retype(FindControl<QLineEdit>(*editor, 1286), "1017");
                Retype(FindControl<QLineEdit>(*editor, 1237), "2");
                Retype(FindControl<QLineEdit>(*editor, 1025), "e8 3");
                ClickOk(*editor);
            });
            ClickButton(*list, CAutoSdoDlg::kAddId);
            ClickOk(*list);
        });
        ClickButton(*dialog, CNodePdoDlg::kAutoSdoId);
        Retype(FindControl<QLineEdit>(*dialog, CNodePdoDlg::kNodeIdId), "30");
        Retype(FindControl<QLineEdit>(*dialog, CNodePdoDlg::kNameId), "Valve block");
        ClickOk(*dialog);
    });
    NodeConfiguration configuration = NodeConfigurationOf(nodes, 1);
    ASSERT_TRUE(dialogs.EditNode(nullptr, nodes, 1, configuration));
    ApplyNodeConfiguration(nodes[1], configuration);
    const CNetworkNode& configured = nodes[1];
    ASSERT_EQ(configured.eds.nodePdos.size(), 2u);
    EXPECT_EQ(configured.eds.nodePdos[1].mapping.size(), 1u);
    EXPECT_EQ(configured.eds.nodePdos[1].eventTimer, 250);
    EXPECT_EQ(configured.autoSdos, (std::vector<AutoSdoEntry>{{"1017", "00", 2, "03E8"}}));
    EXPECT_EQ(configured.nodeId, 30);
    EXPECT_EQ(configured.eds.productName, "Valve block");

    std::vector<CNetworkNode> reread;
    ASSERT_EQ(ParseNetworkClipboard(NetworkClipboardBytes({&configured}), reread), ClipboardReadResult::Read);
    ASSERT_EQ(reread.size(), 1u);
    EXPECT_EQ(reread[0].eds.nodePdos, configured.eds.nodePdos);
    EXPECT_EQ(reread[0].autoSdos, configured.autoSdos);
    EXPECT_EQ(reread[0].nodeId, 30);
    EXPECT_EQ(reread[0].eds.productName, "Valve block");
    EXPECT_EQ(NodeConfigurationOf(reread, 0).errorControl, NodeConfigurationOf(nodes, 1).errorControl);
}

TEST(NodeDialogSet, MasterSettingsComeBackOnlyOnOk) {
    ScriptedUiServices ui;
    NodeDialogSet dialogs;
    const auto nodes = TestNetwork(1, {2});
    const MasterSettings before = MasterSettingsOf(nodes[0]);
    MasterSettings settings = before;
    WhenDialog(CCanMasterDlg::kIdd, [](QDialog* dialog) {
        Retype(FindControl<QLineEdit>(*dialog, CCanMasterDlg::kNodeIdId), "9");
        dialog->reject();
    });
    ui.answers = {MsgBox::IdNo};
    EXPECT_FALSE(dialogs.EditMaster(nullptr, nodes, settings));
    EXPECT_EQ(settings, before);
    WhenDialog(CCanMasterDlg::kIdd, [](QDialog* dialog) {
        Retype(FindControl<QLineEdit>(*dialog, CCanMasterDlg::kNodeIdId), "9");
        ClickOk(*dialog);
    });
    EXPECT_TRUE(dialogs.EditMaster(nullptr, nodes, settings));
    EXPECT_EQ(settings.nodeId, 9);
}

} // namespace
} // namespace qv::test
