// The removal of a USB serial adapter: the watched adapters (067B:0002 and
// 256A:0002) found by rescanning a sysfs tty tree, and the teardown of the
// link when its own port went with one of them.
#include "link/UsbAdapterWatch.h"
#include "core/services/ResourceStrings.h"
#include "support/ManualClock.h"
#include "support/SysfsTtyTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

struct RecordingRemovalHost : PortRemovalHost {
    bool Busy() override { return busy; }
    void StopMonitoring() override {
        ++monitorStops;
        if (online) online->monitoring = false;
    }
    void KillConnectTimer() override { ++timerKills; }
    void SetStatusPaneText(int32_t pane, const std::string& text) override { panes[pane] = text; }

    OnlineState* online = nullptr;
    bool busy = false;
    int monitorStops = 0;
    int timerKills = 0;
    std::map<int32_t, std::string> panes;
};

// The fixture's tree holds ttyS0, ttyS9 and ttyUSB0 (1a86:7523, not
// watched); the tests plug more adapters in and out.
class UsbAdapterWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.online = &online;
        SetResourceStringProvider([](int32_t id) { return "msg " + std::to_string(id); });
    }
    void TearDown() override { SetResourceStringProvider({}); }

    void Plug(const std::string& name, const char* vendor, const char* product, int bus) {
        const fs::path root = fs::path(tree.Tty()).parent_path().parent_path();
        const fs::path usb =
            root / ("devices/pci0000:00/usb" + std::to_string(bus) + "/" + std::to_string(bus) + "-1");
        fs::create_directories(usb / "1.0" / name);
        std::ofstream(usb / "idVendor") << vendor << "\n";
        std::ofstream(usb / "idProduct") << product << "\n";
        std::ofstream(usb / "product") << "USB-Serial Controller\n";
        fs::create_directories(fs::path(tree.Tty()) / name);
        fs::create_symlink(usb / "1.0" / name, fs::path(tree.Tty()) / name / "device");
    }
    void Unplug(const std::string& name) { fs::remove_all(fs::path(tree.Tty()) / name); }
    // A connected link on the port of that name (the link itself is not
    // open: only its port name counts here).
    void ConnectOn(const std::string& port) {
        online.EnsureLink()->SetPortName(port);
        online.connected = true;
        online.tcpIpConnected = true;
    }
    void ExpectTornDown() {
        EXPECT_EQ(online.Link(), nullptr);
        EXPECT_FALSE(online.connected);
        EXPECT_FALSE(online.tcpIpConnected);
        EXPECT_EQ(host.timerKills, 1);
        EXPECT_EQ(
            host.panes,
            (std::map<int32_t, std::string>{
                {2, "msg 61681"}, {4, "msg 62908"}, {6, "msg 62823"}, {7, "msg 62770"}, {8, "msg 63034"}}));
    }
    void ExpectUntouched() {
        EXPECT_NE(online.Link(), nullptr);
        EXPECT_TRUE(online.connected);
        EXPECT_EQ(host.timerKills, 0);
        EXPECT_TRUE(host.panes.empty());
    }

    SysfsTtyTree tree;
    OnlineState online;
    RecordingRemovalHost host;
};

TEST_F(UsbAdapterWatchTest, WatchedAdapters) {
    const struct {
        uint16_t vendor, product;
        bool watched;
    } cases[] = {
        {0x067B, 0x0002, true},  {0x256A, 0x0002, true}, {0x067B, 0x2303, false},
        {0x1A86, 0x0002, false}, {0, 0, false},
    };
    for (const auto& c : cases) {
        SerialPortInfo port;
        port.vendorId = c.vendor;
        port.productId = c.product;
        EXPECT_EQ(IsWatchedAdapter(port), c.watched) << std::hex << c.vendor << ":" << c.product;
    }
}

// The link's port goes with a watched adapter: monitoring stops, the line
// timer stops, the link goes and the status bar shows the disconnected texts.
TEST_F(UsbAdapterWatchTest, RemovingTheLinksAdapterDisconnects) {
    for (const char* vendor : {"067b", "256a"}) {
        SCOPED_TRACE(vendor);
        Plug("ttyUSB1", vendor, "0002", 2);
        ConnectOn("/dev/ttyUSB1");
        online.monitoring = true;
        host = RecordingRemovalHost{};
        host.online = &online;
        UsbAdapterWatch watch(online, host, tree.Tty());
        watch.Start();
        EXPECT_FALSE(watch.Tick());
        ExpectUntouched();
        Unplug("ttyUSB1");
        EXPECT_TRUE(watch.Tick());
        ExpectTornDown();
        EXPECT_EQ(host.monitorStops, 1);
        EXPECT_FALSE(online.monitoring);
    }
}

TEST_F(UsbAdapterWatchTest, RemovalsThatChangeNothing) {
    const struct {
        const char* name;
        const char* linkPort; // nullptr: no link
        const char* removed;
    } cases[] = {
        // The link's port is still among the present ports.
        {"another watched adapter", "/dev/ttyUSB0", "ttyUSB1"},
        {"COM name still present", "COM1", "ttyUSB1"},
        // Not one of the watched adapters, even when it held the link.
        {"unwatched adapter", "/dev/ttyUSB0", "ttyUSB0"},
        {"no link", nullptr, "ttyUSB1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Plug("ttyUSB1", "067b", "0002", 2);
        online.DropLink();
        host = RecordingRemovalHost{};
        host.online = &online;
        if (c.linkPort) ConnectOn(c.linkPort);
        UsbAdapterWatch watch(online, host, tree.Tty());
        watch.Start();
        Unplug(c.removed);
        EXPECT_FALSE(watch.Tick());
        if (c.linkPort)
            ExpectUntouched();
        else
            EXPECT_EQ(online.Link(), nullptr);
        EXPECT_TRUE(host.panes.empty());
        if (std::string(c.removed) == "ttyUSB0") Plug("ttyUSB0", "1a86", "7523", 3);
        Unplug("ttyUSB1");
    }
}

// A removal seen while an exchange runs on the worker waits for it to end.
TEST_F(UsbAdapterWatchTest, TheLinkIsNotDroppedUnderARunningExchange) {
    Plug("ttyUSB1", "067b", "0002", 2);
    ConnectOn("/dev/ttyUSB1");
    UsbAdapterWatch watch(online, host, tree.Tty());
    watch.Start();
    host.busy = true;
    Unplug("ttyUSB1");
    EXPECT_FALSE(watch.Tick());
    EXPECT_TRUE(watch.Pending());
    ExpectUntouched();
    host.busy = false;
    EXPECT_TRUE(watch.Tick());
    ExpectTornDown();
}

// The timer rescans every second.
TEST_F(UsbAdapterWatchTest, TheTimerRescansEverySecond) {
    ManualClock clock;
    Plug("ttyUSB1", "256a", "0002", 2);
    ConnectOn("/dev/ttyUSB1");
    UsbAdapterWatch watch(online, host, tree.Tty());
    watch.Start();
    clock.Advance(UsbAdapterWatch::kScanPeriodMs);
    ExpectUntouched();
    Unplug("ttyUSB1");
    clock.Advance(UsbAdapterWatch::kScanPeriodMs - 1);
    ExpectUntouched();
    clock.Advance(1);
    ExpectTornDown();
    watch.Stop();
    EXPECT_EQ(clock.RunningCount(), 0u);
}

} // namespace
} // namespace qv::test
