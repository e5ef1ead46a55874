// The fake controller as the monitor meets it: reads and writes over the
// whole address map, refusals of addresses the model lacks, held replies.
#include "core/file/Crc16.h"
#include "monitor/DeviceAddressMap.h"
#include "support/FakeLinkRig.h"
#include "support/FakeModelAddresses.h"
#include "support/WaitGuard.h"

#include <gtest/gtest.h>

#include <thread>

namespace qv::test {
namespace {

// Appends the CRC low byte first, the opposite order to the other two-byte values of a frame. The
// CRC is taken before the first push_back, so it covers the body alone. The body ending 86 A0 00
// 01 in the write test below gets 37 0F, a CRC of 0x0F37.
std::vector<uint8_t> FakeMonitorFrame(std::vector<uint8_t> body) {
    const uint16_t crc = Crc16Modbus(body.size(), body.data());
    body.push_back(uint8_t(crc & 0xFF));
    body.push_back(uint8_t(crc >> 8));
    return body;
}

// Address and value go high byte first: coil 3268 is 0x0CC4 and is sent as 0C C4. The leading 1 is
// the station, and with the CRC each request is 8 bytes long.
std::vector<uint8_t> FakeMonitorRequest(uint8_t function, uint16_t address, uint16_t countOrValue) {
    return FakeMonitorFrame({1, function, uint8_t(address >> 8), uint8_t(address), uint8_t(countOrValue >> 8),
                             uint8_t(countOrValue)});
}

struct FakeMonitorExchange {
    ErrType result;
    std::vector<uint8_t> reply;
};

// replyLength must cover each byte the caller looks at later. The buffer keeps that size whatever
// arrives, so indexing it stays in bounds after a failed exchange, and the zero fill makes an
// unwritten function byte fail its comparison.
FakeMonitorExchange FakeMonitorSend(CPlcLink& link, const std::vector<uint8_t>& request,
                                    uint32_t replyLength) {
    FakeMonitorExchange e;
    e.reply.assign(replyLength, 0);
    e.result = link.CommandSend(request.data(), uint32_t(request.size()), e.reply.data(), replyLength);
    return e;
}

TEST(FakeControllerMonitor, AnswersOnlyTheAddressesItsModelHas) {
    FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(Transport::Pty, false, 2));
    GiveFakeModelAddresses(rig.Fake(), MonitorModelOfFamily(2));
    rig.Fake().SetWord(FakeController::Area::Coil, 3268, 1);
    rig.Fake().SetWord(FakeController::Area::Register, 16580, 0x1234);
    struct ReadCase {
        uint8_t function;
        uint16_t address;
        uint16_t count;
        bool answered;
    };
    // The blocks of 8 around T196, C96 and C220 reach devices family 2 lacks.
    const ReadCase cases[] = {
        {0x01, 3268, 4, true},  {0x01, 3264, 8, false},  {0x01, 3680, 4, true},  {0x01, 3680, 8, false},
        {0x01, 3804, 4, true},  {0x01, 3800, 8, false},  {0x03, 16580, 4, true}, {0x03, 16576, 8, false},
        {0x03, 25209, 1, true}, {0x03, 32768, 1, false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.address);
        // Coils are packed eight to a byte, rounded up: 4 coils give (4 + 7) / 8 = 1 byte, while 4
        // registers give 8. The 5 added below is for station, function, byte count and CRC.
        const uint32_t dataBytes = c.function == 0x01 ? (c.count + 7) / 8 : 2 * c.count;
        FakeMonitorExchange e =
            FakeMonitorSend(rig.Link(), FakeMonitorRequest(c.function, c.address, c.count), 5 + dataBytes);
        // A refusal is still a completed exchange, so the result is eErrNone in both cases. Only
        // the function byte tells them apart: 0x01 comes back as 0x81 and 0x03 as 0x83.
        ASSERT_EQ(e.result, eErrNone);
        EXPECT_EQ(e.reply[1], c.answered ? c.function : uint8_t(c.function | 0x80));
    }
    // Data starts at byte 3. The first coil asked for is the lowest bit, so coil 3268 alone being
    // on gives 0x01.
    FakeMonitorExchange coil = FakeMonitorSend(rig.Link(), FakeMonitorRequest(0x01, 3268, 4), 6);
    EXPECT_EQ(coil.reply[3], 0x01);
    FakeMonitorExchange word = FakeMonitorSend(rig.Link(), FakeMonitorRequest(0x03, 16580, 1), 7);
    EXPECT_EQ(word.reply[3], 0x12);
    EXPECT_EQ(word.reply[4], 0x34);
}

TEST(FakeControllerMonitor, WritesAndSystemReadsReachItsImage) {
    FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(Transport::Pty, false, 0));
    GiveFakeModelAddresses(rig.Fake(), MonitorModelOfFamily(0));
    CPlcLink& link = rig.Link();
    // Function 0x05 carries 0xFF00 for on, but the image stores the coil as 1.
    EXPECT_EQ(FakeMonitorSend(link, FakeMonitorRequest(0x05, 3840, 0xFF00), 8).reply[1], 0x05);
    EXPECT_EQ(rig.Fake().Word(FakeController::Area::Coil, 3840), 1);
    EXPECT_EQ(FakeMonitorSend(link, FakeMonitorRequest(0x06, 17308, 0xBEEF), 8).reply[1], 0x06);
    EXPECT_EQ(rig.Fake().Word(FakeController::Area::Register, 17308), 0xBEEF);
    // D100 = 100000 as two registers, low word first.
    const std::vector<uint8_t> write32 = {0x01, 0x10, 0x43, 0x9C, 0x00, 0x02, 0x04,
                                          0x86, 0xA0, 0x00, 0x01, 0x37, 0x0F};
    // Strips the literal's last two bytes and frames it again, which checks the CRC helper against
    // known bytes before the frame is sent.
    EXPECT_EQ(FakeMonitorFrame({write32.begin(), write32.end() - 2}), write32);
    EXPECT_EQ(FakeMonitorSend(link, write32, 8).reply[1], 0x10);
    // 100000 is 0x000186A0, so register 17308 holds 0x86A0, replacing the 0xBEEF written above,
    // and 17309 holds 1.
    EXPECT_EQ(rig.Fake().Words(FakeController::Area::Register, 17308, 2), (std::vector<uint16_t>{0x86A0, 1}));
    // A write to a register no device has is refused.
    EXPECT_EQ(FakeMonitorSend(link, FakeMonitorRequest(0x06, 16000, 1), 8).reply[1], 0x86);
    // Password level (0x6B) and run state (0x6C FF 02).
    rig.Fake().SetPassword("12345678", 1);
    FakeMonitorExchange level = FakeMonitorSend(link, FakeMonitorRequest(0x6B, 0xF0EA, 1), 7);
    EXPECT_EQ(level.reply[1], 0x6B);
    // The low byte of the returned word, matching the level given to SetPassword.
    EXPECT_EQ(level.reply[4], 1);
    FakeMonitorExchange run = FakeMonitorSend(link, FakeMonitorFrame({1, 0x6C, 0xFF, 0x02, 0x00, 0x00}), 8);
    EXPECT_EQ(run.reply[1], 0x6C);
    EXPECT_EQ(run.reply[4], 'S');
    // This is a copy, so the check after ClearFrames has to ask the fake for its frames again.
    const auto frames = rig.Fake().Frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().Function(), 0x6C);
    rig.Fake().ClearFrames();
    EXPECT_TRUE(rig.Fake().Frames().empty());
}

