// F3 on the real FBD view against the fake controller over a
// pseudo-terminal: the frame's controller checks, the watch lists that every
// tick rebuilds from all networks, and F3 again stopping with no link
// traffic.
#include "FbdViewFixture.h"

#include "app/MonitorSession.h"
#include "app/ui/OnlineCommands.h"
#include "core/services/ResourceStrings.h"
#include "monitor/CMonitorEngine.h"
#include "monitor/MonitorWatchSet.h"
#include "monitor/ui/CSetValueDlg.h"
#include "platform/UiThreadCall.h"
#include "support/FakeController.h"
#include "support/FakeModelAddresses.h"
#include "support/ModelCodes.h"
#include "support/TestTransport.h"
#include "support/ui/WaitFor.h"

namespace qv::test {
namespace {

// Runs monitoring through the real frame and link worker, with a fake controller answering at the
// other end of the line. SetUp starts the fake, opens the link and marks the frame online, so a
// test can begin with the monitor command; running that command again stops monitoring. Results
// arrive through the event loop, so the tests use WaitFor where the outcome comes later instead of
// checking at once.
constexpr uint32_t kFbdMonitorCommand = 32808;

// The link worker's results come back through the event loop.
class QueuedFbdMonitorUi : public ScriptedUiServices {
public:
    void PostToUiThread(std::function<void()> fn) override {
        // Queues the call to the application object, so it runs on the main thread at the loop's
        // next turn and not inside the worker's call.
        QMetaObject::invokeMethod(qApp, std::move(fn), Qt::QueuedConnection);
    }
};

class FbdMonitor : public FbdViewWindow {
protected:
    void SetUp() override {
        FbdViewWindow::SetUp();
        MarkUiThread();
        ASSERT_TRUE(peer.Open(Transport::Pty));
        fake = std::make_unique<FakeController>(peer.Channel());
        // The model code and addresses are in place before Start, so the first request already
        // finds its answer.
        fake->SetModelCode(0x0302);
        GiveFakeModelAddresses(*fake, MonitorModelOfFamily(0));
        fake->Start();
        OnlineState& online = window.Frame().Online();
        online.SetModelFamily(0);
        online.station = 1;
        online.inStep = true;
        ASSERT_EQ(online.EnsureLink()->InitComm(peer.PortName(), 115200, 8, 0, 1.0f, 1000, 2048, 2048), 1);
        // Set by hand once the link is open; no connect command runs here.
        online.connected = true;
    }
    void TearDown() override {
        // The order matters: monitoring is switched off so that no new cycle follows, then the
        // work in flight finishes and its queued results are delivered while the window still
        // exists. After that nothing waits for the fake, and it and the link can go.
        window.Frame().Online().monitoring = false;
        WaitFor([this] { return !window.Online().Busy(); });
        window.Online().Runner().Wait();
        QApplication::processEvents();
        fake->Stop();
        window.Frame().Online().DropLink();
        FbdViewWindow::TearDown();
    }

    QueuedFbdMonitorUi queued;
    // Declared before the fake, which works on its channel and is therefore destroyed first.
    TransportPeer peer;
    std::unique_ptr<FakeController> fake;
};

TEST_F(FbdMonitor, F3StartsAfterTheChecksWatchesEveryNetworkAndStopsWithoutTraffic) {
    Fill({"LD X000", "OUT Y000", "LD X001", "MOV D0 D20"});
    window.RunCommand(kFbdMonitorCommand);
    ASSERT_TRUE(WaitFor([this] { return window.Monitor().CyclesStarted() >= 2; }));
    EXPECT_TRUE(window.Frame().IsMonitoring());
    // The model read comes first.
    EXPECT_EQ(fake->Frames()[0].bytes,
              (std::vector<uint8_t>{0x01, 0x03, 0x62, 0x79, 0x00, 0x01, 0x4A, 0x6B}));
    ASSERT_NE(window.Monitor().Engine(), nullptr);
    const MonitorWatchSet watch = window.Monitor().Engine()->Snapshot();
    EXPECT_FALSE(watch.Area(WatchArea::X).empty());
    // D stands in the second network only, so a filled D area shows that the watch lists reach
    // past the first.
    EXPECT_FALSE(watch.Area(WatchArea::D).empty());
    // The count below is taken while the link is idle, so the 8 extra frames allowed at the end
    // cover just a cycle that starts before the stop takes hold.
    ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); }));
    const size_t before = fake->Frames().size();
    window.RunCommand(kFbdMonitorCommand);
    EXPECT_FALSE(window.Frame().IsMonitoring());
    ASSERT_TRUE(WaitFor([this] { return window.Monitor().Engine() == nullptr; }));
    EXPECT_LE(fake->Frames().size(), before + 8) << "at most the cycle in flight";
}

TEST_F(FbdMonitor, AControllerOfAnotherFamilyIsRefused) {
    Fill({"LD X000", "OUT Y000"});
    // Changed after SetUp but before the command, so the frame's check reads the other family's
    // code and ends in a message.
    fake->SetModelCode(uint16_t(kMv300Code));
    window.RunCommand(kFbdMonitorCommand);
    ASSERT_TRUE(WaitFor([this] { return !queued.shown.empty(); }));
    EXPECT_EQ(queued.shown[0], ResourceString(62733));
    EXPECT_FALSE(window.Frame().IsMonitoring());
}

TEST_F(FbdMonitor, DoubleClickWhileMonitoringPresetsTheSetValueDialog) {
    Fill({"LD X000", "MOV T5 D10"});
    window.RunCommand(kFbdMonitorCommand);
    ASSERT_TRUE(WaitFor([this] { return window.Monitor().CyclesStarted() >= 1; }));
    // The blocks are laid out and painted again for the monitor mode.
    DeliverPostedEvents();
    // The block positions may differ in monitor mode, so the box is read after this repaint.
    view->viewport()->repaint();
    CElement* mov = nullptr;
    for (auto& e : Program().m_networks[0].m_elements)
        if (e->m_typeCode == 12) mov = e.get();
    ASSERT_NE(mov, nullptr);
    std::string bit;
    std::string word;
    bool seen = false;
    WhenModal<CSetValueDlg>(
        [&bit, &word](CSetValueDlg& d) {
            // Copied inside the handler, because the dialog is gone once the double click is over.
            bit = d.m_strBitDevice;
            word = d.m_strWordDevice;
            d.reject();
        },
        &seen);
    const Point title{(mov->m_boxRect.left + mov->m_boxRect.right) / 2, mov->m_boxRect.top + 4};
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, At(title));
    ASSERT_TRUE(WaitFor([&seen] { return seen; }));
    // A timer in input 1: both fields.
    EXPECT_EQ(bit, "T5");
    EXPECT_EQ(word, "T5");
    EXPECT_EQ(mov->m_input1, "T5"); // nothing is edited
}

} // namespace
} // namespace qv::test
