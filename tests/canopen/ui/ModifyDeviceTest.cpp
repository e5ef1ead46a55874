// Replacing a node's device: the device choice, the list of PDOs the new
// device cannot carry, and the command that runs them for every selected
// slave.
#include "canopen/ModifyDevice.h"
#include "../EdsLibraryFixture.h"
#include "canopen/EdsCatalogue.h"
#include "canopen/EdsNode.h"
#include "canopen/ui/CModifyDeviceDlg.h"
#include "canopen/ui/CPdoUnsupportedDlg.h"
#include "canopen/ui/ModifyDeviceCommand.h"
#include "controls/ui/ReportListView.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "platform/ShownPath.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

using test::ShowActive;

// A device offering RxPDO 1 and 2 and TxPDO 1, with 0x6000 sub 1 readable
// and 0x6200 sub 1 writable, one byte each.
std::string TwoRxDevice(const char* product) {
    return "[DeviceInfo]\r\nProductName=" + std::string(product) +
           "\r\n[1018sub1]\r\nDefaultValue=0x99\r\n[1400]\r\n[1401]\r\n[1800]\r\n"
           "[6000sub1]\r\nParameterName=In\r\nDataType=0x5\r\nAccessType=ro\r\nPDOMapping=1\r\n"
           "[6200sub1]\r\nParameterName=Out\r\nDataType=0x5\r\nAccessType=wo\r\nPDOMapping=1\r\n";
}

NodePdo Pdo(int32_t index, const char* direction, std::vector<PdoMapEntry> mapping) {
    NodePdo p;
    p.index = index;
    p.direction = direction;
    p.mapping = std::move(mapping);
    return p;
}

class ModifyDeviceTest : public test::EdsLibraryFixture {
protected:
    void SetUp() override {
        test::UseResourceLibrary();
        AddDevice("old.eds", "Old Device", "old.bmp");
        test::WriteFileBytes(Eds("two.eds"), TwoRxDevice("Two Rx"));
        test::WriteFileBytes(Bmp("two.bmp"), "BM");
        WriteCatalogue("old.eds-*-old.bmp-**-V-***-Old Device\r\ntwo.eds-*-two.bmp-**-V-***-Two Rx\r\n");
        catalogue = LoadEdsCatalogue(Dir());
        ASSERT_EQ(catalogue.size(), 2u);
    }

    // A slave of the old device with a configuration of its own.
    CNetworkNode Slave(int32_t nodeId) {
        CNetworkNode node = MakeEdsNode(Eds("old.eds"), Bmp("old.bmp"));
        node.nodeId = nodeId;
        node.selected = 1;
        node.autoSdos = {{"2000", "00", 2, "0A00"}};
        node.eds.nodePdos = {Pdo(0x1400, "Rx", {{0x6200, 1, "Out", 0, 1}}), Pdo(0x1402, "Rx", {}),
                             Pdo(0x1800, "Tx", {{0x6200, 1, "Out", 0, 1}}),
                             Pdo(0x1801, "Tx", {{0x6000, 1, "In", 0, 1}})};
        return node;
    }

    std::vector<EdsCatalogueEntry> catalogue;
};

TEST_F(ModifyDeviceTest, ChoiceStartsOnTheLastEntryOfTheNodesProduct) {
    std::vector<EdsCatalogueEntry> named = {
        {"a", 0, "", "", "X"}, {"b", 1, "", "", "Y"}, {"c", 2, "", "", "X"}};
    EXPECT_EQ(PreselectedCatalogueEntry(named, "X"), 2);
    EXPECT_EQ(PreselectedCatalogueEntry(named, "x"), 0);
    EXPECT_EQ(PreselectedCatalogueEntry({}, "X"), -1);

    CModifyDeviceDlg dialog(named, "X");
    ASSERT_TRUE(ShowActive(dialog));
    auto* combo = FindControl<QComboBox>(dialog, CModifyDeviceDlg::kIdDevice);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), 2);
    QTest::keyClick(combo, Qt::Key_Up);
    QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenIndex(), 1);
    EXPECT_EQ(dialog.ChosenEdsPath(), "b");
}

