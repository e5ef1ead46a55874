// Clear PLC against the fake controller: the exchanges, the pause before the
// reply is read, and the link opened again at the default format.
#include "link/ClearPlcCommand.h"
#include "RecordingCommandHost.h"
#include "support/AsciiFrame.h"
#include "support/FakeLinkRig.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;
using ClearPlcCommandBytes = std::vector<uint8_t>;

const ClearPlcCommandBytes kStatus = WithCrc({0x01, 0x6C, 0xFF, 0x02, 0x00, 0x00});
const ClearPlcCommandBytes kModelRead = WithCrc({0x01, 0x03, 0x62, 0x79, 0x00, 0x01});
const ClearPlcCommandBytes kClear = WithCrc({0x01, 0x6C, 0x43, 0x6C, 0x65, 0x61});

const std::string kAskClear = "ask 62744 62745 " + std::to_string(MsgBox::OkCancel | MsgBox::IconInformation);

struct PauseLog {
    std::vector<uint32_t> waits;
    ClearPause Pause() {
        return [this](uint32_t ms) { waits.push_back(ms); };
    }
};

class ClearPlcForm : public ::testing::TestWithParam<bool> {};

// In either form on the line (the erase reply is read outside the link's
// exchange, so its ASCII form is converted there).
TEST_P(ClearPlcForm, ClearsAStoppedControllerAndOpensThePortAgain) {
    FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(Transport::Pty, GetParam()));
    RecordingCommandHost host;
    PauseLog pauses;
    ClearPlc(rig.state, host, rig.peer.PortName(), pauses.Pause());

    EXPECT_EQ(host.calls, (Calls{kAskClear, "wait", "arrow", "msg 62747"}));
    EXPECT_EQ(pauses.waits, std::vector<uint32_t>{5000});
    EXPECT_EQ(rig.Fake().Clears(), 1u);
    std::vector<ClearPlcCommandBytes> sent;
    for (const auto& f : rig.Fake().Frames())
        sent.push_back(f.bytes);
    EXPECT_EQ(sent, (std::vector<ClearPlcCommandBytes>{kStatus, kModelRead, kClear}));

    // Open again at 19200, 8 data bits, no parity, 2 stop bits.
    ASSERT_TRUE(rig.state.IsConnected());
    CPlcLink& link = rig.Link();
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(link.GetBaudrate(), EBaud19200);
    EXPECT_EQ(link.GetDataBits(), EData8);
    EXPECT_EQ(link.GetParity(), EParNone);
    EXPECT_EQ(link.GetStopBits(), EStop2);
    // And the controller still answers on it.
    host.answers = {MsgBox::IdCancel};
    ClearPlc(rig.state, host, rig.peer.PortName(), pauses.Pause());
    EXPECT_EQ(host.calls.back(), kAskClear);
    EXPECT_EQ(rig.Fake().Clears(), 1u);
}

INSTANTIATE_TEST_SUITE_P(RtuAndAscii, ClearPlcForm, ::testing::Bool());

TEST(ClearPlcCommand, AFailedReopenEndsTheConnection) {
    FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(Transport::Pty));
    RecordingCommandHost host;
    PauseLog pauses;
    ClearPlc(rig.state, host, SavedPortName(-1), pauses.Pause());
    EXPECT_EQ(host.calls.back(), "msg 62747");
    EXPECT_EQ(rig.state.Link(), nullptr);
    EXPECT_FALSE(rig.state.connected);
}

TEST(ClearPlcCommand, RefusalsAndFailuresLeaveTheController) {
    const struct {
        const char* name;
        bool running;
        size_t frame; // failed frame: 0 status, 1 model read, 2 clear
        Fault fault;
        int answer;
        Calls calls;
    } cases[] = {
        {"running", true, 99, Fault::None, MsgBox::IdOk, {"msg 62774"}},
        {"cancel", false, 99, Fault::None, MsgBox::IdCancel, {kAskClear}},
        {"status crc", false, 0, Fault::BadCrc, MsgBox::IdOk, {"msg 61488"}},
        {"status timeout", false, 0, Fault::NoReply, MsgBox::IdOk, {"msg 61459"}},
        {"status refused", false, 0, Fault::Exception, MsgBox::IdOk, {"msg 62746"}},
        {"model timeout", false, 1, Fault::NoReply, MsgBox::IdOk, {kAskClear, "msg 61459"}},
        {"model refused", false, 1, Fault::WrongFunction, MsgBox::IdOk, {kAskClear, "msg 62746"}},
        {"no clear reply", false, 2, Fault::NoReply, MsgBox::IdOk, {kAskClear, "wait", "arrow", "msg 62746"}},
        {"clear crc", false, 2, Fault::BadCrc, MsgBox::IdOk, {kAskClear, "wait", "arrow", "msg 62746"}},
        {"clear refused",
         false,
         2,
         Fault::WrongFunction,
         MsgBox::IdOk,
         {kAskClear, "wait", "arrow", "msg 62746"}},
    };
    for (const auto& c : cases) {
        FakeLinkRig rig;
        ASSERT_TRUE(rig.Connect(Transport::Pty, false, 0, 200));
        if (c.frame != 99) rig.Fake().FailFrame(c.frame, c.fault);
        RecordingCommandHost host;
        host.answers = {c.answer};
        PauseLog pauses;
        if (c.running) {
            uint8_t run[8] = {0x01, 0x6C, 0xFF, 0x00, 'R', 'U'};
            AppendFrameCrc(run, 6);
            uint8_t reply[8] = {};
            ASSERT_EQ(rig.Link().CommandSend(run, 8, reply, 8), 0);
        }
        ClearPlc(rig.state, host, rig.peer.PortName(), pauses.Pause());
        EXPECT_EQ(host.calls, c.calls) << c.name;
        EXPECT_TRUE(rig.state.IsConnected()) << c.name;
        // The clear frame reaches the controller only in the last cases,
        // whose reply was spoilt.
        EXPECT_EQ(rig.Fake().Clears(), c.frame == 2 ? 1u : 0u) << c.name;
    }
}

TEST(ClearPlcCommand, SavedPortNames) {
    const struct {
        int32_t index;
        const char* name;
    } cases[] = {
        {0, "COM1"}, {8, "COM9"}, {9, "\\\\.\\COM10"}, {10, "\\\\.\\COM11"}, {31, "\\\\.\\COM32"},
        {32, ""},    {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SavedPortName(c.index), c.name) << c.index;
}

} // namespace
} // namespace qv::test
