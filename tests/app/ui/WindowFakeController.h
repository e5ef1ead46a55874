#pragma once
// A fake controller on a pseudo-terminal with the main window's online state
// connected to it, as the connect command leaves it: station 1, the link open
// at 115200 baud with a 300 ms reply time-out. Disconnect waits for the
// window's online work and the events it posted, then stops the fake and
// drops the link.
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "link/OnlineState.h"
#include "support/FakeController.h"
#include "support/TestTransport.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace qv::test {

struct WindowFakeController {
    TransportPeer peer;
    std::unique_ptr<FakeController> fake;

    // configure sets the fake up before it starts; family, when not negative,
    // is set on the online state. Call through ASSERT_NO_FATAL_FAILURE.
    void Connect(CMainFrame& window, uint16_t modelCode, int32_t family = 0,
                 const std::function<void(FakeController&)>& configure = {}) {
        ASSERT_TRUE(peer.Open(Transport::Pty));
        fake = std::make_unique<FakeController>(peer.Channel());
        fake->SetModelCode(modelCode);
        if (configure) configure(*fake);
        fake->Start();
        OnlineState& online = window.Frame().Online();
        if (family >= 0) online.SetModelFamily(family);
        online.station = 1;
        ASSERT_EQ(online.EnsureLink()->InitComm(peer.PortName(), 115200, 8, 0, 1.0f, 300, 2048, 2048), 1);
        online.connected = true;
    }

    void Disconnect(CMainFrame& window) {
        window.Online().Runner().Wait();
        QApplication::processEvents();
        if (fake) fake->Stop();
        window.Frame().Online().DropLink();
    }
};

} // namespace qv::test
