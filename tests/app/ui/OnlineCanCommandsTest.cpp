// The CANopen network's download, scan and upload commands on the real main
// window: their enable rules (a project, the network view current, a
// connected controller; the upload also the firmware the connect read), the
// scan's progress window, shown while it runs and gone at its end, its
// Cancel, and the network held while a transfer runs.
#include "MainWindowFixture.h"
#include "WindowFakeController.h"
#include "app/ui/CCancelProgressDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "app/ui/OnlineTransferState.h"
#include "canopen/CanDownload.h"
#include "canopen/PdoPlacement.h"
#include "compile/InstallCompileHooks.h"
#include "controls/ui/CCoolTabCtrl.h"
#include "document/CDeviceCommentStore.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "platform/UiThreadCall.h"
#include "support/FakeController.h"
#include "support/FrameGate.h"
#include "support/ModelCodes.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/TestTransport.h"
#include "support/ui/WaitFor.h"

#include <QtCore/QEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qv::test {
namespace {

using CanProjectFrame = NewProjectFrame<1>;

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
    int shown = 0;
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shown;
        return QObject::eventFilter(object, event);
    }
};

class OnlineCanCommands : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        MarkUiThread();
        window.resize(900, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        ASSERT_NO_FATAL_FAILURE(controller.Connect(window, uint16_t(kMv300Code), -1, [](FakeController& f) {
            f.SetWord(FakeController::Area::Register, 0x628C, 3);
            f.SetRunning(true);
        }));
    }
    void TearDown() override { controller.Disconnect(window); }
    OnlineState& Online() { return window.Frame().Online(); }
    bool Enabled(uint32_t id) { return window.Router().Query(id).enabled; }
    void ShowNetworkView() {
        const Rect tab = window.TabCtrl()->TabRect(1);
        QTest::mouseClick(window.TabCtrl(), Qt::LeftButton, {},
                          QPoint((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2));
    }
    void KeepFirmware(int32_t version) {
        window.Online().TransferState().connectFirmware.Keep(Online(), version);
    }
    // The link again with a reply time-out that leaves a test the time to act
    // while the fake waits at a gate.
    void WaitingLink() {
        Online().DropLink();
        ASSERT_EQ(Online().EnsureLink()->InitComm(controller.peer.PortName(), 115200, 8, 0, 1.0f,
                                                  2 * kWaitGuardMs, 2048, 2048),
                  1);
        Online().connected = true;
    }
    // The node list without what the view derives when it paints.
    std::vector<CNetworkNode> StoredNodes() {
        std::vector<CNetworkNode> nodes = window.Frame().Records().canNodes;
        for (CNetworkNode& node : nodes) {
            node.layoutRect = {};
            node.selected = 0;
        }
        return nodes;
    }
    TempDir dir;
    QueuedUiServices ui;
    CanProjectFrame window{dir.Path()};
    WindowFakeController controller;
    std::unique_ptr<FakeController>& fake = controller.fake;
    // Used by the fake's thread until the fake stops, after the test body.
    FrameGate gate;
};

TEST_F(OnlineCanCommands, EnabledOnTheNetworkViewOfAConnectedProject) {
    constexpr uint32_t kTransfers[] = {FrameCommand::CanDownload, FrameCommand::CanScan,
                                       FrameCommand::CanUpload};
    KeepFirmware(1701);
    for (uint32_t id : kTransfers)
        EXPECT_FALSE(Enabled(id)) << id << ": the ladder view is current";

    ShowNetworkView();
    ASSERT_EQ(window.Frame().ViewKind(), ViewKind::Network);
    for (uint32_t id : kTransfers)
        EXPECT_TRUE(Enabled(id)) << id;

    // The upload needs firmware above 1700, as the connect read it.
    KeepFirmware(1700);
    EXPECT_TRUE(Enabled(FrameCommand::CanDownload));
    EXPECT_FALSE(Enabled(FrameCommand::CanUpload));
    KeepFirmware(1701);
    EXPECT_TRUE(Enabled(FrameCommand::CanUpload));

    Online().connected = false;
    for (uint32_t id : kTransfers)
        EXPECT_FALSE(Enabled(id)) << id << ": not connected";
    // A new link has not read the firmware yet: the kept version was the
    // old one's.
    Online().DropLink();
    ASSERT_EQ(
        Online().EnsureLink()->InitComm(controller.peer.PortName(), 115200, 8, 0, 1.0f, 300, 2048, 2048), 1);
    Online().connected = true;
    EXPECT_TRUE(Enabled(FrameCommand::CanDownload));
    EXPECT_FALSE(Enabled(FrameCommand::CanUpload));
}

