// The network view with the device library of the project window: devices
// join the network from the library tree by a double click or a drag onto
// the view, and Modify Device of the view's menu replaces a slave's device
// with one of the library.
#include "../EdsTestFiles.h"
#include "NetworkViewFixture.h"
#include "NodeDialogInput.h"
#include "app/ui/MainFrameDeviceLibrary.h"
#include "canopen/ui/CModifyDeviceDlg.h"
#include "canopen/ui/NodeDialogSet.h"
#include "controls/ui/CCJTreeCtrl.h"
#include "controls/ui/CCoolTabCtrl.h"

#include "document/MessageText.h"
#include "platform/FileErrorText.h"
#include "platform/ShownPath.h"
#include "platform/qt/QtText.h"
#include "support/ui/Screenshot.h"

#include <QComboBox>

#include <cerrno>
#include <filesystem>

namespace qv::test {
namespace {

class NetworkViewLibrary : public NetworkViewWindow {
protected:
    void SetUp() override {
        NetworkViewWindow::SetUp();
        SetNetworkDialogs(&nodeDialogs);
        const std::string eds = dir.Path() + "/eds/";
        WriteFileBytes(eds + "io.eds", SmallDeviceEds("IO Block 8"));
        WriteFileBytes(eds + "valve.eds", SmallDeviceEds("Valve 4", "0x192"));
        WriteFileBytes(eds + "bmp/io.bmp", "BM");
        WriteFileBytes(eds + "bmp/valve.bmp", "BM");
        WriteFileBytes(eds + "EDSpz.txt", "io.eds-*-io.bmp-**-V-***-IO Block 8\r\n"
                                          "valve.eds-*-valve.bmp-**-V-***-Valve 4\r\n");
        window.DeviceLibrary().FillEdsTree();
        window.TabCtrl()->SetActivePage(1);
        tree = window.DeviceTree();
        ASSERT_TRUE(QTest::qWaitFor([this] { return tree->isVisible(); }));
    }

    // The middle of the library tree's item of catalogue entry n.
    QPoint DevicePoint(int32_t entry) {
        QTreeWidgetItem* item = tree->FindItemByData(EdsTreeData::FirstDevice + entry);
        EXPECT_NE(item, nullptr);
        return item ? tree->visualItemRect(item).center() : QPoint();
    }

    // Presses on the device's item, moves beyond the drag distance and
    // releases at a point of the tree's viewport (which may lie outside it).
    void DragDevice(int32_t entry, QPoint releaseAt) {
        QWidget* viewport = tree->viewport();
        const QPoint from = DevicePoint(entry);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, from + QPoint(QApplication::startDragDistance() + 5, 0));
        QTest::mouseMove(viewport, releaseAt);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, releaseAt);
    }

    // A point of the network view's viewport in the tree's coordinates.
    QPoint OnView(QPoint viewPoint) {
        return tree->viewport()->mapFromGlobal(view->viewport()->mapToGlobal(viewPoint));
    }

    NodeDialogSet nodeDialogs;
    CCJTreeCtrl* tree = nullptr;
};

TEST_F(NetworkViewLibrary, ADoubleClickedDeviceJoinsWithItsDescriptionAndPdos) {
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, DevicePoint(1));
    ASSERT_EQ(Nodes().size(), 2u);
    const CNetworkNode& slave = Nodes()[1];
    ASSERT_NE(slave.nodeId, Nodes()[0].nodeId);
    EXPECT_EQ(slave.edsPath, dir.Path() + "/eds/valve.eds");
    EXPECT_EQ(slave.eds.productName, "Valve 4");
    EXPECT_EQ(slave.eds.deviceType, "00000192");
    ASSERT_EQ(slave.eds.nodePdos.size(), 2u);
    EXPECT_EQ(slave.eds.nodePdos[0].index, 0x1400);
    EXPECT_EQ(slave.eds.nodePdos[0].cobId, 0x200 + slave.nodeId);
    EXPECT_EQ(slave.eds.nodePdos[0].mappedLength, 1);
    EXPECT_EQ(slave.eds.nodePdos[1].index, 0x1800);
    EXPECT_EQ(slave.eds.nodePdos[1].cobId, 0x180 + slave.nodeId);
    EXPECT_TRUE(window.Frame().IsModified());
}

TEST_F(NetworkViewLibrary, ADeviceDraggedOntoTheViewJoinsTheNetwork) {
    DragDevice(0, OnView(view->viewport()->rect().center()));
    ASSERT_EQ(Nodes().size(), 2u);
    EXPECT_EQ(Nodes()[1].eds.productName, "IO Block 8");
    EXPECT_EQ(Nodes()[1].eds.nodePdos.size(), 2u);

    // Released over the tree itself, or beside the view, it adds nothing.
    DragDevice(1, DevicePoint(0));
    DragDevice(1, OnView({view->viewport()->width() + 40, 40}));
    EXPECT_EQ(Nodes().size(), 2u);
}

