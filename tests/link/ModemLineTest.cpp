// The modem's AT sequences over a serial port, against a fake modem on a
// pseudo-terminal: reading its answers, initialising, dialling, hanging up,
// and a controller reached through the modem once it connected.
#include "link/ModemLine.h"
#include "support/AsciiFrame.h"
#include "support/FakeController.h"
#include "support/FakeModem.h"
#include "support/WaitGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace qv::test {
namespace {

using ModemLineBytes = std::vector<uint8_t>;

TEST(ModemLine, AnswerTextSkipsLeadingBlanksControlAndHighBytes) {
    const struct {
        const char* name;
        ModemLineBytes buffer;
        std::string answer;
    } cases[] = {
        {"line ends before OK", {'\r', '\n', 'O', 'K', '\r', '\n'}, "OK\r\n"},
        {"blanks and bytes of 0x80 and above", {' ', 0x80, 0xFF, 0x09, 'C', 'O'}, "CO"},
        {"0x7F starts the answer",
         {0x7F, 'A'},
         "\x7F"
         "A"},
        {"ends at a zero byte", {'O', 'K', 0, 'X'}, "OK"},
        {"high bytes inside the answer stay",
         {'A', 0xB0, 'B'},
         "A\xB0"
         "B"},
        {"nothing printable", {'\r', '\n', ' ', 0x90}, ""},
        {"empty", {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModemAnswerText(c.buffer.data(), c.buffer.size()), c.answer) << c.name;
    // Only the first size - 1 bytes are looked at for the start.
    ModemLineBytes full(kModemAnswerBuffer, ' ');
    full.back() = 'X';
    EXPECT_EQ(ModemAnswerText(full.data(), full.size()), "");
    full[full.size() - 2] = 'Y';
    EXPECT_EQ(ModemAnswerText(full.data(), full.size()), "YX");
}

TEST(ModemLine, CommandTexts) {
    EXPECT_EQ(ModemDialCommand("123", "45"), "ATDT123,,,45\r\n");
    EXPECT_EQ(ModemDialCommand("123", ""), "ATDT123\r\n");
    EXPECT_EQ(ModemInitCommand("ATE0"), "ATE0\r\n");
    EXPECT_EQ(ModemInitCommand(kModemDefaultInit), kModemDefaultInit);
    EXPECT_EQ(ModemInitCommand("AT\r\nX"), "AT\r\nX");
}

TEST(ModemLine, DialWaitAccumulatesConnectOverSeveralAnswers) {
    ModemDialWait wait;
    wait.Begin();
    EXPECT_FALSE(wait.Append(""));
    EXPECT_FALSE(wait.Append("CONN"));
    EXPECT_TRUE(wait.Append("ECT 9600\r\n"));
    EXPECT_EQ(wait.Response(), "CONNECT 9600\r\n");
    wait.Begin();
    EXPECT_FALSE(wait.Connected());
    EXPECT_FALSE(wait.Append("NO CARRIER\r\n"));
}

// A modem on a pseudo-terminal and an online state whose link is open on it.
class ModemLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(modem.Ok());
        modem.Start();
        settings.portName = modem.PortPath();
        settings.baud = 9600;
        settings.dataBits = 8;
        settings.parity = 0;
        settings.stopBits = 1;
    }
    void TearDown() override {
        if (controller) controller->Stop();
        modem.Stop();
        online.DropLink();
    }
    CPlcLink& Open() {
        EXPECT_TRUE(OpenModemPort(online, settings));
        return *online.Link();
    }
    // Records each pause and waits until the modem has answered what was
    // sent before it.
    ModemPause Pause() {
        return [this](uint32_t ms) {
            pauses.push_back(ms);
            modem.WaitForCommands(pauses.size(), kWaitGuardMs);
            // The pseudo-terminal hands the answer on a moment later; a step
            // the modem does not answer waits for nothing.
            if (!silent && modem.BytesWritten() > written) WaitForBytes(*online.Link());
            written = modem.BytesWritten();
        };
    }
    static void WaitForBytes(CPlcLink& link) {
        link.SetMask(EEventRecv);
        link.WaitEvent(nullptr, kWaitGuardMs);
    }
    // Waits for the modem's answer to arrive, then reads it.
    std::string AnswerWhenThere(CPlcLink& link) {
        WaitForBytes(link);
        return ReadModemAnswer(link);
    }

    FakeModem modem;
    OnlineState online;
    ModemPortSettings settings;
    std::vector<uint32_t> pauses;
    size_t written = 0; // the modem's bytes before the last pause ended
    bool silent = false;
    std::unique_ptr<FakeController> controller;
};

TEST_F(ModemLineTest, OpeningTheModemPortKeepsItsNameAndLeavesAConnectedLinkAlone) {
    CPlcLink& link = Open();
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(link.PortName(), modem.PortPath());
    EXPECT_EQ(link.GetBaudrate(), EBaud9600);

    // Connected: nothing is done, not even for a port that does not exist.
    online.connected = true;
    settings.portName = "/dev/qorven-no-such-port";
    EXPECT_TRUE(OpenModemPort(online, settings));
    EXPECT_EQ(link.PortName(), modem.PortPath());
    EXPECT_TRUE(link.IsOpen());

    online.connected = false;
    EXPECT_FALSE(OpenModemPort(online, settings));
}

TEST_F(ModemLineTest, InitialiseAnswersReadyOrNoAnswer) {
    CPlcLink& link = Open();
    EXPECT_EQ(InitialiseModem(link, "ATE0", Pause()), kMsgModemReady);
    EXPECT_EQ(modem.Commands(), (std::vector<std::string>{"ATZ0", "ATE0"}));
    EXPECT_EQ(pauses, (std::vector<uint32_t>{kModemResetPauseMs, kModemInitPauseMs}));

    modem.SetSilent(true);
    silent = true;
    EXPECT_EQ(InitialiseModem(link, kModemDefaultInit, Pause()), kMsgModemNoAnswer);
    EXPECT_EQ(modem.Commands().back(), "AT&D0&S0S0=1&R1&W0");
}

TEST_F(ModemLineTest, InitialiseStopsWhenCancelled) {
    CPlcLink& link = Open();
    std::atomic<bool> cancel{false};
    EXPECT_EQ(InitialiseModem(
                  link, "ATE0",
                  [&](uint32_t ms) {
                      pauses.push_back(ms);
                      cancel = true;
                  },
                  &cancel),
              0);
    EXPECT_TRUE(modem.WaitForCommands(1, kWaitGuardMs));
    EXPECT_EQ(modem.Commands(), std::vector<std::string>{"ATZ0"});
}

TEST_F(ModemLineTest, TooManyWaitingBytesAreDiscarded) {
    CPlcLink& link = Open();
    modem.SendText(std::string(kModemAnswerBuffer + 1, 'A'));
    // The pseudo-terminal hands the bytes on in pieces.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitGuardMs);
    while (link.GetWaitingCount() <= int32_t(kModemAnswerBuffer) && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(link.GetWaitingCount(), int32_t(kModemAnswerBuffer));
    EXPECT_EQ(ReadModemAnswer(link), "");
    EXPECT_EQ(link.GetWaitingCount(), 0);
}

// Dialled, connected, a controller behind the modem answers a frame, then
// the line is escaped and hung up.
TEST_F(ModemLineTest, ControllerReachedThroughTheModem) {
    CPlcLink& link = Open();
    controller = std::make_unique<FakeController>(modem);
    controller->SetModelCode(0x1234);
    controller->Start();

    EXPECT_EQ(DialModem(link, "123", "45"), 0);
    ASSERT_TRUE(modem.WaitOnline(kWaitGuardMs));
    EXPECT_EQ(modem.Commands(), std::vector<std::string>{"ATDT123,,,45"});
    ModemDialWait wait;
    wait.Begin();
    for (int i = 0; i < 5 && !wait.Connected(); ++i)
        wait.Append(AnswerWhenThere(link));
    ASSERT_TRUE(wait.Connected()) << wait.Response();

    const ModemLineBytes request = WithCrc({0x01, 0x03, 0x62, 0x79, 0x00, 0x01});
    uint8_t reply[7] = {};
    ASSERT_EQ(link.CommandSend(request.data(), uint32_t(request.size()), reply, sizeof reply), eErrNone);
    EXPECT_EQ(reply[3], 0x12);
    EXPECT_EQ(reply[4], 0x34);

    HangUpModemLine(link, Pause());
    EXPECT_EQ(pauses, (std::vector<uint32_t>{kModemHangUpPauseMs, kModemHangUpPauseMs}));
    EXPECT_TRUE(modem.WaitForCommands(2, kWaitGuardMs));
    EXPECT_EQ(modem.Escapes(), 1);
    EXPECT_EQ(modem.HangUps(), 1);
    EXPECT_FALSE(modem.Carrier());
    EXPECT_EQ(modem.Commands().back(), "ATH0");
}

TEST_F(ModemLineTest, NoCarrierNeverConnects) {
    CPlcLink& link = Open();
    modem.SetAnswering(false);
    EXPECT_EQ(DialModem(link, "555", ""), 0);
    ModemDialWait wait;
    wait.Begin();
    wait.Append(AnswerWhenThere(link));
    EXPECT_FALSE(wait.Connected());
    EXPECT_NE(wait.Response().find("NO CARRIER"), std::string::npos);
    EXPECT_FALSE(modem.Online());
}

} // namespace
} // namespace qv::test
