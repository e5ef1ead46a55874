// The link over a pseudo-terminal and loopback TCP against the fake
// controller: binary and ASCII form, chunked reads and writes, the refused
// requests, every fault of a reply, the lost link and the raw operations.
#include "link/CPlcLink.h"
#include "link/FrameBuilders.h"
#include "link/LinkMutex.h"
#include "link/LinkResultMessages.h"
#include "support/AsciiFrame.h"
#include "support/FakeLinkRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace qv::test {
namespace {

using PlcLinkBytes = std::vector<uint8_t>;
using Fault = FakeController::Fault;
using Area = FakeController::Area;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kTimeoutMs = 300;

// [st][fn][aH][aL][cH][cL] with its CRC.
PlcLinkBytes ShortRequest(uint8_t function, uint16_t address, uint16_t count) {
    return WithCrc(
        {0x01, function, uint8_t(address >> 8), uint8_t(address), uint8_t(count >> 8), uint8_t(count)});
}

// [st][fn][aH][aL][cH][cL][n][data] with its CRC.
PlcLinkBytes WriteRequest(uint8_t function, uint16_t address, uint16_t count, const PlcLinkBytes& data) {
    PlcLinkBytes b = {0x01,
                      function,
                      uint8_t(address >> 8),
                      uint8_t(address),
                      uint8_t(count >> 8),
                      uint8_t(count),
                      uint8_t(data.size())};
    b.insert(b.end(), data.begin(), data.end());
    return WithCrc(b);
}

PlcLinkBytes WordBytes(size_t words, uint16_t first) {
    PlcLinkBytes b;
    for (size_t i = 0; i < words; ++i) {
        b.push_back(uint8_t((first + i) >> 8));
        b.push_back(uint8_t(first + i));
    }
    return b;
}

long MsSince(Clock::time_point start) {
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class PlcLinkTest : public ::testing::TestWithParam<Transport> {
protected:
    void Connect(bool ascii, int32_t family = 0) {
        ASSERT_TRUE(m_rig.Connect(GetParam(), ascii, family, kTimeoutMs));
    }

    ErrType Send(const PlcLinkBytes& request, PlcLinkBytes& reply, uint32_t replyLength) {
        reply.assign(replyLength, 0);
        return m_rig.Link().CommandSend(request.data(), uint32_t(request.size()), reply.data(), replyLength);
    }

    FakeController& Fake() { return m_rig.Fake(); }
    std::vector<FakeController::Frame> Frames() { return Fake().Frames(); }

    FakeLinkRig m_rig;
};

TEST_P(PlcLinkTest, BinaryFormSendsEveryRequestUnchanged) {
    Connect(false);
    const PlcLinkBytes request = WriteRequest(0x10, 0x1000, 50, WordBytes(50, 0x100));
    PlcLinkBytes reply;
    ASSERT_EQ(Send(request, reply, 8), eErrNone);
    EXPECT_EQ(reply, WithCrc(PlcLinkBytes(request.begin(), request.begin() + 6)));
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(frames[0].ascii);
    EXPECT_EQ(frames[0].line, request);
}

TEST_P(PlcLinkTest, AsciiFormOfASingleRegisterRead) {
    Connect(true);
    Fake().SetVersion(0x17);
    PlcLinkBytes reply;
    ASSERT_EQ(Send(ShortRequest(0x03, 0x627A, 1), reply, 7), eErrNone);
    EXPECT_EQ(reply, WithCrc({0x01, 0x03, 0x02, 0x00, 0x17}));
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    const std::string line(frames[0].line.begin(), frames[0].line.end());
    EXPECT_EQ(line, ":0103627A00011F\r\n");
}

// Long writes go in chunks of (limit - 19) / 4 words; the caller gets the
// echo of its own request.
TEST_P(PlcLinkTest, AsciiWritesAreCutByTheFrameLimit) {
    const struct {
        int32_t family;
        std::vector<uint16_t> chunks;
        size_t limit;
    } cases[] = {{0, {20, 20, 10}, 100}, {1, {20, 20, 10}, 100}, {4, {27, 23}, 128}, {2, {27, 23}, 128}};
    for (const auto& c : cases) {
        Connect(true, c.family);
        const PlcLinkBytes data = WordBytes(50, 0x4100);
        const PlcLinkBytes request = WriteRequest(0x10, 0x2000, 50, data);
        PlcLinkBytes reply;
        ASSERT_EQ(Send(request, reply, 8), eErrNone) << c.family;
        EXPECT_EQ(reply, WithCrc(PlcLinkBytes(request.begin(), request.begin() + 6))) << c.family;
        const auto frames = Frames();
        ASSERT_EQ(frames.size(), c.chunks.size()) << c.family;
        uint16_t address = 0x2000;
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_TRUE(frames[i].ascii && frames[i].crcOk);
            EXPECT_EQ(frames[i].Address(), address) << c.family << " chunk " << i;
            EXPECT_EQ(frames[i].Count(), c.chunks[i]) << c.family << " chunk " << i;
            EXPECT_EQ(frames[i].lineLength, 2 * (7 + 2 * size_t(c.chunks[i])) + 5);
            EXPECT_LE(frames[i].lineLength, c.limit);
            address = uint16_t(address + c.chunks[i]);
        }
        std::vector<uint16_t> expected;
        for (uint16_t i = 0; i < 50; ++i)
            expected.push_back(uint16_t(0x4100 + i));
        EXPECT_EQ(Fake().Words(Area::Register, 0x2000, 50), expected) << c.family;
    }
}

TEST_P(PlcLinkTest, AsciiCoilWritesAreCutInWholeBytes) {
    Connect(true);
    PlcLinkBytes bits(63);
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = uint8_t(i * 37 + 1);
    const PlcLinkBytes request = WriteRequest(0x0F, 0x0100, 500, bits); // 500 coils in 63 bytes
    PlcLinkBytes reply;
    ASSERT_EQ(Send(request, reply, 8), eErrNone);
    EXPECT_EQ(reply, WithCrc(PlcLinkBytes(request.begin(), request.begin() + 6)));
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].Count(), 320); // 40 bytes
    EXPECT_EQ(frames[1].Address(), 0x0100 + 320);
    EXPECT_EQ(frames[1].Count(), 180);
    EXPECT_EQ(frames[1].bytes[6], 23);
    for (uint16_t i = 0; i < 500; ++i)
        ASSERT_EQ(Fake().Word(Area::Coil, uint16_t(0x0100 + i)), (bits[i / 8] >> (i % 8)) & 1) << i;
}