TEST(FakeControllerMonitor, HeldRepliesWaitForTheTest) {
    FakeLinkRig rig;
    // The reply time-out only guards the held reply.
    ASSERT_TRUE(rig.Connect(Transport::Pty, false, 0, 2 * kWaitGuardMs));
    // Must come before the request is sent, or the reply could go out before the test looks.
    rig.Fake().HoldReplies();
    FakeMonitorExchange e;
    std::thread asker([&] { e = FakeMonitorSend(rig.Link(), FakeMonitorRequest(0x03, 25209, 1), 7); });
    // The link's time-out is twice this wait, so the wait gives up first if no request arrives.
    ASSERT_TRUE(rig.Fake().WaitForHeldReply(kWaitGuardMs));
    EXPECT_EQ(rig.Fake().Frames().size(), 1u);
    // The request is already recorded while its reply is held, with a reply length of 0.
    EXPECT_EQ(rig.Fake().Frames()[0].replyLength, 0u);
    rig.Fake().ReleaseReplies();
    // The thread writes e, so it may be read only after the join, and the join needs the release
    // first or it would last until the link times out.
    asker.join();
    EXPECT_EQ(e.result, eErrNone);
    EXPECT_EQ(e.reply[1], 0x03);
}

} // namespace
} // namespace qv::test
