// The Modbus master against the fake controller: its frames, the register
// blocks by model family, and where each failure is reported.
#include "LinkMessages.h"
#include "link/CModbusMaster.h"
#include "support/AsciiFrame.h"
#include "support/FakeLinkRig.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using ModbusMasterBytes = std::vector<uint8_t>;
using Fault = FakeController::Fault;
using Area = FakeController::Area;
using Ids = std::vector<int32_t>;

class ModbusMasterTest : public ::testing::Test {
protected:
    // ASSERT_TRUE leaves Connect alone, not the test that called it. Connecting again starts a new
    // record of frames, so tests that connect in a loop count frames from 0 each time.
    void Connect(int32_t family = 0) { ASSERT_TRUE(m_rig.Connect(Transport::Pty, false, family, 200)); }
    FakeController& Fake() { return m_rig.Fake(); }

    // Declared before the rig, so it is built first and destroyed last, after the link whose
    // messages it collects.
    LinkMessages m_messages;
    FakeLinkRig m_rig;
};

TEST_F(ModbusMasterTest, ReadingTwelveCoilsTakesTwoDataBytes) {
    Connect();
    // Coils 12-15 are set as well, so a read that took all 16 would give 0xFD in the second byte.
    // Coils 8, 10 and 11 are its bits 0, 2 and 3: 1 + 4 + 8 = 0x0D.
    for (uint16_t i = 0; i < 16; ++i)
        Fake().SetWord(Area::Coil, uint16_t(0x0500 + i), i % 2 == 0 || i == 11 || i > 12);
    CModbusMaster master(m_rig.state);
    // The third byte is a guard, since 12 coils fill two bytes.
    uint8_t destination[3] = {0xEE, 0xEE, 0xEE};
    ASSERT_EQ(master.ReadCoils(1, 0x0500, 12, destination), 1);
    // Coils 0-11 come; those beyond the count are not asked for.
    EXPECT_EQ(ModbusMasterBytes(destination, destination + 3), (ModbusMasterBytes{0x55, 0x0D, 0xEE}));
    const auto frames = Fake().Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].bytes, WithCrc({0x01, 0x01, 0x05, 0x00, 0x00, 0x0C}));
}

TEST_F(ModbusMasterTest, RegisterReadsGoInBlocksOfTheFamily) {
    // Families 0 and 5 take up to 125 registers in a request, families 2, 3 and 4 up to 60.
    // Several counts sit at or just past a limit: 125 stays one block, and 251 leaves a last block
    // of one register.
    const struct {
        int32_t family;
        int32_t count;
        std::vector<uint16_t> blocks;
    } cases[] = {
        {0, 130, {125, 5}}, {0, 125, {125}}, {5, 251, {125, 125, 1}}, {4, 130, {60, 60, 10}}, {2, 60, {60}},
        {3, 61, {60, 1}},   {1, 1, {1}},
    };
    for (const auto& c : cases) {
        Connect(c.family);
        std::vector<uint16_t> words;
        for (int32_t i = 0; i < c.count; ++i)
            words.push_back(uint16_t(0x3000 + 3 * i));
        Fake().SetWords(Area::Register, 0x1000, words);
        CModbusMaster master(m_rig.state);
        // Two bytes more than the read needs, kept at 0xEE to show that the last block ends where
        // it should.
        std::vector<uint8_t> destination(2 * size_t(c.count) + 2, 0xEE);
        ASSERT_EQ(master.ReadRegisters(1, 0x1000, c.count, destination.data()), 1)
            << c.family << ' ' << c.count;
        for (int32_t i = 0; i < c.count; ++i)
            ASSERT_EQ(destination[2 * i] << 8 | destination[2 * i + 1], words[size_t(i)]) << i;
        EXPECT_EQ(destination[2 * size_t(c.count)], 0xEE);
        const auto frames = Fake().Frames();
        ASSERT_EQ(frames.size(), c.blocks.size()) << c.family << ' ' << c.count;
        // Blocks follow on without gap or overlap: for 130 registers in family 0 the second starts
        // at 0x1000 + 125 = 0x107D.
        uint16_t address = 0x1000;
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].Address(), address);
            EXPECT_EQ(frames[i].Count(), c.blocks[i]);
            address = uint16_t(address + c.blocks[i]);
        }
    }
}

