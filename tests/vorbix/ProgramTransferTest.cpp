// Program write and read over a pseudo-terminal and over loopback TCP,
// frame by frame, against the fake controller.
#include "VorbixCalls.h"
#include "portwick/CSerial.h"
#include "support/FakeController.h"
#include "support/TempDir.h"
#include "support/TestTransport.h"
#include "support/WaitGuard.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iomanip>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

namespace qv::test {
namespace {

using Controller = FakeController;
using Fault = Controller::Fault;

constexpr uint32_t kTimeoutMs = 200;

// The unnamed stream is closed at the end of the statement, so the bytes are on disk before the
// library opens the path. Binary mode keeps CR and LF exactly as the test gives them, and an
// existing file is replaced.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Repeat(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += line;
    return s;
}

// The link of these tests: the exchange of the frame a test makes the fake
// fail waits the short reply time-out the fault cases exercise, and so does
// the quiet line awaited after a time-out; every other exchange waits as long
// as the guard, so that on a busy machine a reply that comes late is not
// taken for a missing one and no transfer ends early.
class FaultTimedSerial : public CSerial {
public:
    // Frame indexes count from 0. The default SIZE_MAX matches no real frame count, so every
    // exchange with a watched controller then gets the long wait. The pointer is not owned, so a
    // new controller has to be watched before the next exchange.
    void Watch(const Controller* controller, size_t failingFrame = SIZE_MAX) {
        m_controller = controller;
        m_failingFrame = failingFrame;
    }

    ErrType CommandSend(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                        uint32_t replyLength) override {
        // Held across the settling, both timer changes and the exchange, so that no other holder
        // of this mutex can change the time-out in between.
        std::lock_guard line(LinkMutex());
        // After a time-out the line must first be quiet for the reply
        // time-out: that wait keeps the short one, the reply does not.
        const bool settled = !m_overdue || SettleLine() == 0;
        // The number of frames already received is the index of the one about to go out: with
        // failing frame 3, the short wait applies once frames 0 to 2 are recorded. A line that did
        // not settle, or a link watching no controller, also gets the short wait.
        const bool shortWait = !settled || !m_controller || m_controller->Frames().size() == m_failingFrame;
        SetupReadTimer(0, int32_t(shortWait ? kTimeoutMs : uint32_t(kWaitGuardMs)));
        const ErrType result = CSerial::CommandSend(request, requestLength, reply, replyLength);
        // Puts the short time-out back, because a SettleLine at the start of the next call runs
        // before the timer is set again.
        SetupReadTimer(0, int32_t(kTimeoutMs));
        m_overdue = result == eErrTimeout;
        return result;
    }

private:
    const Controller* m_controller = nullptr;
    size_t m_failingFrame = SIZE_MAX;
    bool m_overdue = false;
};

// Each test runs with its own directory, transport and link, while the controller is created on
// demand. Tests that loop over cases reset m_controller first, so that recorded frames and program
// memory start empty. The link still holds the old pointer after a reset, so StartController has
// to run before anything is sent again.
class ProgramTransferTest : public ::testing::TestWithParam<Transport> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_transport.Open(GetParam()));
        m_channel = &m_transport.Channel();
        ASSERT_EQ(1, m_link.InitComm(m_transport.PortName(), 19200, 8, 0, 2.0f, kTimeoutMs, 2048, 2048));
    }

    // Creates the fake and points the link at it, but does not run it: Write and Read call Start
    // themselves, and tests that call the exports directly must do so too. The returned reference
    // is valid until the controller is replaced or reset.
    Controller& StartController(std::vector<uint16_t> program = {}) {
        m_controller = std::make_unique<Controller>(*m_channel, std::move(program));
        m_link.Watch(m_controller.get());
        return *m_controller;
    }

    // A fake of this program whose reply to the frame at index fails so.
    void StartFailingController(size_t index, Fault fault, std::vector<uint16_t> program = {}) {
        StartController(std::move(program)).FailFrame(index, fault);
        m_link.Watch(m_controller.get(), index);
    }

    // Writes the statement file and runs the write against the controller.
    int32_t Write(const std::string& statements) {
        WriteFile(m_file, statements);
        // A controller prepared beforehand, with a fault or a program, is kept; a plain one is
        // made only when there is none.
        if (!m_controller) StartController();
        m_controller->Start();
        const int32_t result = WriteProToPLC(m_file.c_str(), &m_link);
        m_controller->Stop();
        return result;
    }

    int32_t Read() {
        if (!m_controller) StartController();
        m_controller->Start();
        const int32_t result = ReadProFromPLC(m_file.c_str(), &m_link);
        m_controller->Stop();
        return result;
    }

    std::vector<Controller::Frame> Frames() const { return m_controller->Frames(); }

    TempDir m_dir;
    // Initialised from m_dir, so it has to stay declared after it. Members are destroyed in
    // reverse order, which also makes the controller go before the channel it was given.
    const std::string m_file = m_dir.File("program.il");
    TransportPeer m_transport;
    ByteChannel* m_channel = nullptr;
    FaultTimedSerial m_link;
    std::unique_ptr<Controller> m_controller;
};