TEST_F(ModifyDeviceTest, ChoiceWithAnEmptyCatalogueCannotBeAccepted) {
    const std::vector<EdsCatalogueEntry> empty;
    CModifyDeviceDlg dialog(empty, "X");
    ASSERT_TRUE(ShowActive(dialog));
    QPushButton* ok = FindControl<QPushButton>(dialog, kIdOk);
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ChosenIndex(), -1);
}

TEST_F(ModifyDeviceTest, ReplacingKeepsTheConfigurationAndListsWhatDoesNotFit) {
    CNetworkNode node = Slave(5);
    const DeviceReplacement result = ReplaceNodeDevice(node, catalogue[1]);
    EXPECT_TRUE(result.read.Ok());
    EXPECT_EQ(node.eds.productName, "Two Rx");
    EXPECT_EQ(node.eds.vendorId, "00000099");
    // Identity the new file does not give keeps its text.
    EXPECT_EQ(node.eds.deviceType, "00000191");
    EXPECT_EQ(node.edsPath, Eds("two.eds"));
    EXPECT_EQ(node.picturePath, Bmp("two.bmp"));
    EXPECT_EQ(node.nodeId, 5);
    EXPECT_EQ(node.autoSdos.size(), 1u);
    EXPECT_EQ(node.eds.nodePdos.size(), 4u);
    EXPECT_TRUE(node.eds.objects.empty());
    // 1402 is not offered, nor 1801; 1800 mapped a write-only object, which
    // a transmit PDO cannot read: it was left out, and the message says so.
    EXPECT_EQ(result.unsupportedPdos, (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(result.incompatibleMappings.empty());
    EXPECT_TRUE(node.eds.nodePdos[2].mapping.empty());
    EXPECT_EQ(result.leftOut,
              FormatMessageArgs(
                  69460, {5, "Two Rx", FormatMessageArgs(69461, {"1800h", "6200", "1", "Out", "WO"})}));

    // A mapped object the new device does not let be mapped is left out and
    // named, as when a node is added.
    CNetworkNode gone = Slave(7);
    gone.eds.nodePdos[0].mapping.push_back({0x6300, 1, "Gone", 0, 1});
    const DeviceReplacement listed = ReplaceNodeDevice(gone, catalogue[1]);
    EXPECT_TRUE(listed.incompatibleMappings.empty());
    EXPECT_EQ(gone.eds.nodePdos[0].mapping.size(), 1u);
    EXPECT_NE(listed.leftOut.find("6300"), std::string::npos) << listed.leftOut;
}

// A device whose EDS file went missing or became a folder since the
// library was read changes nothing on the node; the refusal names the file,
// the device and the reason.
TEST_F(ModifyDeviceTest, ANewDeviceWhoseFileCannotBeReadChangesNothing) {
    std::filesystem::create_directories(Eds("folder.eds"));
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case& c :
         {Case{"gone.eds", "文件或文件夹不存在"}, Case{"folder.eds", "这是文件夹，不是文件"}}) {
        SCOPED_TRACE(c.file);
        const CNetworkNode before = Slave(6);
        CNetworkNode node = before;
        const DeviceReplacement result =
            ReplaceNodeDevice(node, {Eds(c.file), 1, Bmp("two.bmp"), "V", "Two Rx"});
        EXPECT_FALSE(result.read.Ok());
        EXPECT_EQ(node, before);
        EXPECT_FALSE(result.AnyListed());
        EXPECT_EQ(result.leftOut, "");
        EXPECT_EQ(result.refusal, std::string("EDS文件") + QuotedPath(Eds(c.file)) +
                                      std::string("（设备“Two Rx”）无法读取：") + c.reason +
                                      std::string("\n节点6的设备未更改。"));
    }

    // The command says so and goes on with the next selected slave.
    test::ScriptedUiServices ui;
    std::filesystem::remove(Eds("two.eds"));
    std::vector<CNetworkNode> nodes = {MakeMasterNode(), Slave(5), Slave(6)};
    const std::vector<CNetworkNode> before = nodes;
    int choices = 0, marked = 0;
    // Both slaves choose the second device; no other dialog shows.
    const std::function<void(QDialog*)> choose = [&](QDialog* choice) {
        EXPECT_EQ(choice->objectName(), "289");
        if (++choices == 1) test::WhenModal<QDialog>(choose);
        QTest::keyClick(FindControl<QComboBox>(*choice, CModifyDeviceDlg::kIdDevice), Qt::Key_Down);
        QTest::mouseClick(FindControl<QPushButton>(*choice, kIdOk), Qt::LeftButton);
    };
    test::WhenModal<QDialog>(choose);
    EXPECT_EQ(RunModifyDevice(nodes, catalogue, [&] { ++marked; }), 0);
    EXPECT_EQ(choices, 2);
    EXPECT_EQ(marked, 0);
    EXPECT_EQ(nodes, before);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1],
              std::string("EDS文件") + QuotedPath(Eds("two.eds")) +
                  std::string("（设备“Two Rx”）无法读取：文件或文件夹不存在\n节点6的设备未更改。"));
    EXPECT_EQ(ui.flags[1], unsigned(MsgBox::IconWarning));
}