// Long reads go in chunks of (limit - 13) / 2 words and come back as one
// reply, its byte count that of all chunks, its CRC over all of it.
TEST_P(PlcLinkTest, AsciiReadsAreCutAndMerged) {
    const struct {
        int32_t family;
        std::vector<uint16_t> chunks;
    } cases[] = {{0, {43, 43, 14}}, {5, {57, 43}}};
    for (const auto& c : cases) {
        Connect(true, c.family);
        std::vector<uint16_t> words;
        for (uint16_t i = 0; i < 100; ++i)
            words.push_back(uint16_t(0xA000 + 7 * i));
        Fake().SetWords(Area::Register, 0x1000, words);
        PlcLinkBytes reply;
        ASSERT_EQ(Send(ShortRequest(0x03, 0x1000, 100), reply, 205), eErrNone) << c.family;
        PlcLinkBytes expected = {0x01, 0x03, 200};
        for (uint16_t w : words) {
            expected.push_back(uint8_t(w >> 8));
            expected.push_back(uint8_t(w));
        }
        EXPECT_EQ(reply, WithCrc(expected)) << c.family;
        const auto frames = Frames();
        ASSERT_EQ(frames.size(), c.chunks.size());
        uint16_t address = 0x1000;
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].lineLength, 17u);
            EXPECT_EQ(frames[i].Address(), address);
            EXPECT_EQ(frames[i].Count(), c.chunks[i]);
            address = uint16_t(address + c.chunks[i]);
        }
    }
}

TEST_P(PlcLinkTest, AsciiCoilReadsAreCutIn344Coils) {
    Connect(true);
    for (uint16_t i = 0; i < 1000; ++i)
        Fake().SetWord(Area::Coil, uint16_t(0x2000 + i), (i % 3) == 0);
    PlcLinkBytes reply;
    ASSERT_EQ(Send(ShortRequest(0x01, 0x2000, 1000), reply, 130), eErrNone);
    EXPECT_EQ(reply[2], 125);
    EXPECT_TRUE(CheckReplyCrc(reply.data(), 130));
    for (uint16_t i = 0; i < 1000; ++i)
        ASSERT_EQ((reply[3 + i / 8] >> (i % 8)) & 1, (i % 3) == 0 ? 1 : 0) << i;
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].Count(), 344);
    EXPECT_EQ(frames[1].Count(), 344);
    EXPECT_EQ(frames[2].Count(), 312);
}