// The transfer-open frame: three random bytes, the check byte taking each
// bit from r2 where r1 has a one and from r3 where it has a zero, a mask
// r1 AND r2 that is not zero.
void ExpectTransferOpen(const Controller::Frame& f) {
    // Two address and function bytes, three random bytes, the check byte and two CRC bytes make 8.
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(f.bytes.size(), 8u);
    EXPECT_TRUE(f.crcOk);
    EXPECT_EQ(f.bytes[0], 0x01);
    EXPECT_EQ(f.Function(), 0x67);
    const uint8_t r1 = f.bytes[2], r2 = f.bytes[3], r3 = f.bytes[4];
    // With r1 = 0xF0, r2 = 0xAA and r3 = 0x55 the two halves are 0xA0 and 0x05, so the check byte
    // is 0xA5 and the mask is 0xA0.
    EXPECT_EQ(f.bytes[5], uint8_t((r1 & r2) | (~r1 & r3)));
    EXPECT_NE(Controller::MaskOf(f), 0);
}

std::vector<uint8_t> HeaderBlock(uint16_t words) {
    std::vector<uint8_t> h(32, 0);
    h[0] = 0x80;
    // The word count goes high byte first: 241 words give 0x00 and 0xF1. Bytes after the name stay
    // zero.
    h[1] = uint8_t(words >> 8);
    h[2] = uint8_t(words & 0xFF);
    h[3] = 'm', h[4] = 'a', h[5] = 'i', h[6] = 'n';
    return h;
}

// The two data writes that start every program write.
void ExpectDataWrites(const std::vector<Controller::Frame>& frames, uint16_t words) {
    ASSERT_GE(frames.size(), 2u);
    const std::vector<uint8_t> flag = {0x01, 0x6A, 0xF0, 0x80, 0x00, 0x01, 0x02, 0x01, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(frames[0].bytes.begin(), frames[0].bytes.end() - 2), flag);
    EXPECT_TRUE(frames[0].crcOk);
    const Controller::Frame& header = frames[1];
    // 7 leading bytes, the 32-byte header block and 2 CRC bytes. The leading bytes announce the
    // same size, as 0x0010 words and 0x20 bytes.
    ASSERT_EQ(header.bytes.size(), 41u);
    EXPECT_TRUE(header.crcOk);
    EXPECT_EQ(std::vector<uint8_t>(header.bytes.begin(), header.bytes.begin() + 7),
              (std::vector<uint8_t>{0x01, 0x6A, 0xF0, 0x00, 0x00, 0x10, 0x20}));
    EXPECT_EQ(std::vector<uint8_t>(header.bytes.begin() + 7, header.bytes.end() - 2), HeaderBlock(words));
}

