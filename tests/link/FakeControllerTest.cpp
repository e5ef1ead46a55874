// The fake controller's answers that the transfers rely on: the password
// gate, the masked transfer, the system commands, the identification frames
// and the pacing at line rate.
#include "link/FrameBuilders.h"
#include "support/AsciiFrame.h"
#include "support/FakeLinkRig.h"

#include <gtest/gtest.h>

#include <chrono>

namespace qv::test {
namespace {

using FakeControllerBytes = std::vector<uint8_t>;
using Area = FakeController::Area;

constexpr uint8_t kIdMask = 0x93;

class FakeControllerTest : public ::testing::Test {
protected:
    void Connect(int32_t family = 0, uint32_t timeoutMs = 300) {
        ASSERT_TRUE(m_rig.Connect(Transport::Pty, false, family, timeoutMs));
    }
    // Sends bytes (the CRC appended here); the reply, empty on a link error.
    // An exception reply is 5 bytes: a caller expecting 4 would see a CRC
    // error, so the opens here expect 5 and take a shorter reply.
    FakeControllerBytes Send(const FakeControllerBytes& bytes, uint32_t replyLength) {
        const FakeControllerBytes request = WithCrc(bytes);
        FakeControllerBytes reply(replyLength, 0);
        if (m_rig.Link().CommandSend(request.data(), uint32_t(request.size()), reply.data(), replyLength) !=
            eErrNone)
            return FakeControllerBytes(replyLength, 0);
        return reply;
    }
    uint16_t LevelWord() { return m_rig.Fake().Word(Area::Data, 0xF0EA); }
    // A transfer-open frame of mask byte m, random byte e, value byte lb.
    static FakeControllerBytes Open(uint8_t m, uint8_t e, uint8_t lb) {
        return {0x01, 0x67, m, e, lb, uint8_t((lb & ~m) | (e & m))};
    }