// A chunk answered with anything but its echo ends the exchange; the caller
// gets that reply and sees its function byte, 0 for the echo of another
// chunk.
TEST_P(PlcLinkTest, AFailedChunkEndsTheExchangeWithItsReply) {
    const struct {
        const char* name;
        uint8_t function;
        Fault fault;
        uint8_t replyFunction;
    } cases[] = {
        {"read, exception", 0x03, Fault::Exception, 0x83},
        {"write, exception", 0x10, Fault::Exception, 0x90},
        {"write, wrong function", 0x10, Fault::WrongFunction, 0x11},
        {"write, echo of another quantity", 0x10, Fault::WrongCount, 0x00},
    };
    for (const auto& c : cases) {
        Connect(true);
        Fake().FailFunction(c.function, 1, c.fault);
        const PlcLinkBytes request =
            c.function == 0x03 ? ShortRequest(0x03, 0, 100) : WriteRequest(0x10, 0, 50, WordBytes(50, 1));
        PlcLinkBytes reply;
        ASSERT_EQ(Send(request, reply, c.function == 0x03 ? 205 : 8), eErrNone) << c.name;
        EXPECT_EQ(reply[1], c.replyFunction) << c.name;
        EXPECT_EQ(Frames().size(), 2u) << c.name;
    }
}

TEST_P(PlcLinkTest, AsciiSystemFrameGoesInOneExchange) {
    Connect(true);
    uint8_t frame[kPasswordFrameLength];
    ASSERT_EQ(MakePasswordFrame(1, "12345678", 4, frame), kPasswordFrameLength);
    PlcLinkBytes reply;
    ASSERT_EQ(Send(PlcLinkBytes(frame, frame + 12), reply, 8), eErrNone);
    EXPECT_EQ(reply, WithCrc(PlcLinkBytes(frame, frame + 6)));
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].lineLength, 25u);
    EXPECT_EQ(frames[0].bytes, PlcLinkBytes(frame, frame + 12));
}

TEST_P(PlcLinkTest, LoopTestStaysBinaryInAsciiForm) {
    Connect(true);
    const PlcLinkBytes loop = {0x01, 0x3A, 0x80, 0x33};
    PlcLinkBytes reply;
    ASSERT_EQ(Send(loop, reply, 4), eErrNone);
    EXPECT_EQ(reply, loop);
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(frames[0].ascii);
    EXPECT_EQ(frames[0].line, loop);
}

// What cannot go out in ASCII form fails as a link error (or a bad argument)
// and sends nothing; the caller never takes an empty reply for an answer.
TEST_P(PlcLinkTest, AsciiRequestsThatCannotGoAreRefused) {
    Connect(true);
    PlcLinkBytes patch = {0x01, 0x69, 0x80, 0x00, 0x00, 60, 0x00, 60, 120};
    patch.resize(9 + 120, 0x11);
    PlcLinkBytes canopen = {0x01, 0x30, 52, '2'};
    canopen.resize(56 - 2, 0);
    const struct {
        const char* name;
        PlcLinkBytes request;
        uint32_t replyLength;
        ErrType result;
    } cases[] = {
        {"a patch too long for one exchange", WithCrc(patch), 10, eErrComm},
        {"a CANopen frame too long for one exchange", WithCrc(canopen), 8, eErrComm},
        {"a register read of 0", ShortRequest(0x03, 0x1000, 0), 5, eErrArgument},
        {"a coil read of 0", ShortRequest(0x01, 0x1000, 0), 5, eErrArgument},
        {"a read whose byte count overflows", ShortRequest(0x03, 0x1000, 128), 261, eErrArgument},
        {"a read larger than the reply buffer", ShortRequest(0x6B, 0xF000, 16), 36, eErrArgument},
        {"a write whose byte count lies", WriteRequest(0x10, 0, 50, WordBytes(49, 0)), 8, eErrArgument},
    };
    for (const auto& c : cases) {
        PlcLinkBytes reply;
        EXPECT_EQ(Send(c.request, reply, c.replyLength), c.result) << c.name;
        EXPECT_EQ(reply, PlcLinkBytes(c.replyLength, 0)) << c.name;
    }
    EXPECT_TRUE(Frames().empty());
    // The larger limit of families 2-5 lets the CANopen frame go whole.
    m_rig.state.SetModelFamily(2);
    PlcLinkBytes reply;
    EXPECT_EQ(Send(WithCrc(canopen), reply, 6), eErrNone);
    EXPECT_EQ(Frames().size(), 1u);
}