TEST_P(ProgramTransferTest, WritesHeaderOpenBlocksAndClose) {
    EXPECT_EQ(Write("LD X000\r\nOUT Y000\r\n"), 1);
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 5u);
    ExpectDataWrites(frames, 2);
    ExpectTransferOpen(frames[2]);
    const uint8_t mask = Controller::MaskOf(frames[2]);
    // The two words are 0x2000 and 0x8100, sent high byte first with each byte XORed with the mask
    // from the open frame. A zero byte therefore appears as the mask itself. The mask is random,
    // so the expected bytes have to be built from the frame actually received.
    const std::vector<uint8_t> block = {
        0x01, 0x65, 0x80, 0x00, 0x00, 0x02, 0x04, uint8_t(0x20 ^ mask), mask, uint8_t(0x81 ^ mask), mask};
    EXPECT_EQ(frames[3].bytes.size(), 13u);
    EXPECT_TRUE(frames[3].crcOk);
    EXPECT_EQ(std::vector<uint8_t>(frames[3].bytes.begin(), frames[3].bytes.end() - 2), block);
    EXPECT_EQ(std::vector<uint8_t>(frames[4].bytes.begin(), frames[4].bytes.end() - 2),
              (std::vector<uint8_t>{0x01, 0x68, 0xFF, 0x00, 0x00, 0x02}));
    EXPECT_TRUE(frames[4].crcOk);
}

TEST_P(ProgramTransferTest, EmptyProgramSendsTheHeaderOnly) {
    // Empty lines and lines holding just a comment add no words. With a count of 0 the write
    // succeeds after the flag and header, without open, block or close frames.
    for (const char* file : {"", "// only a comment\r\n\r\n", "\r\n"}) {
        m_controller.reset();
        EXPECT_EQ(Write(file), 1) << file;
        const auto frames = Frames();
        EXPECT_EQ(frames.size(), 2u) << file;
        ExpectDataWrites(frames, 0);
    }
}

TEST_P(ProgramTransferTest, ProgramsGoInBlocksOf120Words) {
    struct Case {
        int words;
        std::vector<int> blocks;
    };
    for (const Case& c : {Case{120, {120}}, Case{240, {120, 120}}, Case{241, {120, 120, 1}}}) {
        m_controller.reset();
        // One word per LD, alternating devices so the blocks are told apart.
        std::string file;
        std::map<uint16_t, uint16_t> expected;
        for (int i = 0; i < c.words; ++i) {
            file += "LD M" + std::to_string(i) + "\r\n";
            // Program addresses start at 0x8000 and advance by one per word. The last word of the
            // 241-word case is LD M240, which is 0x22F0 at address 0x80F0.
            expected[uint16_t(0x8000 + i)] = uint16_t(0x2200 + i);
        }
        ASSERT_EQ(Write(file), 1) << c.words;
        const auto frames = Frames();
        // Flag, header, open and close make the fixed 4 frames, and the blocks sit between open
        // and close from index 3. For 241 words that is 7 frames, the last block holding a single
        // word.
        ASSERT_EQ(frames.size(), 4 + c.blocks.size()) << c.words;
        for (size_t b = 0; b < c.blocks.size(); ++b) {
            const auto& f = frames[3 + b];
            EXPECT_EQ(f.Function(), 0x65);
            EXPECT_EQ(f.Address(), 0x8000 + 120 * b);
            EXPECT_EQ(f.bytes[5], c.blocks[b]);
            EXPECT_EQ(f.bytes.size(), 9 + 2 * size_t(c.blocks[b]));
        }
        // The close frame carries the word total of the whole program, not the size of the last
        // block.
        EXPECT_EQ(frames.back().bytes[4] << 8 | frames.back().bytes[5], c.words);
        EXPECT_EQ(m_controller->ProgramMemory(), expected) << c.words;
    }
}