TEST_F(ModbusMasterTest, ACrcErrorInTheSecondBlockLeavesTheFirst) {
    Connect();
    std::vector<uint16_t> words(130);
    // No word is 0, so a zero in the destination means that nothing was written there. Word 124,
    // the last of the first block, is 0x0101 * 125 = 0x7D7D.
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = uint16_t(0x0101 * (i + 1));
    Fake().SetWords(Area::Register, 0x2000, words);
    Fake().FailFrame(1, Fault::BadCrc);
    CModbusMaster master(m_rig.state);
    std::vector<uint8_t> destination(260, 0);
    // The read fails as a whole although the first 250 bytes were already copied, so after a
    // result of 0 a caller may find part of the data in its buffer.
    EXPECT_EQ(master.ReadRegisters(1, 0x2000, 130, destination.data()), 0);
    EXPECT_EQ(m_messages.window, Ids{61456});
    EXPECT_TRUE(m_messages.Boxes().empty());
    EXPECT_EQ(destination[248] << 8 | destination[249], words[124]);
    EXPECT_EQ(destination[250], 0);
}

TEST_F(ModbusMasterTest, WritesSendTheirFrames) {
    Connect();
    CModbusMaster master(m_rig.state);
    // The value 5 goes out as FF 00, the Modbus form of a coil that is on, and 0 goes out as 00
    // 00.
    ASSERT_EQ(master.WriteCoil(1, 0x0600, 5), 1);
    ASSERT_EQ(master.WriteCoil(1, 0x0601, 0), 1);
    ASSERT_EQ(master.WriteRegister(1, 0x1234, 0xBEEF), 1);
    const uint16_t words[3] = {0x0102, 0xA0B0, 0xFFFF};
    ASSERT_EQ(master.WriteRegisters(1, 0x1300, 3, words), 1);
    const auto frames = Fake().Frames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].bytes, WithCrc({0x01, 0x05, 0x06, 0x00, 0xFF, 0x00}));
    EXPECT_EQ(frames[1].bytes, WithCrc({0x01, 0x05, 0x06, 0x01, 0x00, 0x00}));
    EXPECT_EQ(frames[2].bytes, WithCrc({0x01, 0x06, 0x12, 0x34, 0xBE, 0xEF}));
    EXPECT_EQ(frames[3].bytes,
              WithCrc({0x01, 0x10, 0x13, 0x00, 0x00, 0x03, 0x06, 0x01, 0x02, 0xA0, 0xB0, 0xFF, 0xFF}));
    EXPECT_EQ(Fake().Word(Area::Coil, 0x0600), 1);
    EXPECT_EQ(Fake().Words(Area::Register, 0x1300, 3), (std::vector<uint16_t>{0x0102, 0xA0B0, 0xFFFF}));
    // 128 registers are 256 bytes, which is 0 in the one-byte count field. The refusal comes
    // before a frame is sent, so the fake still has four.
    EXPECT_EQ(master.WriteRegisters(1, 0x1300, 128, words), 0); // its byte count would wrap
    EXPECT_EQ(Fake().Frames().size(), 4u);
}

// Reads report in the message window, writes in a message box; each gives
// its link message or, for a reply of another function, its own.
TEST_F(ModbusMasterTest, FailuresAreReportedWhereTheCallerLooks) {
    const struct {
        const char* name;
        Fault fault;
        // 0 means that no link message is due and the operation's own wrongReply is expected. That
        // holds for an exception reply as well as for one of another function.
        int32_t link;
    } faults[] = {{"bad CRC", Fault::BadCrc, 61456},
                  {"time-out", Fault::NoReply, 61459},
                  {"vanished", Fault::Vanish, 61458},
                  {"exception", Fault::Exception, 0},
                  {"wrong function", Fault::WrongFunction, 0}};
    const struct {
        const char* name;
        // Lambdas without captures convert to this plain pointer, so each brings its own buffer,
        // sized for its count: 12 coils need 2 bytes and 2 registers need 4.
        int32_t (*call)(CModbusMaster&);
        int32_t wrongReply;
        bool window;
    } operations[] = {
        {"read coils",
         [](CModbusMaster& m) {
             uint8_t d[2];
             return m.ReadCoils(1, 0, 12, d);
         },
         61460, true},
        {"read registers",
         [](CModbusMaster& m) {
             uint8_t d[4];
             return m.ReadRegisters(1, 0, 2, d);
         },
         61461, true},
        {"write coil", [](CModbusMaster& m) { return m.WriteCoil(1, 0, 1); }, 61464, false},
        {"write register", [](CModbusMaster& m) { return m.WriteRegister(1, 0, 1); }, 61468, false},
        {"write registers",
         [](CModbusMaster& m) {
             const uint16_t w[2] = {1, 2};
             return m.WriteRegisters(1, 0, 2, w);
         },
         61470, false},
    };
    for (const auto& op : operations)
        for (const auto& f : faults) {
            // Each of the 25 pairs gets a new connection: Vanish leaves the link lost, and frame 0
            // must be the request about to be sent.
            Connect();
            Fake().FailFrame(0, f.fault);
            m_messages.window.clear();
            m_messages.ui.shown.clear();
            CModbusMaster master(m_rig.state);
            EXPECT_EQ(op.call(master), 0) << op.name << ", " << f.name;
            const Ids expected{f.link != 0 ? f.link : op.wrongReply};
            EXPECT_EQ(op.window ? m_messages.window : m_messages.Boxes(), expected)
                << op.name << ", " << f.name;
            // The other place must stay empty, so that a failure is told once.
            EXPECT_TRUE((op.window ? m_messages.Boxes() : m_messages.window).empty())
                << op.name << ", " << f.name;
        }
}