    FakeLinkRig m_rig;
};

TEST_F(FakeControllerTest, PasswordGate) {
    Connect();
    FakeController& fake = m_rig.Fake();
    fake.SetPassword("1A2B3C4D", 2);
    EXPECT_EQ(LevelWord(), 2);
    uint8_t frame[kPasswordFrameLength];
    // A locked controller opens no transfer.
    EXPECT_EQ(Send(Open(0x4E, 0xC3, 0xD7), 5)[1], 0xE7);
    MakePasswordFrame(1, "1A2B3C4E", 4, frame);
    EXPECT_EQ(Send(FakeControllerBytes(frame, frame + 10), 8)[1], 0xEC);
    EXPECT_FALSE(fake.Unlocked());
    MakePasswordFrame(1, "1a2b3c4d", 4, frame);
    EXPECT_EQ(Send(FakeControllerBytes(frame, frame + 10), 8)[1], 0x6C);
    EXPECT_TRUE(fake.Unlocked());
    EXPECT_EQ(LevelWord(), 6); // level 2, given on this connection
    EXPECT_EQ(Send(Open(0x4E, 0xC3, 0xD7), 5)[1], 0x67);
    // A new password locks again; the no-password text with 0 clears it.
    MakePasswordFrame(1, "00000001", 3, frame);
    EXPECT_EQ(Send(FakeControllerBytes(frame, frame + 10), 8)[1], 0x6C);
    EXPECT_EQ(fake.Password(), "00000001");
    EXPECT_EQ(LevelWord(), 3);
    MakePasswordFrame(1, "5B8E2D7C", 0, frame);
    EXPECT_EQ(Send(FakeControllerBytes(frame, frame + 10), 8)[1], 0xEC);
    MakePasswordFrame(1, "00000001", 4, frame);
    EXPECT_EQ(Send(FakeControllerBytes(frame, frame + 10), 8)[1], 0x6C);
    MakePasswordFrame(1, "5B8E2D7C", 0, frame);
    EXPECT_EQ(Send(FakeControllerBytes(frame, frame + 10), 8)[1], 0x6C);
    EXPECT_EQ(LevelWord(), 0);
    EXPECT_EQ(fake.Password(), "");
}

TEST_F(FakeControllerTest, MaskedTransferOfProgramWords) {
    Connect();
    FakeController& fake = m_rig.Fake();
    fake.SetWords(Area::Program, 0x8000, {0x2000, 0x9120});
    // The check byte must follow from the other three, and the mask E AND M
    // must not be 0.
    EXPECT_EQ(Send(Open(0x4E, 0x81, 0xD7), 5)[1], 0xE7);
    FakeControllerBytes bad = Open(0x4E, 0xC3, 0xD7);
    bad[5] ^= 1;
    EXPECT_EQ(Send(bad, 5)[1], 0xE7);
    ASSERT_EQ(Send(Open(0x4E, 0xC3, 0xD7), 4), WithCrc({0x01, 0x67}));

    const uint8_t k = 0x4E & 0xC3;
    EXPECT_EQ(fake.TransferMask(), k);
    EXPECT_EQ(Send({0x01, 0x66, 0x80, 0x00, 0x00, 0x02}, 9),
              WithCrc({0x01, 0x66, 0x04, uint8_t(0x20 ^ k), k, uint8_t(0x91 ^ k), uint8_t(0x20 ^ k)}));
    ASSERT_EQ(Send({0x01, 0x65, 0x80, 0x10, 0x00, 0x01, 0x02, uint8_t(0x12 ^ k), uint8_t(0x34 ^ k)}, 8)[1],
              0x65);
    EXPECT_EQ(fake.Word(Area::Program, 0x8010), 0x1234);
    EXPECT_EQ(fake.ProgramMemory(), (std::map<uint16_t, uint16_t>{{0x8010, 0x1234}}));
    EXPECT_EQ(Send({0x01, 0x68, 0xFF, 0x00, 0xFF, 0x00}, 8), WithCrc({0x01, 0x68, 0xFF, 0x00, 0xFF, 0x00}));
    EXPECT_EQ(fake.TransferMask(), 0);
    // A controller with its own mask word takes only frames built from it.
    fake.SetWord(Area::Data, 0xF0EB, 0x3C5A);
    EXPECT_EQ(Send(Open(0x4E, 0xC3, 0xD7), 5)[1], 0xE7);
    EXPECT_EQ(Send(Open(0x3C, 0xFF, 0x5A), 5)[1], 0x67);
}

TEST_F(FakeControllerTest, TransferOpenFormFollowsFamilyAndVersion) {
    const struct {
        int32_t family;
        uint16_t version;
        bool longForm;
    } cases[] = {{0, 30, false}, {2, 30, false}, {3, 4, false}, {3, 5, true}, {4, 20, true}, {5, 19, true}};
    for (const auto& c : cases) {
        Connect(c.family);
        m_rig.Fake().SetVersion(c.version);
        FakeControllerBytes longOpen = Open(0x4E, 0xC3, 0xD7);
        longOpen.insert(longOpen.end(), {'W', 0x00});
        EXPECT_EQ(Send(Open(0x4E, 0xC3, 0xD7), 5)[1], c.longForm ? 0xE7 : 0x67)
            << c.family << ' ' << c.version;
        EXPECT_EQ(Send(longOpen, 5)[1], c.longForm ? 0x67 : 0xE7) << c.family << ' ' << c.version;
    }
}

TEST_F(FakeControllerTest, SystemCommands) {
    Connect();
    FakeController& fake = m_rig.Fake();
    uint8_t f[kShortFrameLength];
    BuildStatusRequest(1, f);
    EXPECT_EQ(Send(FakeControllerBytes(f, f + 6), 8), WithCrc({0x01, 0x6C, 0xFF, 0x02, 'S', 0x00}));
    BuildSystemCommand(1, 'R', 'U', f);
    EXPECT_EQ(Send(FakeControllerBytes(f, f + 6), 8), WithCrc(FakeControllerBytes(f, f + 6)));
    EXPECT_TRUE(fake.Running());
    BuildStatusRequest(1, f);
    EXPECT_EQ(Send(FakeControllerBytes(f, f + 6), 8)[4], 'R');
    BuildSystemCommand(1, 'S', 'T', f);
    Send(FakeControllerBytes(f, f + 6), 8);
    EXPECT_FALSE(fake.Running());
    BuildCartridgeCommand(1, 0xFF, 0x00, f);
    EXPECT_EQ(Send(FakeControllerBytes(f, f + 6), 8), WithCrc(FakeControllerBytes(f, f + 6)));
    EXPECT_EQ(fake.FlashSaves(), 1u);

    fake.SetWords(Area::Program, 0x8000, {1, 2, 3});
    fake.SetWord(Area::Data, 0xF080, 1);
    EXPECT_EQ(Send({0x01, 0x6C, 'C', 'l', 'e', 'a'}, 8), WithCrc({0x01, 0x6C, 'C', 'l', 'e', 'a'}));
    EXPECT_EQ(fake.Clears(), 1u);
    EXPECT_EQ(fake.Words(Area::Program, 0x8000, 3), (std::vector<uint16_t>{0, 0, 0}));
    EXPECT_EQ(fake.Word(Area::Data, 0xF080), 0);

    // The new station answers from the next frame on; the old one no more.
    EXPECT_EQ(Send({0x01, 0x6C, 0xFF, 0x01, 0x00, 0x05}, 8), WithCrc({0x01, 0x6C, 0xFF, 0x01, 0x00, 0x05}));
    EXPECT_EQ(fake.Station(), 5);
    EXPECT_EQ(Send({0x01, 0x03, 0x62, 0x7A, 0x00, 0x01}, 7)[1], 0);
    EXPECT_EQ(Send({0x05, 0x03, 0x62, 0x7A, 0x00, 0x01}, 7)[1], 0x03);
    // The station query and the loop test go to station 1 all the same.
    EXPECT_EQ(Send({0x01, 0x11}, 6), WithCrc({0x01, 0x11, 0x01, 0x05}));
    const FakeControllerBytes loop = {0x01, 0x3A, 0x80, 0x33};
    FakeControllerBytes reply(4, 0);
    ASSERT_EQ(m_rig.Link().CommandSend(loop.data(), 4, reply.data(), 4), eErrNone);
    EXPECT_EQ(reply, loop);
}

TEST_F(FakeControllerTest, IdentificationFrames) {
    Connect();
    FakeController& fake = m_rig.Fake();
    const uint32_t id = 0x12AB34CD;
    auto frame = [](uint8_t sub, uint32_t code) {
        return FakeControllerBytes{0x01,
                     0x6C,
                     'P',
                     'W',
                     uint8_t(sub ^ kIdMask),
                     0x5A,
                     uint8_t((code >> 24) ^ kIdMask),
                     uint8_t((code >> 16) ^ kIdMask),
                     uint8_t((code >> 8) ^ kIdMask),
                     uint8_t(code ^ kIdMask),
                     0x11,
                     0x22};
    };
    const FakeControllerBytes set = frame(1, id);
    FakeControllerBytes reply = Send(set, 14);
    EXPECT_EQ(reply[4] ^ kIdMask, 1);
    EXPECT_EQ(FakeControllerBytes(reply.begin() + 6, reply.begin() + 10), FakeControllerBytes(set.begin() + 6, set.begin() + 10));
    EXPECT_EQ(fake.Identification(1), (FakeControllerBytes{0x12, 0xAB, 0x34, 0xCD}));
    // The program code check sends the high half in bytes 7-8 and gets the
    // low half back in bytes 9-10 when it matches.
    FakeControllerBytes check = {0x01,
                   0x6C,
                   'P',
                   'W',
                   uint8_t(4 ^ kIdMask),
                   0x01,
                   0x02,
                   uint8_t(0x12 ^ kIdMask),
                   uint8_t(0xAB ^ kIdMask),
                   0x03,
                   0x04,
                   0x05};
    reply = Send(check, 14);
    EXPECT_EQ(reply[4] ^ kIdMask, 4);
    EXPECT_EQ(reply[7] ^ kIdMask, 0x52);
    EXPECT_EQ(reply[9] ^ kIdMask, 0x34);
    EXPECT_EQ(reply[10] ^ kIdMask, 0xCD);
    check[8] = uint8_t(0xAC ^ kIdMask);
    EXPECT_NE(Send(check, 14)[7] ^ kIdMask, 0x52);
}

TEST_F(FakeControllerTest, RepliesTakeTheirTimeOnTheLine) {
    Connect(0, 2000);
    m_rig.Fake().SetLineRate(9600);
    const auto start = std::chrono::steady_clock::now();
    // 8 bytes out, 205 back: 213 character times at 9600 baud, 222 ms.
    EXPECT_EQ(Send({0x01, 0x03, 0x10, 0x00, 0x00, 100}, 205)[1], 0x03);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    EXPECT_GE(ms, 215);
    EXPECT_LT(ms, 600);
}

// What the line timing of the benchmark counts: each request's arrival and
// the characters of its reply in the form it went.
TEST_F(FakeControllerTest, FramesKeepTheirArrivalAndReplyLength) {
    for (const bool ascii : {false, true}) {
        ASSERT_TRUE(m_rig.Connect(Transport::Pty, ascii));
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(Send({0x01, 0x03, 0x62, 0x79, 0x00, 0x01}, 7)[1], 0x03);
        const auto frames = m_rig.Fake().Frames();
        ASSERT_EQ(frames.size(), 1u);
        // RTU: 8 bytes out, 7 back; ASCII: ":" and two digits a byte with the
        // LRC in place of the CRC, then CR LF.
        EXPECT_EQ(frames[0].lineLength, ascii ? 17u : 8u);
        EXPECT_EQ(frames[0].replyLength, ascii ? 15u : 7u);
        EXPECT_GE(frames[0].arrived, before);
        EXPECT_LE(frames[0].arrived, std::chrono::steady_clock::now());
    }
}

} // namespace
} // namespace qv::test