TEST_P(ProgramTransferTest, EachLineIsPreparedOnItsOwn) {
    // Tabs, repeated blanks, a trailing comment, lower case and outer blanks must not change the
    // encoding. The text operand of ASC keeps its case: abcdefgh becomes C561 to C568, the low
    // bytes being the lower-case character codes.
    const std::string file = "MOV   K10\tD0 // a long comment on the first line\r\n"
                             "ld x000\r\n"
                             "  ASC abcdefgh d0  \r\n";
    ASSERT_EQ(Write(file), 1);
    std::vector<uint16_t> words;
    // The map is ordered by address, so the words come out in program order.
    for (const auto& [address, word] : m_controller->ProgramMemory())
        words.push_back(word);
    std::ostringstream text;
    for (uint16_t w : words)
        text << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << w << ' ';
    EXPECT_EQ(text.str(),
              "0EC4 9200 C00A 9380 C670 2000 A130 C561 C562 C563 C564 C565 C566 C567 C568 C170 C006 ");
}

TEST_P(ProgramTransferTest, AFaultyReplyEndsTheWriteWithNoFurtherFrame) {
    // Frames of a two-word program: 0 flag, 1 header, 2 open, 3 block, 4 close.
    for (size_t index = 0; index < 5; ++index)
        for (Fault fault : {Fault::WrongFunction, Fault::NoReply, Fault::BadCrc}) {
            m_controller.reset();
            StartFailingController(index, fault);
            EXPECT_EQ(Write("LD X000\r\nOUT Y000\r\n"), 0) << "frame " << index << " fault " << int(fault);
            // The frame with the faulty reply is itself recorded, hence index + 1. A higher number
            // would mean a retry or a transfer carried on after the failure.
            EXPECT_EQ(Frames().size(), index + 1) << "frame " << index << " fault " << int(fault);
        }
    m_controller.reset();
    // A wrong count is tried on the block frame alone; the write stops there and the close frame
    // is not sent.
    StartFailingController(3, Fault::WrongCount);
    EXPECT_EQ(Write("LD X000\r\nOUT Y000\r\n"), 0);
    EXPECT_EQ(Frames().size(), 4u);
}

TEST_P(ProgramTransferTest, RefusedFilesSendNoFrame) {
    // Each line has 60 bytes, so 1100 of them make 66,000 bytes. At one word per line the program
    // stays far below the word limit, which leaves the file size as the reason for refusal.
    const std::string tooLarge =
        Repeat("LD X000 // padding padding padding padding padding padding\r\n", 1100);
    ASSERT_GT(tooLarge.size(), 65536u);
    struct Case {
        const char* name;
        std::string file;
        int32_t result;
    };
    // A line with nothing but blanks before its end or its comment gives -3, unlike the truly
    // empty line that is skipped; the other refusals give 0. Valid statements ahead of the bad one
    // still send nothing, so the whole file has to be encoded before the first frame. The 1261
    // statements of 13 words make 16,393 words, 9 over the limit, in a file of only 18,915 bytes.
    const Case cases[] = {
        {"a line of blanks", "LD X000\r\n   \r\nOUT Y000\r\n", -3},
        {"blanks before a comment", "LD X000\r\n \t // note\r\n", -3},
        {"a refused statement", "LD X000\r\nLD X8\r\nOUT Y000\r\n", 0},
        {"an unknown mnemonic", "XYZ D0\r\n", 0},
        {"a file over 65536 bytes", tooLarge, 0},
        {"a program over 16384 words", Repeat("DADD D0 D2 D4\r\n", 1261), 0},
        {"a line break without CR", "LD X000\nOUT Y000\r\n", 0},
    };
    for (const Case& c : cases) {
        m_controller.reset();
        EXPECT_EQ(Write(c.file), c.result) << c.name;
        EXPECT_TRUE(Frames().empty()) << c.name;
    }
    m_controller.reset();
    StartController().Start();
    // Calls the export directly, since Write would first create the file it passes on.
    EXPECT_EQ(WriteProToPLC(m_dir.File("missing.il").c_str(), &m_link), 0);
    m_controller->Stop();
    EXPECT_TRUE(Frames().empty());
}