// A reply that lacks data or comes from another device fails the read with
// its own message and leaves the destination as it was: a short reply once
// the line went quiet, and a reply that came too late for one station and
// arrived while the next was asked.
TEST_F(ModbusMasterTest, ReadsRefuseRepliesThatDoNotAnswerThem) {
    Connect();
    Fake().SetWords(Area::Register, 0x0100, {0x1111, 0x2222, 0x3333});
    for (uint16_t i = 0; i < 16; ++i)
        Fake().SetWord(Area::Coil, uint16_t(0x0500 + i), 1);
    CModbusMaster master(m_rig.state);
    const struct {
        const char* name;
        int32_t count;
        bool coils;
        int32_t message;
    } shortCases[] = {
        {"one register", 1, false, 61461},
        {"three registers", 3, false, 61461},
        {"twelve coils", 12, true, 61460},
    };
    for (const auto& c : shortCases) {
        // The connection is kept through these cases, so the index of the next frame is the number
        // already received.
        Fake().FailFrame(Fake().Frames().size(), Fault::ShortData);
        m_messages.window.clear();
        // Longer than the largest read here, 6 bytes for three registers, and compared whole, so a
        // partly copied reply would show.
        std::vector<uint8_t> destination(8, 0xEE);
        const int32_t result = c.coils ? master.ReadCoils(1, 0x0500, c.count, destination.data())
                                       : master.ReadRegisters(1, 0x0100, c.count, destination.data());
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_EQ(m_messages.window, Ids{c.message}) << c.name;
        EXPECT_EQ(destination, std::vector<uint8_t>(8, 0xEE)) << c.name;
    }

    // Station 1 answers after the time-out, as station 2 (no such device
    // here) is being asked: its value must not show up as station 2's.
    Fake().ReplyLate(Fake().Frames().size(), 60'000);
    m_messages.window.clear();
    uint8_t first[2] = {0xEE, 0xEE};
    EXPECT_EQ(master.ReadRegisters(1, 0x0100, 1, first), 0);
    uint8_t second[2] = {0xEE, 0xEE};
    // This read fails with 61461, the message for a reply that does not answer it, and not with a
    // second time-out. Had the late reply been taken, second would hold station 1's 0x1111.
    EXPECT_EQ(master.ReadRegisters(2, 0x0100, 1, second), 0);
    EXPECT_EQ(second[0] << 8 | second[1], 0xEEEE);
    EXPECT_EQ(m_messages.window, (Ids{61459, 61461}));
}

// A link that is not open answers 4: the writes fail with the link message
// rather than taking the untouched reply buffer for success.
TEST_F(ModbusMasterTest, WritesFailOnEveryNonzeroResult) {
    Connect();
    // The state keeps its link object, which is now closed. That is why the writes report 61458
    // here, while a master without a link stays silent.
    m_rig.Link().Close();
    CModbusMaster master(m_rig.state);
    const uint16_t words[1] = {7};
    EXPECT_EQ(master.WriteCoil(1, 0, 1), 0);
    EXPECT_EQ(master.WriteRegister(1, 0, 1), 0);
    EXPECT_EQ(master.WriteRegisters(1, 0, 1, words), 0);
    EXPECT_EQ(m_messages.Boxes(), (Ids{61458, 61458, 61458}));
}

TEST_F(ModbusMasterTest, WithoutALinkEverythingFailsSilently) {
    // A default OnlineState has no link. Each of the five operations then returns 0 with no
    // message in either place, so the return value is the one sign of failure.
    OnlineState none;
    CModbusMaster master(none);
    uint8_t d[4] = {};
    const uint16_t w[1] = {1};
    EXPECT_EQ(master.ReadCoils(1, 0, 8, d), 0);
    EXPECT_EQ(master.ReadRegisters(1, 0, 2, d), 0);
    EXPECT_EQ(master.WriteCoil(1, 0, 1), 0);
    EXPECT_EQ(master.WriteRegister(1, 0, 1), 0);
    EXPECT_EQ(master.WriteRegisters(1, 0, 1, w), 0);
    EXPECT_TRUE(m_messages.Boxes().empty());
    EXPECT_TRUE(m_messages.window.empty());
    // Built before the link existed, it stays without one.
    Connect();
    EXPECT_EQ(master.WriteCoil(1, 0, 1), 0);
    EXPECT_TRUE(Fake().Frames().empty());
}

} // namespace
} // namespace qv::test