TEST_F(OnlineCanCommands, TheScanShowsItsProgressWindowAndHidesItAtTheEnd) {
    ShowNetworkView();
    ASSERT_EQ(window.Frame().ViewKind(), ViewKind::Network);
    CCancelProgressDlg* progress = window.CancelProgressDialog();
    ASSERT_NE(progress, nullptr);
    ShowCounter counter;
    progress->installEventFilter(&counter);
    fake->CanGateway().SetDevice(3, FakeCanGateway::Device{0x191, 0x99, 0x7, 0x1});

    ASSERT_TRUE(window.RunCommand(FrameCommand::CanScan));
    ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); }));
    QApplication::processEvents();
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();
    EXPECT_GE(counter.shown, 1);
    EXPECT_FALSE(progress->isVisible());
    // The device that answered joined the network.
    bool found = false;
    for (const CNetworkNode& node : window.Frame().Records().canNodes)
        found = found || node.nodeId == 3;
    EXPECT_TRUE(found);
    progress->removeEventFilter(&counter);
}

// Cancel in the scan's progress window: the scan asks no further node id and
// the network stays as it was, the master's settings and flags included.
TEST_F(OnlineCanCommands, CancelStopsTheScanAtTheNextNodeIdAndKeepsTheNetwork) {
    ShowNetworkView();
    ASSERT_EQ(window.Frame().ViewKind(), ViewKind::Network);
    ASSERT_NO_FATAL_FAILURE(WaitingLink());
    fake->CanGateway().SetDevice(2, FakeCanGateway::Device{0x191, 0x99, 0x7, 0x1});
    fake->CanGateway().SetDevice(3, FakeCanGateway::Device{0x192, 0x99, 0x7, 0x1});
    DeliverPostedEvents();
    const std::vector<CNetworkNode> before = StoredNodes();
    // The scan waits at its first query of node 2.
    fake->SetArrival([this](const FakeController::Frame& frame) {
        if (frame.Function() == 0x31 && frame.bytes.size() > 4 && frame.bytes[3] == 'S' &&
            frame.bytes[4] == 2)
            gate.Reached();
    });
    CCancelProgressDlg* progress = window.CancelProgressDialog();
    ASSERT_NE(progress, nullptr);

    ASSERT_TRUE(window.RunCommand(FrameCommand::CanScan));
    ASSERT_TRUE(gate.WaitReached()) << "the scan did not reach node 2";
    ASSERT_TRUE(WaitFor([progress] { return progress->isVisible() && progress->Progress()->value() == 1; }));
    QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(progress->isVisible()) << "the window stays until the scan has stopped";
    gate.Open();
    ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); }));
    DeliverPostedEvents();
    fake->SetArrival(nullptr);

    EXPECT_TRUE(fake->CanGateway().QueryModes(3).empty()) << "node 3 was asked after the cancel";
    EXPECT_EQ(StoredNodes(), before);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();

    // The next scan runs to its end again.
    ASSERT_TRUE(window.RunCommand(FrameCommand::CanScan));
    ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); }));
    DeliverPostedEvents();
    EXPECT_EQ(window.Frame().Records().canNodes.size(), 3u);
}

// A placed slave with one PDO of the direction: its bytes from start.
CNetworkNode PlacedSlave(int32_t id, int32_t position, bool input, int32_t bytes, int32_t start) {
    CNetworkNode node(1, {}, {});
    node.SetKind(1);
    node.SetPosition(position);
    node.nodeId = id;
    NodePdo pdo;
    pdo.index = input ? 0x1800 : 0x1400;
    pdo.cobId = (input ? 0x180 : 0x200) + id;
    pdo.direction = input ? "Tx" : "Rx";
    pdo.name = input ? "TxPDO 1" : "RxPDO 1";
    pdo.mapping = {{0x6041, 0, "Statusword", 0, 2}, {0x2000, 1, "Byte", 0, 1}};
    pdo.mappedLength = bytes;
    node.eds.nodePdos = {pdo};
    node.mapped = 1;
    (input ? node.txDataStart : node.rxDataStart) = start;
    node.eds.nodePdos[0].dataAddress = PdoDataAddresses(node)[0];
    return node;
}

// The network an upload brings back replaces the project's with its
// placement: the W notes, which an opened project gets, are made for it.
TEST_F(OnlineCanCommands, AnUploadedNetworkGetsItsWNotes) {
    ShowNetworkView();
    KeepFirmware(1701);
    std::vector<CNetworkNode> stored{window.Frame().Records().canNodes[0], PlacedSlave(3, 1, false, 3, 4)};
    std::vector<FakeCanGateway::Bytes> frames;
    const CanDownloadPlan plan = PlanCanDownload(1, stored);
    ASSERT_EQ(plan.refusalText, "");
    for (const CanDownloadFrame& frame : plan.frames)
        frames.emplace_back(frame.bytes.begin(), frame.bytes.end() - 2);
    fake->CanGateway().SetConfiguration(frames);

    ASSERT_TRUE(window.RunCommand(FrameCommand::CanUpload));
    ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); }));
    DeliverPostedEvents();
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front();
    ASSERT_EQ(window.Frame().Records().canNodes.size(), 2u);
    const CDeviceCommentStore& notes = *window.Frame().GetProjectDoc()->specialNotes;
    EXPECT_NE(notes.GetComment("W2").find("[003]"), std::string::npos) << notes.GetComment("W2");
    EXPECT_NE(notes.GetComment("W3").find("[003]"), std::string::npos) << notes.GetComment("W3");
    EXPECT_EQ(notes.GetComment("W4"), "");
}

