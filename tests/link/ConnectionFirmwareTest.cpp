// The firmware version kept per connection: it lapses with the link it was
// read on.
#include "link/ConnectionFirmware.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// -1 means that no version is known. Keeping one while disconnected must not make it appear later.
TEST(ConnectionFirmware, HoldsOnlyWhileItsLinkIsTheConnectedOne) {
    OnlineState online;
    ConnectionFirmware firmware;
    firmware.Keep(online, 1800);
    EXPECT_EQ(firmware.Version(online), -1) << "kept without a connection";

    online.SetLink(std::make_shared<CPlcLink>());
    online.connected = true;
    firmware.Keep(online, 1800);
    EXPECT_EQ(firmware.Version(online), 1800);

    online.connected = false;
    EXPECT_EQ(firmware.Version(online), -1) << "disconnected";
    online.connected = true;
    // The flag is true again here, so only the different link object can make the version lapse. A
    // check of the flag alone would still return 1800.
    online.SetLink(std::make_shared<CPlcLink>());
    EXPECT_EQ(firmware.Version(online), -1) << "another connection";
    firmware.Keep(online, 1650);
    EXPECT_EQ(firmware.Version(online), 1650);
    online.DropLink();
    EXPECT_EQ(firmware.Version(online), -1) << "the link dropped";
}

} // namespace
} // namespace qv::test