TEST_F(NetworkViewLibrary, ModifyDeviceOfTheMenuReplacesTheSlavesDevice) {
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, DevicePoint(0));
    ASSERT_EQ(Nodes().size(), 2u);
    window.Frame().SetModified(false);
    int shown = 0;
    WhenDialog(CModifyDeviceDlg::kIdd, [&](QDialog* choice) {
        ++shown;
        auto* combo = FindControl<QComboBox>(*choice, CModifyDeviceDlg::kIdDevice);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        ClickOk(*choice);
    });
    RightClick(Middle(1), CNetworkView::kModifyDevice);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown == 1; }));
    EXPECT_EQ(Nodes()[1].eds.productName, "Valve 4");
    EXPECT_EQ(Nodes()[1].edsPath, dir.Path() + "/eds/valve.eds");
    EXPECT_EQ(Nodes()[1].picturePath, dir.Path() + "/eds/bmp/valve.bmp");
    EXPECT_EQ(Nodes()[1].eds.nodePdos.size(), 2u) << "the configuration stays";
    EXPECT_TRUE(window.Frame().IsModified());
}

// The library was read before its file went: the device is still listed,
// but adding it says which file cannot be read and why, and adds nothing.
TEST_F(NetworkViewLibrary, ADeviceWhoseEdsFileCannotBeReadIsNotAdded) {
    const std::string path = dir.Path() + "/eds/io.eds";
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    window.Frame().SetModified(false);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, DevicePoint(0));
    EXPECT_EQ(Nodes().size(), 1u);
    EXPECT_FALSE(window.Frame().IsModified());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0],
              FormatMessageArgs(68754, {QuotedPath(path), "IO Block 8", FileErrorReason(EISDIR)}));
}

// An installed device whose EDS file went missing or became a folder, or
// whose picture went, is no longer listed at the next refresh, and the user
// is told which devices and why.
TEST_F(NetworkViewLibrary, TheRefreshSaysWhichDevicesTheLibraryCannotRead) {
    const std::string eds = dir.Path() + "/eds/";
    WriteFileBytes(eds + "drive.eds", SmallDeviceEds("Drive 2", "0x193"));
    WriteFileBytes(eds + "EDSpz.txt", ReadFileBytes(eds + "EDSpz.txt") +
                                          "drive.eds-*-drive.bmp-**-V-***-Drive 2\r\n"
                                          "kept.eds-*-io.bmp-**-V-***-Kept\r\n");
    WriteFileBytes(eds + "kept.eds", SmallDeviceEds("Kept", "0x194"));
    std::filesystem::remove(eds + "io.eds");
    std::filesystem::remove(eds + "valve.eds");
    std::filesystem::create_directory(eds + "valve.eds");
    window.DeviceLibrary().FillEdsTree();
    const auto line = [&](const char* device, const std::string& file, const char* reason) {
        return std::string("“") + device + std::string("”：") + QuotedPath(eds + file) + std::string("：") +
               reason;
    };
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], std::string("设备库无法读取以下设备的文件，这些设备不再显示在设备库中：\n") +
                               line("IO Block 8", "io.eds", "文件或文件夹不存在") + "\n" +
                               line("Valve 4", "valve.eds", "这是文件夹，不是文件") + "\n" +
                               line("Drive 2", "bmp/drive.bmp", "文件或文件夹不存在"));
    EXPECT_EQ(ui.flags[0], unsigned(MsgBox::IconWarning));
    EXPECT_EQ(window.DeviceLibrary().Library().ProductNames(), std::vector<std::string>{"Kept"});
    EXPECT_NE(tree->FindItemByData(EdsTreeData::FirstDevice), nullptr);

    // A library that reads whole says nothing.
    std::filesystem::remove(eds + "valve.eds");
    WriteFileBytes(eds + "EDSpz.txt", "kept.eds-*-io.bmp-**-V-***-Kept\r\n");
    window.DeviceLibrary().FillEdsTree();
    EXPECT_EQ(ui.shown.size(), 1u);
}

// A device whose EDS file leaves its product name empty is listed under its
// vendor and product code, and joins the network under that name.
TEST_F(NetworkViewLibrary, ADeviceWithoutAProductNameIsListedAndJoins) {
    const std::string eds = dir.Path() + "/eds/";
    WriteFileBytes(eds + "proxy.eds", SmallDeviceEds("", "0x193"));
    WriteFileBytes(eds + "EDSpz.txt", ReadFileBytes(eds + "EDSpz.txt") + "proxy.eds-*-io.bmp-**-V-***-\r\n");
    window.DeviceLibrary().FillEdsTree();
    const std::string name = FormatMessageArgs(68750, {"Test Vendor", "00000001"});
    QTreeWidgetItem* item = tree->FindItemByData(EdsTreeData::FirstDevice + 2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(0), ToQString(name));
    EXPECT_FALSE(SaveScreenshot(*tree, QStringLiteral("device_library_unnamed_product")).isEmpty());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, DevicePoint(2));
    ASSERT_EQ(Nodes().size(), 2u);
    EXPECT_EQ(Nodes()[1].eds.productName, name);
    EXPECT_EQ(Nodes()[1].eds.deviceType, "00000193");
}

} // namespace
} // namespace qv::test