// A scan hands the network back with the devices it found: nodes left on
// each other's bytes are placed anew and said as when the project is
// opened, and the W notes are made.
TEST_F(OnlineCanCommands, AScannedNetworkIsSettledAsAnOpenedOneIs) {
    ShowNetworkView();
    std::vector<CNetworkNode>& nodes = window.Frame().Records().canNodes;
    nodes.push_back(PlacedSlave(1, 1, true, 4, 0));
    nodes.push_back(PlacedSlave(2, 2, true, 3, 3));
    window.Frame().SetModified(false);
    fake->CanGateway().SetDevice(3, FakeCanGateway::Device{0x191, 0x99, 0x7, 0x1});

    ASSERT_TRUE(window.RunCommand(FrameCommand::CanScan));
    ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); }));
    DeliverPostedEvents();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(
        ui.shown[0].find(FormatMessageArgs(69471, {2, 1, std::string("W1001_H"), 2, std::string("W1002_L")})),
        std::string::npos)
        << ui.shown[0];
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[2].txDataStart, 4);
    EXPECT_TRUE(window.Frame().IsModified());
    const CDeviceCommentStore& notes = *window.Frame().GetProjectDoc()->specialNotes;
    EXPECT_EQ(notes.GetComment("W1000"), "[001] TxPDO-Statusword");
    EXPECT_EQ(notes.GetComment("W1002"), "[002] TxPDO-Statusword");
}

class CanTransferHold : public OnlineCanCommands, public ::testing::WithParamInterface<uint32_t> {};

// While a download, scan or upload runs, the network cannot be edited: the
// view is disabled and a device of the library is not added by a double
// click in the device tree; what the transfer brings
// back is not mixed with edits. Once it has ended, editing works again.
TEST_P(CanTransferHold, TheNetworkIsHeldWhileATransferRuns) {
    const uint32_t command = GetParam();
    ShowNetworkView();
    ASSERT_EQ(window.Frame().ViewKind(), ViewKind::Network);
    ASSERT_NO_FATAL_FAILURE(WaitingLink());
    KeepFirmware(1701);
    fake->CanGateway().SetDevice(3, FakeCanGateway::Device{0x191, 0x99, 0x7, 0x1});
    // A download asks first to stop a running controller.
    if (command == FrameCommand::CanDownload) fake->SetRunning(false);
    const std::string eds = dir.File("eds/000001A2000001910000000100000002.eds");
    // The library's device, read when it is added.
    std::filesystem::create_directories(dir.File("eds"));
    std::ofstream(eds) << "[DeviceInfo]\r\nProductName=IO Block\r\n[1018sub1]\r\nDefaultValue=0x1A2\r\n";
    window.Frame().SetEdsCatalogue({EdsCatalogueEntry{eds, 0, "", "Vendor", "IO Block"}});
    constexpr int32_t kFirstDevice = 1000;
    auto* view = dynamic_cast<QWidget*>(window.ActiveView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isEnabled());
    // The transfer waits at its first gateway frame.
    fake->SetArrival([this](const FakeController::Frame& frame) {
        if (frame.Function() >= 0x30 && frame.Function() <= 0x32) gate.Reached();
    });

    ASSERT_TRUE(window.RunCommand(command));
    ASSERT_TRUE(gate.WaitReached()) << "the transfer sent no gateway frame";
    const size_t count = window.Frame().Records().canNodes.size();
    // No click, key or context menu reaches the view.
    EXPECT_FALSE(view->isEnabled());
    window.Frame().OnTreeDoubleClick(kFirstDevice);
    EXPECT_EQ(window.Frame().Records().canNodes.size(), count) << "a device was added during the transfer";
    gate.Open();
    ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); }));
    DeliverPostedEvents();
    fake->SetArrival(nullptr);

    for (const CNetworkNode& node : window.Frame().Records().canNodes)
        EXPECT_NE(node.edsPath, eds);
    // The idle tick gives the view back.
    ASSERT_TRUE(WaitFor([view] { return view->isEnabled(); }));
    const size_t after = window.Frame().Records().canNodes.size();
    window.Frame().OnTreeDoubleClick(kFirstDevice);
    EXPECT_EQ(window.Frame().Records().canNodes.size(), after + 1);
}

INSTANTIATE_TEST_SUITE_P(Transfers, CanTransferHold,
                         ::testing::Values(FrameCommand::CanDownload, FrameCommand::CanScan,
                                           FrameCommand::CanUpload),
                         [](const auto& info) {
                             return info.param == FrameCommand::CanDownload ? std::string("Download")
                                    : info.param == FrameCommand::CanScan   ? std::string("Scan")
                                                                            : std::string("Upload");
                         });

} // namespace
} // namespace qv::test