// Every fault of a reply, in both forms: its result, within the reply
// time-out, and a vanished port or peer always reports the lost link.
TEST_P(PlcLinkTest, EachFaultOfAReplyGivesItsResult) {
    const struct {
        const char* name;
        Fault fault;
        ErrType result;
        uint8_t replyFunction; // when the result is eErrNone
    } cases[] = {
        {"no reply", Fault::NoReply, eErrTimeout, 0},
        {"bad check", Fault::BadCrc, eErrCrc, 0},
        {"truncated", Fault::Truncated, eErrTimeout, 0},
        {"exception", Fault::Exception, eErrNone, 0x83},
        {"wrong function", Fault::WrongFunction, eErrNone, 0x02},
        {"vanished", Fault::Vanish, eErrComm, 0},
    };
    for (bool ascii : {false, true})
        for (const auto& c : cases) {
            Connect(ascii);
            Fake().FailFrame(0, c.fault);
            PlcLinkBytes reply;
            const auto start = Clock::now();
            const ErrType result = Send(ShortRequest(0x03, 0x627A, 1), reply, 7);
            EXPECT_EQ(result, c.result) << c.name << (ascii ? " ascii" : " rtu");
            EXPECT_LT(MsSince(start), long(kTimeoutMs) + 250) << c.name;
            if (c.result == eErrNone) {
                EXPECT_EQ(reply[1], c.replyFunction) << c.name;
            }
            if (c.fault == Fault::Vanish) {
                EXPECT_EQ(TransferMessageOfLinkResult(result), 61489);
            } else { // the next frame is answered
                EXPECT_EQ(Send(ShortRequest(0x03, 0x627A, 1), reply, 7), eErrNone) << c.name;
            }
        }
}

// A read's reply with a sound check and the right function but fewer data
// than asked (taken once the line went quiet) answers nothing, in either
// form: the caller gets it cleared, so it refuses it as a wrong reply and
// no zeros or check bytes pass for data. The next read is answered whole.
TEST_P(PlcLinkTest, AReadReplyShortOfItsDataIsRefused) {
    const struct {
        const char* name;
        PlcLinkBytes request;
        uint32_t replyLength;
    } cases[] = {
        {"one register", ShortRequest(0x03, 0x627A, 1), 7},
        {"three registers", ShortRequest(0x03, 0x1000, 3), 11},
        {"a directory record", ShortRequest(0x6B, 0xF000, 16), 37},
        {"program words", ShortRequest(0x66, 0x8000, 4), 13},
        {"twelve coils", ShortRequest(0x01, 0x0500, 12), 7},
    };
    for (bool ascii : {false, true})
        for (const auto& c : cases) {
            Connect(ascii);
            Fake().FailFrame(0, Fault::ShortData);
            PlcLinkBytes reply;
            EXPECT_EQ(Send(c.request, reply, c.replyLength), eErrNone)
                << c.name << (ascii ? " ascii" : " rtu");
            EXPECT_EQ(reply, PlcLinkBytes(c.replyLength, 0)) << c.name << (ascii ? " ascii" : " rtu");
            ASSERT_EQ(Send(c.request, reply, c.replyLength), eErrNone) << c.name;
            EXPECT_EQ(reply[1], c.request[1]) << c.name;
            EXPECT_EQ(reply[2], c.replyLength - 5) << c.name;
        }
}