// A library device whose file the installer would refuse now (emptied
// since the library was read, or giving an identity of no hexadecimal
// digits) changes nothing either: the refusal names the file and why.
TEST_F(ModifyDeviceTest, ANewDeviceTheInstallerWouldRefuseChangesNothing) {
    struct Case {
        const char* what;
        std::string text;
        int32_t reason;
    };
    const Case cases[] = {
        {"emptied", "", 68758},
        {"no device", test::EdsText({"[FileInfo]", "FileName=two.eds"}), 68758},
        {"identity of no hexadecimal digits",
         test::EdsText({"[DeviceInfo]", "ProductName=Two Rx", "[1018sub2]", "DefaultValue=0x12G4"}), 68759},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteFileBytes(Eds("two.eds"), c.text);
        const CNetworkNode before = Slave(6);
        CNetworkNode node = before;
        const DeviceReplacement result = ReplaceNodeDevice(node, catalogue[1]);
        EXPECT_EQ(node, before);
        EXPECT_FALSE(result.AnyListed());
        EXPECT_EQ(result.leftOut, "");
        EXPECT_EQ(result.refusal, FormatMessageArgs(68760, {QuotedPath(Eds("two.eds")), "Two Rx",
                                                            ResourceString(c.reason), 6}));
    }
}

TEST_F(ModifyDeviceTest, UnsupportedListShowsObjectIndexes) {
    CNetworkNode node = Slave(5);
    CPdoUnsupportedDlg dialog(node.eds, {2}, {1, 3});
    ASSERT_TRUE(ShowActive(dialog));
    auto* pdos = FindControl<ReportListView>(dialog, CPdoUnsupportedDlg::kIdPdoList);
    auto* mappings = FindControl<ReportListView>(dialog, CPdoUnsupportedDlg::kIdMappingList);
    ASSERT_EQ(pdos->Content().ItemCount(), 2);
    EXPECT_EQ(pdos->GetItemText(0, 0), "1402");
    EXPECT_EQ(pdos->GetItemText(1, 0), "1801");
    ASSERT_EQ(mappings->Content().ItemCount(), 1);
    EXPECT_EQ(mappings->GetItemText(0, 0), "1800");
    QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ModifyDeviceTest, CommandRunsForEverySelectedSlaveInOrder) {
    std::vector<CNetworkNode> nodes = {MakeMasterNode(), Slave(5), Slave(6), Slave(7)};
    nodes[0].selected = 1;
    nodes[2].selected = 0;
    int marked = 0;
    std::vector<std::string> seen; // the dialogs in the order they showed
    // First slave (5): choose the second device, then close the list.
    test::WhenModal<QDialog>([&](QDialog* choice) {
        seen.push_back(choice->objectName().toStdString());
        QTest::keyClick(FindControl<QComboBox>(*choice, CModifyDeviceDlg::kIdDevice), Qt::Key_Down);
        test::WhenModal<QDialog>([&](QDialog* list) {
            seen.push_back(list->objectName().toStdString());
            auto* pdos = FindControl<ReportListView>(*list, CPdoUnsupportedDlg::kIdPdoList);
            EXPECT_EQ(pdos->Content().ItemCount(), 2);
            // Last slave (7): cancel.
            test::WhenModal<QDialog>([&](QDialog* second) {
                seen.push_back(second->objectName().toStdString());
                QTest::mouseClick(FindControl<QPushButton>(*second, kIdCancel), Qt::LeftButton);
            });
            QTest::mouseClick(FindControl<QPushButton>(*list, kIdOk), Qt::LeftButton);
        });
        QTest::mouseClick(FindControl<QPushButton>(*choice, kIdOk), Qt::LeftButton);
    });
    const CNetworkNode untouched = nodes[3];
    EXPECT_EQ(RunModifyDevice(nodes, catalogue, [&] { ++marked; }), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"289", "290", "289"}));
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(nodes[1].eds.productName, "Two Rx");
    EXPECT_EQ(nodes[1].edsPath, Eds("two.eds"));
    EXPECT_EQ(nodes[2].eds.productName, "Old Device");
    EXPECT_EQ(nodes[3], untouched);
    EXPECT_EQ(nodes[0], [] {
        CNetworkNode master = MakeMasterNode();
        master.selected = 1;
        return master;
    }());
}