TEST_P(ProgramTransferTest, ProgramsUpToTheLimitAreWritten) {
    // 1260 statements of 13 words: 16,380 words in 137 blocks.
    StartController();
    ASSERT_EQ(Write(Repeat("DADD D0 D2 D4\r\n", 1260)), 1);
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 4u + 137u);
    // The first 136 blocks hold 16,320 words, which leaves 60 for the last one.
    EXPECT_EQ(frames[3 + 136].bytes[5], 16380 - 136 * 120);
    EXPECT_EQ(m_controller->ProgramMemory().size(), 16380u);
}

TEST_P(ProgramTransferTest, ReadsTheFirstWordsIntoATruncatedFile) {
    WriteFile(m_file, Repeat("old content that must not survive\r\n", 10));
    // These four words form three statements: 0x2000 is LD X000, 0x9120 with its operand word
    // 0xC000 is LDP X000, and 0x8100 is OUT Y000.
    StartController({0x2000, 0x9120, 0xC000, 0x8100});
    ASSERT_EQ(Read(), 1);
    EXPECT_EQ(ReadFile(m_file), "LD X000\r\nLDP X000\r\nOUT Y000\r\n");
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 3u);
    ExpectTransferOpen(frames[0]);
    EXPECT_EQ(std::vector<uint8_t>(frames[1].bytes.begin(), frames[1].bytes.end() - 2),
              (std::vector<uint8_t>{0x01, 0x66, 0x80, 0x00, 0x00, 0x04}));
    // After a read the close frame ends in 0xFF00, where a write puts its word count.
    EXPECT_EQ(std::vector<uint8_t>(frames[2].bytes.begin(), frames[2].bytes.end() - 2),
              (std::vector<uint8_t>{0x01, 0x68, 0xFF, 0x00, 0xFF, 0x00}));
}

TEST_P(ProgramTransferTest, ReadCreatesAMissingFile) {
    StartController({0x2000, 0x9120, 0xC000, 0x8100});
    m_controller->Start();
    const std::string path = m_dir.File("new.il");
    ASSERT_EQ(ReadProFromPLC(path.c_str(), &m_link), 1);
    m_controller->Stop();
    EXPECT_EQ(ReadFile(path), "LD X000\r\nLDP X000\r\nOUT Y000\r\n");
}

// Words that decode to no statement fail the read: the file holds the
// statements that did decode, one line each and no empty line, and the
// transfer is closed all the same.
TEST_P(ProgramTransferTest, ReadOfWordsThatFormNoStatementFails) {
    struct Case {
        const char* name;
        std::vector<uint16_t> program;
        const char* file;
    };
    // Decoding goes on after a word that starts no statement, so later statements still reach the
    // file although the result is 0. In the first case 0xC000 is passed over and 0x2000 gives LD
    // X000. The MOV begun by 0x0EC4 needs five words, of which only two lie within the four that
    // are read, so it yields no line.
    const Case cases[] = {
        {"an operand word first, a move past the fourth word",
         {0xC000, 0x2000, 0x0EC4, 0x9200},
         "LD X000\r\n"},
        {"an unlisted word between", {0x2000, 0x9F07, 0x2001, 0x2002}, "LD X000\r\nLD X001\r\nLD X002\r\n"},
        {"an interrupt label of no interrupt",
         {0x010A, 0x2000, 0x2001, 0x2002},
         "LD X000\r\nLD X001\r\nLD X002\r\n"},
        {"an empty row", {0xB38C, 0x2000, 0x2001, 0x2002}, "LD X000\r\nLD X001\r\nLD X002\r\n"},
        {"a comparison past the fourth word", {0x9200, 0xC00A, 0x9250, 0xC670}, ""},
    };
    for (const Case& c : cases) {
        m_controller.reset();
        StartController(c.program);
        EXPECT_EQ(Read(), 0) << c.name;
        EXPECT_EQ(ReadFile(m_file), c.file) << c.name;
        const auto frames = Frames();
        ASSERT_EQ(frames.size(), 3u) << c.name;
        EXPECT_EQ(frames[2].Function(), 0x68) << c.name;
    }
}

