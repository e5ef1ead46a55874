// The main frame's single-register reads against the fake controller.
#include "link/PlcReadFunctions.h"
#include "LinkMessages.h"
#include "support/AsciiFrame.h"
#include "support/FakeLinkRig.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;
using Area = FakeController::Area;
using Ids = std::vector<int32_t>;

class PlcReadFunctionsTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can rely on a
    // connected rig.
    void SetUp() override { ASSERT_TRUE(m_rig.Connect(Transport::Pty, false, 0, 200)); }
    FakeController& Fake() { return m_rig.Fake(); }
    OnlineState& State() { return m_rig.state; }

    LinkMessages m_messages;
    FakeLinkRig m_rig;
};

TEST_F(PlcReadFunctionsTest, VersionWordOrMinusOne) {
    Fake().SetVersion(0x17);
    // The register value comes back as a plain number: 0x17 is 23.
    EXPECT_EQ(ReadPlcVersion(State()), 23);
    // Frames are counted from zero since the connect. The good read above was frame 0, so this
    // fault hits the second read and the next one the third.
    Fake().FailFrame(1, Fault::Exception); // [st][0x83][code]
    EXPECT_EQ(ReadPlcVersion(State()), -1);
    Fake().FailFrame(2, Fault::NoReply);
    EXPECT_EQ(ReadPlcVersion(State()), -1);
    EXPECT_TRUE(m_messages.Boxes().empty());
    const auto frames = Fake().Frames();
    // Three reads, three frames: a failed read isn't repeated. The ASSERT also guards the index
    // below.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].bytes, WithCrc({0x01, 0x03, 0x62, 0x7A, 0x00, 0x01}));
}

TEST_F(PlcReadFunctionsTest, NothingIsSentWithoutAConnection) {
    State().connected = false;
    // Starts at a value other than 0 so the check shows that the call clears it even when nothing
    // is sent.
    int32_t code = 7;
    EXPECT_EQ(ReadPlcVersion(State()), -1);
    EXPECT_EQ(ReadPlcFirmwareVersion(State()), 0);
    EXPECT_EQ(ReadPlcScanWord(State()), 0);
    EXPECT_EQ(ReadPlcDiagnostics(State(), &code), -1);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Fake().Frames().empty());
    OnlineState none;
    EXPECT_EQ(ReadPlcVersion(none), -1);
}

// The reads the monitor makes on its worker thread post their link errors to
// the UI thread and give 0; a refused reply gives -1 silently.
TEST_F(PlcReadFunctionsTest, FirmwareAndScanWordPostLinkErrors) {
    Fake().SetFirmware(2009);
    Fake().SetWord(Area::Register, 0x6282, 1234);
    EXPECT_EQ(ReadPlcFirmwareVersion(State()), 2009);
    EXPECT_EQ(ReadPlcScanWord(State()), 1234);
    // A damaged or absent reply gives 0 with a message; a reply that arrives but refuses gives -1
    // without one.
    const struct {
        Fault fault;
        int32_t result;
        Ids messages;
    } cases[] = {
        {Fault::BadCrc, 0, {61456}},
        {Fault::NoReply, 0, {61459}},
        {Fault::WrongFunction, -1, {}},
        {Fault::Exception, -1, {}},
    };
    // The two good reads above were frames 0 and 1. Four faults times two functions use frames 2
    // to 9, which leaves frame 10 for the vanished port. This holds only while each read sends
    // exactly one frame.
    size_t frame = 2;
    for (const auto& c : cases)
        for (auto read : {ReadPlcFirmwareVersion, ReadPlcScanWord}) {
            m_messages.ui.shown.clear();
            Fake().FailFrame(frame++, c.fault);
            EXPECT_EQ(read(State()), c.result) << int(c.fault);
            EXPECT_EQ(m_messages.Boxes(), c.messages) << int(c.fault);
        }
    // A vanished port: the lost link's message.
    m_messages.ui.shown.clear();
    Fake().FailFrame(frame, Fault::Vanish);
    EXPECT_EQ(ReadPlcScanWord(State()), 0);
    EXPECT_EQ(m_messages.Boxes(), Ids{61458});
}

TEST_F(PlcReadFunctionsTest, DiagnosticsReadTheCodeTheStatusBitsName) {
    Fake().SetWord(Area::Register, 0x627C, 6501);
    Fake().SetWord(Area::Register, 0x627D, 6602);
    // Bit 4 gives result 1 and the code from 0x627C, bit 5 gives 2 and the code from 0x627D. 0xCF
    // sets every bit but these two and counts as no diagnostics, so the second read is left out.
    const struct {
        uint8_t status;
        int32_t result;
        int32_t code;
        size_t frames;
    } cases[] = {
        {0x00, 0, 0, 1},    {0x10, 1, 6501, 2}, {0x30, 1, 6501, 2}, // both bits: only the error code is read
        {0x20, 2, 6602, 2}, {0xCF, 0, 0, 1},
    };
    for (const auto& c : cases) {
        // Spreads the status over eight coils, lowest bit first: 0x10 sets only coil 0x0F04.
        for (int bit = 0; bit < 8; ++bit)
            Fake().SetWord(Area::Coil, uint16_t(0x0F00 + bit), (c.status >> bit) & 1);
        const size_t before = Fake().Frames().size();
        int32_t code = -5;
        EXPECT_EQ(ReadPlcDiagnostics(State(), &code), c.result) << int(c.status);
        EXPECT_EQ(code, c.code) << int(c.status);
        const auto frames = Fake().Frames();
        // Must stay an ASSERT, since the lines below index into the new frames.
        ASSERT_EQ(frames.size() - before, c.frames) << int(c.status);
        EXPECT_EQ(frames[before].bytes, WithCrc({0x01, 0x01, 0x0F, 0x00, 0x00, 0x08}));
        if (c.frames == 2) {
            EXPECT_EQ(frames[before + 1].Address(), c.result == 1 ? 0x627C : 0x627D);
        }
    }
    // A failed second read fails the whole.
    for (int bit = 0; bit < 8; ++bit)
        Fake().SetWord(Area::Coil, uint16_t(0x0F00 + bit), bit == 4);
    // Indexes count per function. The table made three register reads, so index 3 is the next one.
    // It made five coil reads, and the call below makes the sixth, so index 6 hits the call after
    // it.
    Fake().FailFunction(0x03, 3, Fault::Exception); // the fourth register read
    int32_t code = -5;
    EXPECT_EQ(ReadPlcDiagnostics(State(), &code), -1);
    Fake().FailFunction(0x01, 6, Fault::WrongFunction); // the seventh coil read
    EXPECT_EQ(ReadPlcDiagnostics(State(), &code), -1);
    // The code is 0 after a failure too, not the -5 it started with.
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(m_messages.Boxes().empty());
}

} // namespace
} // namespace qv::test
