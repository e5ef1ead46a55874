#pragma once
// A running fake controller and a connected online state in one call: the
// transport's far side, the fake on it, and an OnlineState whose CPlcLink is
// open on the near side. Header-only, so that test_support itself does not
// depend on link/; suites that include it link the link library.
#include "link/OnlineState.h"
#include "support/FakeController.h"
#include "support/FaultTimedLink.h"
#include "support/TestTransport.h"

#include <memory>

namespace qv::test {

struct FakeLinkRig {
    TransportPeer peer;
    std::unique_ptr<FakeController> fake;
    OnlineState state;

    // Opens the transport, starts a fake (ASCII or RTU, of the model family)
    // and opens the state's link to it with the reply time-out; the link
    // follows the state's settings (ASCII form, family), the station is 1 and
    // the connected flag set. A rig connected before starts afresh. False
    // when any step failed.
    bool Connect(Transport transport, bool ascii = false, int32_t family = 0, uint32_t timeoutMs = 300,
                 uint32_t baud = 115200) {
        if (fake) fake->Stop();
        state.DropLink();
        fake.reset();
        if (!peer.Open(transport)) return false;
        fake = std::make_unique<FakeController>(peer.Channel());
        fake->SetAscii(ascii);
        fake->SetFamily(family);
        state.SetAsciiMode(ascii);
        state.SetModelFamily(family);
        state.station = 1;
        if (faultTimed) state.SetLink(std::make_shared<FaultTimedLink>(&state.settings, *fake));
        CPlcLink& link = *state.EnsureLink();
        fake->Start();
        if (link.InitComm(peer.PortName(), baud, 8, 0, 1.0f, timeoutMs, 2048, 2048) != 1) return false;
        state.connected = true;
        return true;
    }

    ~FakeLinkRig() {
        if (fake) fake->Stop();
        state.DropLink();
    }

    FakeController& Fake() { return *fake; }
    // Set before Connect: the link waits the reply time-out only for the
    // replies the fake will not give in time (see FaultTimedLink).
    bool faultTimed = false;
    FaultTimedLink& TimedLink() { return static_cast<FaultTimedLink&>(*state.Link()); }
    CPlcLink& Link() { return *state.Link(); }
};

} // namespace qv::test