// A reply that comes after the time-out never answers the next request,
// whenever it comes: the line is left to settle before the next request goes
// out, since a reply carries nothing that ties it to its request. Each reply
// here comes at its moment or, at the latest, as the next request starts.
// What holds whatever the scheduling: a late reply either still made it
// (with its own value) or timed out, and the next read gets its own value.
TEST_P(PlcLinkTest, ALateReplyNeverAnswersTheNextRequest) {
    constexpr uint32_t kSettleTimeoutMs = 400;
    const struct {
        const char* name;
        bool ascii;
        uint32_t replyMs;
        bool slow; // within the time-out: it answers its own request
    } cases[] = {
        {"slow", false, kSettleTimeoutMs / 3, true},
        {"just late", false, kSettleTimeoutMs * 5 / 4, false},
        {"half a time-out late", false, kSettleTimeoutMs * 3 / 2, false},
        {"late, ascii", true, kSettleTimeoutMs * 5 / 4, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m_rig.Connect(GetParam(), c.ascii, 0, kSettleTimeoutMs));
        Fake().SetWord(Area::Register, 0x2000, 0x2222);
        Fake().SetWord(Area::Register, 0x3000, 0x3333);
        Fake().ReplyLate(0, c.replyMs);
        PlcLinkBytes reply;
        const ErrType first = Send(ShortRequest(0x03, 0x2000, 1), reply, 7);
        if (c.slow) {
            ASSERT_EQ(first, eErrNone) << c.name;
        } else {
            EXPECT_TRUE(first == eErrTimeout || first == eErrNone) << c.name;
        }
        if (first == eErrNone) {
            EXPECT_EQ(reply, WithCrc({0x01, 0x03, 0x02, 0x22, 0x22})) << c.name;
        }
        ASSERT_EQ(Send(ShortRequest(0x03, 0x3000, 1), reply, 7), eErrNone) << c.name;
        EXPECT_EQ(reply, WithCrc({0x01, 0x03, 0x02, 0x33, 0x33})) << c.name;
    }
}

// Before a raw frame, answered through a raw read (the flash-save waits),
// the line settles as before an exchange; a raw read that timed out leaves
// its reply overdue as an exchange does.
TEST_P(PlcLinkTest, RawFramesNeverMeetALateReply) {
    for (bool ascii : {false, true}) {
        const char* form = ascii ? "ascii" : "rtu";
        Connect(ascii);
        Fake().SetWords(Area::Register, 0x2000, {0x2222});
        Fake().SetWords(Area::Register, 0x3000, {0x3333});
        Fake().SetWords(Area::Register, 0x4000, {0x4444});
        Fake().ReplyLate(0, kTimeoutMs * 5 / 4);
        Fake().ReplyLate(1, kTimeoutMs * 5 / 4);
        CPlcLink& link = m_rig.Link();
        PlcLinkBytes reply;
        const ErrType first = Send(ShortRequest(0x03, 0x2000, 1), reply, 7);
        EXPECT_TRUE(first == eErrTimeout || first == eErrNone) << form;

        const PlcLinkBytes rawRequest = ShortRequest(0x03, 0x3000, 1);
        ASSERT_EQ(link.WriteRaw(rawRequest.data(), int32_t(rawRequest.size())), 0) << form;
        uint8_t raw[7] = {};
        const int32_t rawRead = link.ReadRaw(raw, sizeof raw);
        EXPECT_TRUE(rawRead == ETIMEDOUT || rawRead == 0) << form;
        if (rawRead == 0) {
            EXPECT_EQ(PlcLinkBytes(raw, raw + 7), WithCrc({0x01, 0x03, 0x02, 0x33, 0x33})) << form;
        }

        ASSERT_EQ(Send(ShortRequest(0x03, 0x4000, 1), reply, 7), eErrNone) << form;
        EXPECT_EQ(reply, WithCrc({0x01, 0x03, 0x02, 0x44, 0x44})) << form;
    }
}