TEST_F(ModifyDeviceTest, NoListWhenEverythingFits) {
    std::vector<CNetworkNode> nodes = {MakeMasterNode(), Slave(5)};
    nodes[1].eds.nodePdos = {Pdo(0x1400, "Rx", {{0x6200, 1, "Out", 0, 1}}),
                             Pdo(0x1800, "Tx", {{0x6000, 1, "In", 0, 1}})};
    int dialogs = 0;
    test::WhenModal<QDialog>([&](QDialog* choice) {
        ++dialogs;
        QTest::keyClick(FindControl<QComboBox>(*choice, CModifyDeviceDlg::kIdDevice), Qt::Key_Down);
        QTest::mouseClick(FindControl<QPushButton>(*choice, kIdOk), Qt::LeftButton);
    });
    EXPECT_EQ(RunModifyDevice(nodes, catalogue, {}), 1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(nodes[1].eds.productName, "Two Rx");
}

// The new device's access types decide what its PDOs carry: an object a
// PDO's direction cannot carry is left out of the mapping and named, and
// the PDO, fitting then, is not listed.
TEST_F(ModifyDeviceTest, AnObjectThePdoCannotCarryWithTheNewDeviceIsLeftOutAndNamed) {
    test::ScriptedUiServices ui;
    std::vector<CNetworkNode> nodes = {MakeMasterNode(), Slave(5)};
    nodes[1].eds.nodePdos = {Pdo(0x1400, "Rx", {{0x6200, 1, "Out", 0, 1}}),
                             Pdo(0x1800, "Tx", {{0x6200, 1, "Out", 0, 1}, {0x6000, 1, "In", 0, 1}})};
    nodes[1].eds.nodePdos[1].name = "TxPDO 1";
    nodes[1].eds.nodePdos[1].mappedLength = 2;
    std::vector<std::string> seen;
    test::WhenModal<QDialog>([&](QDialog* choice) {
        seen.push_back(choice->objectName().toStdString());
        QTest::keyClick(FindControl<QComboBox>(*choice, CModifyDeviceDlg::kIdDevice), Qt::Key_Down);
        QTest::mouseClick(FindControl<QPushButton>(*choice, kIdOk), Qt::LeftButton);
    });
    EXPECT_EQ(RunModifyDevice(nodes, catalogue, {}), 1);
    EXPECT_EQ(seen, std::vector<std::string>{"289"});
    const NodePdo& tx = nodes[1].eds.nodePdos[1];
    ASSERT_EQ(tx.mapping.size(), 1u);
    EXPECT_EQ(tx.mapping[0].objectIndex, 0x6000);
    EXPECT_EQ(tx.mappedLength, 1);
    EXPECT_EQ(ui.shown,
              std::vector<std::string>{FormatMessageArgs(
                  69460, {5, "Two Rx", FormatMessageArgs(69461, {"TxPDO 1", "6200", "1", "Out", "WO"})})});
}

} // namespace
} // namespace qv
