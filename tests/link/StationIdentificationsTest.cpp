// What OK of the identification dialogs keeps, and when it warns that the
// identification changes with the next program write.
#include "link/StationIdentifications.h"
#include "link/CartridgeRtcAvailability.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Covers the rules that decide whether an accepted identification is kept as pending and whether
// the user is warned. Keeping depends on the connection and the family, while the warning also
// needs a value that differs from the controller's. The last test covers a separate rule, the
// availability of the cartridge clock.
TEST(StationIdentifications, OneValueIsKeptOnlyForConnectedFamiliesTwoToFive) {
    struct Case {
        bool connected;
        int32_t family;
        int32_t value;
        bool kept;
        bool warns;
    };
    // The third row gives the value the controller already has, 1, so it is kept without a
    // warning.
    for (const Case c : {Case{true, 2, 9, true, true},
                         {true, 5, 9, true, true},
                         {true, 3, 1, true, false},
                         {true, 0, 9, false, false},
                         {true, 1, 9, false, false},
                         {false, 4, 9, false, false}}) {
        StationIdentifications ids;
        // The marker -1 is none of the values offered, so an untouched field can be told from a
        // kept one.
        ids.pendingStation = -1;
        EXPECT_EQ(AcceptStationIdentification(ids, c.connected, c.family, c.value, 1), c.warns) << c.family;
        EXPECT_EQ(ids.pendingStation, c.kept ? c.value : -1) << c.family;
    }
}

TEST(StationIdentifications, FourValuesWarnWhenAnyDiffersFromTheController) {
    StationIdentifications ids;
    ids.controller = {1, 2, 3, 4};
    EXPECT_FALSE(AcceptPortIdentifications(ids, true, 4, {1, 2, 3, 4}));
    EXPECT_EQ(ids.pendingPorts, (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(AcceptPortIdentifications(ids, true, 5, {1, 2, 3, 40}));
    EXPECT_EQ(ids.pendingPorts[3], 40);
    // Not connected: nothing kept, no warning.
    EXPECT_FALSE(AcceptPortIdentifications(ids, false, 5, {7, 7, 7, 7}));
    // Still 1 from the accepted sets, not 7: a refused call leaves the earlier pending values in
    // place.
    EXPECT_EQ(ids.pendingPorts[0], 1);
}

TEST(CartridgeRtcAvailability, ConnectedAndNotFamilyTwo) {
    OnlineState online;
    online.EnsureLink();
    // Both conditions are needed: family 2 fails even when connected, and the others fail once the
    // connection is gone.
    for (int32_t family : {0, 1, 2, 3, 4, 5}) {
        online.SetModelFamily(family);
        online.connected = true;
        EXPECT_EQ(CartridgeRtcAvailable(online), family != 2) << family;
        online.connected = false;
        EXPECT_FALSE(CartridgeRtcAvailable(online)) << family;
    }
}

} // namespace
} // namespace qv
