// The CANopen network's download, scan and upload commands on the real main
// window: their enable rules (a project, the network view current, a
// connected controller; the upload also the firmware the connect read) and
// the scan's progress window, shown while it runs and gone at its end.
#include "MainWindowFixture.h"
#include "WindowFakeController.h"
#include "app/ui/CCancelProgressDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "app/ui/OnlineTransferState.h"
#include "compile/InstallCompileHooks.h"
#include "controls/ui/CCoolTabCtrl.h"
#include "platform/UiThreadCall.h"
#include "support/FakeController.h"
#include "support/ModelCodes.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/TestTransport.h"
#include "support/ui/WaitFor.h"

#include <QtCore/QEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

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
    TempDir dir;
    QueuedUiServices ui;
    CanProjectFrame window{dir.Path()};
    WindowFakeController controller;
    std::unique_ptr<FakeController>& fake = controller.fake;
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

} // namespace
} // namespace qv::test
