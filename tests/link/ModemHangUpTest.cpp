// The main frame's hang-up of a modem line against a fake modem: the
// question, the reopen of the port at the saved settings, the escape and
// hang-up sequence, and the saved indexes behind the reopen.
#include "link/ModemHangUp.h"
#include "support/FakeModem.h"
#include "support/WaitGuard.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(ModemHangUp, SavedSettingsTables) {
    const struct {
        int32_t index;
        uint32_t baud;
        uint8_t dataBits;
        uint8_t parity;
        float stopBits;
    } cases[] = {
        {0, 9600, 7, 2, 1.0f},   {1, 19200, 8, 1, 2.0f}, {2, 38400, 8, 0, 2.0f},  {3, 57600, 8, 0, 2.0f},
        {4, 115200, 8, 0, 2.0f}, {5, 19200, 8, 0, 2.0f}, {-1, 19200, 8, 0, 2.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SavedBaudRate(c.index), c.baud) << c.index;
        EXPECT_EQ(SavedDataBits(c.index), c.dataBits) << c.index;
        EXPECT_EQ(SavedParityCode(c.index), c.parity) << c.index;
        EXPECT_EQ(SavedStopBits(c.index), c.stopBits) << c.index;
    }
}

TEST(ModemHangUp, ReopenPortFromTheSavedIndexOrTheDevicePath) {
    OnlineState online;
    PzSettings saved;
    saved.comPort = 12;
    EXPECT_EQ(ModemReopenPort(online, saved), "\\\\.\\COM13");
    saved.comPort = 40;
    EXPECT_EQ(ModemReopenPort(online, saved), "");
    // A COM name kept by the link gives way to the saved index; a device
    // path, which no index names, is reused.
    online.EnsureLink()->SetPortName("COM3");
    saved.comPort = 0;
    EXPECT_EQ(ModemReopenPort(online, saved), "COM1");
    online.Link()->SetPortName("/dev/ttyUSB0");
    EXPECT_EQ(ModemReopenPort(online, saved), "/dev/ttyUSB0");
}

class ModemHangUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(modem.Ok());
        modem.Start();
        saved.baudIndex = 0; // 9600
        saved.stopBitsIndex = 0;
    }
    void TearDown() override {
        modem.Stop();
        online.DropLink();
    }
    // The modem dialog's work: the port open on the modem and the line up.
    void LineUp() {
        ModemPortSettings settings{modem.PortPath(), 9600, 8, 0, 1};
        ASSERT_TRUE(OpenModemPort(online, settings));
        ASSERT_EQ(DialModem(*online.Link(), "1", ""), 0);
        ASSERT_TRUE(modem.WaitOnline(kWaitGuardMs));
        online.modemConnected = true;
    }
    ModemAsk Answer(bool yes) {
        return [this, yes](int32_t message) {
            asked.push_back(message);
            return yes;
        };
    }
    ModemPause Pause() {
        return [this](uint32_t ms) {
            pauses.push_back(ms);
            // After the escape: the dial heard; after ATH0: both.
            modem.WaitForCommands(pauses.size(), kWaitGuardMs);
        };
    }

    FakeModem modem;
    OnlineState online;
    PzSettings saved;
    std::vector<int32_t> asked;
    std::vector<uint32_t> pauses;
};

TEST_F(ModemHangUpTest, NothingWithoutAModemLine) {
    EXPECT_FALSE(HangUpModem(online, saved, Answer(true), Pause()));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(online.Link(), nullptr);
}

TEST_F(ModemHangUpTest, NoLeavesTheLineUpAndSendsNothing) {
    LineUp();
    EXPECT_FALSE(HangUpModem(online, saved, Answer(false), Pause()));
    EXPECT_EQ(asked, std::vector<int32_t>{kMsgModemHangUpAsk});
    EXPECT_TRUE(online.modemConnected);
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(modem.Escapes(), 0);
    EXPECT_TRUE(modem.Online());
}

// Not connected to a controller: the port is reopened (on the device path
// the modem dialog opened) at the saved format, then escape and hang-up.
TEST_F(ModemHangUpTest, YesReopensThePortAndHangsUp) {
    LineUp();
    saved.comPort = 3;
    ASSERT_TRUE(HangUpModem(online, saved, Answer(true), Pause()));
    EXPECT_FALSE(online.modemConnected);
    EXPECT_EQ(pauses, (std::vector<uint32_t>{kModemHangUpPauseMs, kModemHangUpPauseMs}));
    EXPECT_EQ(modem.Escapes(), 1);
    EXPECT_EQ(modem.HangUps(), 1);
    EXPECT_EQ(modem.Commands().back(), "ATH0");
    ASSERT_NE(online.Link(), nullptr);
    EXPECT_TRUE(online.Link()->IsOpen());
    EXPECT_EQ(online.Link()->PortName(), modem.PortPath());
    EXPECT_EQ(online.Link()->GetBaudrate(), EBaud9600);
    EXPECT_EQ(online.Link()->GetStopBits(), EStop1);
}

// Connected: the open link carries the sequence as it is.
TEST_F(ModemHangUpTest, ConnectedHangsUpOnTheOpenLink) {
    LineUp();
    online.connected = true;
    saved.comPort = 40; // no port to reopen: not needed
    ASSERT_TRUE(HangUpModem(online, saved, Answer(true), Pause()));
    EXPECT_FALSE(online.modemConnected);
    EXPECT_EQ(modem.HangUps(), 1);
}

// A port that cannot be opened (index 40 names none) ends the hang-up with
// the flag still set, so the next disconnect asks again.
TEST_F(ModemHangUpTest, AnUnopenablePortKeepsTheLineFlag) {
    online.modemConnected = true;
    saved.comPort = 40;
    EXPECT_FALSE(HangUpModem(online, saved, Answer(true), Pause()));
    EXPECT_TRUE(online.modemConnected);
    ASSERT_NE(online.Link(), nullptr);
    EXPECT_FALSE(online.Link()->IsOpen());
    EXPECT_TRUE(pauses.empty());
    EXPECT_FALSE(HangUpModem(online, saved, Answer(true), Pause()));
    EXPECT_EQ(asked.size(), 2u);
}

} // namespace
} // namespace qv::test