TEST_P(ProgramTransferTest, ReadFailures) {
    struct Case {
        size_t frame;
        Fault fault;
        bool fileWritten;
    };
    // Frame 0 is the open, 1 the read request and 2 the close. The file is not touched until the
    // words have arrived intact, so a fault in frame 0 or 1 keeps the old content. A fault in the
    // close comes after the file is written: the content is complete, yet the read reports 0.
    const Case cases[] = {{0, Fault::WrongFunction, false}, {0, Fault::NoReply, false},
                          {1, Fault::BadCrc, false},        {1, Fault::WrongFunction, false},
                          {2, Fault::WrongFunction, true},  {2, Fault::NoReply, true}};
    for (const Case& c : cases) {
        // Written again for each case, because the cases with a failing close replace the content.
        WriteFile(m_file, "untouched");
        m_controller.reset();
        StartFailingController(c.frame, c.fault, {0x2000, 0x2001, 0x2002, 0x2003});
        EXPECT_EQ(Read(), 0) << c.frame;
        EXPECT_EQ(Frames().size(), std::min<size_t>(c.frame + 1, 3)) << c.frame;
        EXPECT_EQ(ReadFile(m_file),
                  c.fileWritten ? "LD X000\r\nLD X001\r\nLD X002\r\nLD X003\r\n" : "untouched")
            << c.frame;
    }
}

// Runs every TEST_P above once over the pseudo-terminal and once over TCP.
INSTANTIATE_TEST_SUITE_P(Transports, ProgramTransferTest, ::testing::Values(Transport::Pty, Transport::Tcp));

// A link that is not open is initialised as the exports say, and nothing
// goes out when it stays closed.
class ClosedLink : public CSerial {
public:
    bool IsOpen() const override { return false; }
    int32_t InitComm(const std::string& port, uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits,
                     uint32_t inQueue, uint32_t outQueue) override {
        // Records the arguments as text, one entry per call ending in a semicolon, so one
        // comparison covers both values and number of calls. The stop bits 2.0f print as 2.
        calls << port << ' ' << baud << ' ' << int(dataBits) << ' ' << int(parity) << ' ' << stopBits << ' '
              << inQueue << ' ' << outQueue << ';';
        return 0;
    }
    ErrType CommandSend(const uint8_t*, uint32_t, uint8_t*, uint32_t) override {
        ++sent;
        return eErrNotOpen;
    }
    std::ostringstream calls;
    int sent = 0;
};

TEST(ProgramTransfer, AClosedLinkIsInitialisedFirst) {
    TempDir dir;
    const std::string file = dir.File("p.il");
    WriteFile(file, "LD X000\r\n");
    ClosedLink link;
    EXPECT_EQ(WriteProToPLC(file.c_str(), &link), 0);
    EXPECT_EQ(ReadProFromPLC(file.c_str(), &link), 0);
    // The link still reports closed after the first export, so the second initialises it again,
    // with the same settings.
    EXPECT_EQ(link.calls.str(), "COM1 19200 8 0 2 2048 2048;COM1 19200 8 0 2 2048 2048;");
    EXPECT_EQ(link.sent, 2); // the first frame of each, which fails
    // The failed read must leave the statement file as the write found it.
    EXPECT_EQ(ReadFile(file), "LD X000\r\n");
}

} // namespace
} // namespace qv::test
