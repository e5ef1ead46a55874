// The one link of the online state as every thread reaches it: a user holds
// its handle for the whole exchange, so the link dropped or replaced
// meanwhile (an unplugged adapter, a new connection) lives until that user
// lets go, and the state's fields can be read while another thread sets them.
#include "link/OnlineState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace qv::test {
namespace {

TEST(OnlineStateTest, AHeldLinkOutlivesItsDrop) {
    OnlineState online;
    std::shared_ptr<CPlcLink> held = online.EnsureLink();
    EXPECT_EQ(online.EnsureLink(), held) << "one link until it is dropped";
    held->SetPortName("/dev/ttyUSB0");
    online.connected = true;
    EXPECT_EQ(online.ConnectedLink(), held);

    online.DropLink();
    EXPECT_EQ(online.Link(), nullptr);
    EXPECT_EQ(online.ConnectedLink(), nullptr);
    EXPECT_FALSE(online.connected.load());
    // The worker's handle still reaches the whole link; it is the last one.
    EXPECT_EQ(held->PortName(), "/dev/ttyUSB0");
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_NE(online.EnsureLink(), held) << "a new link after the drop";
}

// A worker exchanges through the link while the UI thread drops and makes it
// again (the connect dialog, an unplugged adapter) and the update timer asks
// whether it is connected. Run under ThreadSanitizer and AddressSanitizer,
// this shows neither a race nor a link deleted under its user.
TEST(OnlineStateTest, ThreadsShareTheLinkWhileItIsReplaced) {
    OnlineState online;
    online.EnsureLink();
    online.connected = true;
    std::atomic<bool> stop{false};
    std::atomic<int> uses{0};
    std::thread worker([&] {
        while (!stop.load()) {
            if (std::shared_ptr<CPlcLink> link = online.ConnectedLink()) {
                link->SetPortName("/dev/ttyUSB1");
                if (link->PortName() == "/dev/ttyUSB1" && !link->IsOpen()) ++uses;
            }
        }
    });
    std::thread timer([&] {
        while (!stop.load())
            (void)online.IsConnected();
    });
    for (int round = 0; round < 2000; ++round) {
        online.DropLink();
        online.EnsureLink();
        online.connected = true;
    }
    while (uses.load() == 0)
        std::this_thread::yield();
    stop = true;
    worker.join();
    timer.join();
    EXPECT_GT(uses.load(), 0);
}

} // namespace
} // namespace qv::test