// A reply later than the line's settling comes in while the next request
// waits; when that request is a read of another station, its station gives
// it away and it is refused.
TEST_P(PlcLinkTest, AVeryLateReplyIsRefusedByItsStation) {
    for (bool ascii : {false, true}) {
        Connect(ascii);
        // No moment of its own: it comes as the next request starts.
        Fake().ReplyLate(0, 60'000);
        PlcLinkBytes reply;
        EXPECT_EQ(Send(ShortRequest(0x03, 0x627A, 1), reply, 7), eErrTimeout);
        PlcLinkBytes otherStation = ShortRequest(0x03, 0x627A, 1);
        otherStation[0] = 0x02;
        otherStation = WithCrc(PlcLinkBytes(otherStation.begin(), otherStation.end() - 2));
        EXPECT_EQ(Send(otherStation, reply, 7), eErrNone) << (ascii ? "ascii" : "rtu");
        EXPECT_EQ(reply, PlcLinkBytes(7, 0)) << (ascii ? "ascii" : "rtu");
    }
}

TEST_P(PlcLinkTest, ALostLinkStaysLostUntilOpenedAgain) {
    Connect(false);
    Fake().FailFrame(1, Fault::Vanish);
    CPlcLink& link = m_rig.Link();
    PlcLinkBytes reply;
    ASSERT_EQ(Send(ShortRequest(0x03, 0x627A, 1), reply, 7), eErrNone);
    EXPECT_EQ(Send(ShortRequest(0x03, 0x627A, 1), reply, 7), eErrComm);
    EXPECT_TRUE(link.IsLost());
    // Still open to whoever asks, so that nobody opens another port in its
    // place; every exchange fails at once.
    EXPECT_TRUE(link.IsOpen());
    const auto start = Clock::now();
    EXPECT_EQ(Send(ShortRequest(0x03, 0x627A, 1), reply, 7), eErrComm);
    EXPECT_LT(MsSince(start), 50);
    uint8_t raw[8] = {};
    EXPECT_EQ(link.ReadRaw(raw, 8), ENOTCONN);
    EXPECT_EQ(link.WriteRaw(raw, 8), ENOTCONN);
    EXPECT_EQ(Frames().size(), 2u);
    // Closing on purpose ends it; so does opening.
    link.Close();
    EXPECT_FALSE(link.IsLost());
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(Send(ShortRequest(0x03, 0x627A, 1), reply, 7), eErrNotOpen);
}

TEST_P(PlcLinkTest, RawWriteAndReadInBothForms) {
    for (bool ascii : {false, true}) {
        Connect(ascii);
        CPlcLink& link = m_rig.Link();
        std::unique_lock line(LinkMutex());
        uint8_t status[kShortFrameLength];
        BuildStatusRequest(1, status);
        uint32_t written = 0;
        ASSERT_EQ(link.WriteRaw(status, 8, &written, nullptr, 800), 0);
        EXPECT_EQ(written, ascii ? 17u : 8u);
        uint8_t reply[8] = {};
        uint32_t read = 0;
        ASSERT_EQ(link.ReadRaw(reply, 8, &read), 0) << ascii;
        EXPECT_EQ(read, 8u);
        EXPECT_TRUE(CheckReplyCrc(reply, 8));
        EXPECT_EQ(PlcLinkBytes(reply, reply + 6), (PlcLinkBytes{0x01, 0x6C, 0xFF, 0x02, 'S', 0x00}));
        const auto frames = Frames();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].ascii, ascii);
        // Nothing more comes: the read ends at the reply time-out.
        const auto start = Clock::now();
        EXPECT_EQ(link.ReadRaw(reply, 8), ETIMEDOUT);
        EXPECT_LT(MsSince(start), long(kTimeoutMs) + 250);
        // Lengths the work buffer cannot take are refused.
        EXPECT_EQ(link.ReadRaw(reply, 0), EINVAL);
        EXPECT_EQ(link.ReadRaw(reply, 257), EINVAL);
        EXPECT_EQ(link.WriteRaw(status, 2), EINVAL);
    }
}

// A chunked exchange holds the line from its first chunk to its last: a
// poller on another thread never gets a frame in between.
TEST_P(PlcLinkTest, AChunkedExchangeIsNeverInterleaved) {
    Connect(true);
    Fake().DelayReplies(0x03, 5);
    std::atomic<bool> done{false};
    std::thread poller([&] {
        const PlcLinkBytes version = ShortRequest(0x03, 0x627A, 1);
        while (!done) {
            PlcLinkBytes reply(7, 0);
            m_rig.Link().CommandSend(version.data(), 8, reply.data(), 7);
        }
    });
    for (int round = 0; round < 5; ++round) {
        PlcLinkBytes reply;
        EXPECT_EQ(Send(ShortRequest(0x03, 0x1000, 100), reply, 205), eErrNone);
    }
    done = true;
    poller.join();
    const auto frames = Frames();
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].Address() != 0x1000) continue;
        ASSERT_LT(i + 2, frames.size());
        EXPECT_EQ(frames[i + 1].Address(), 0x1000 + 43) << i;
        EXPECT_EQ(frames[i + 2].Address(), 0x1000 + 86) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, PlcLinkTest, ::testing::Values(Transport::Pty, Transport::Tcp));

} // namespace
} // namespace qv::test
