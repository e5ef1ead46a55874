// The cam table transfer against the fake controller over a pseudo-terminal
// and loopback TCP: the frames on the line, a write read back, the checks
// before the table frames, the run state, and failures part way that leave
// the dialog's table as it was.
#include "params/CamTransfer.h"
#include "link/LinkMutex.h"
#include "params/CamTableEdit.h"
#include "support/FakeLinkRig.h"
#include "support/ModelCodes.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;
using CamCalls = std::vector<std::string>;

// Whether another thread could take the line now.
bool CamLineFree() {
    return std::async(std::launch::async,
                      [] {
                          std::unique_lock lock(LinkMutex(), std::try_to_lock);
                          return lock.owns_lock();
                      })
        .get();
}

class RecordingCamHost : public CamTransferHost {
public:
    void ShowMessage(int32_t id) override {
        calls.push_back("msg " + std::to_string(id));
        lineFreeAtMessages = lineFreeAtMessages && CamLineFree();
    }
    bool AskOkCancel(int32_t id, int32_t caption) override {
        calls.push_back("ask " + std::to_string(id) + " " + std::to_string(caption));
        return answer;
    }
    void SetRunStatePane(int32_t id) override { calls.push_back("pane " + std::to_string(id)); }

    CamCalls calls;
    bool answer = true;
    bool lineFreeAtMessages = true;
};

CamTableWrite CamWriteOf(int32_t table, int32_t points) {
    CamTableWrite write;
    write.table = table;
    write.header = {2, 100 * points, -7, 55};
    write.pointCount = points;
    for (int32_t k = 0; k < points; ++k) {
        write.master[size_t(k)] = 100 * (k + 1);
        write.slave[size_t(k)] = k % 2 == 0 ? -k * 1000 - 1 : 0x12345678;
    }
    return write;
}

class CamTransferTest : public ::testing::TestWithParam<Transport> {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.Connect(GetParam()));
        rig.Fake().SetModelCode(kMv300Code);
        rig.Fake().SetVersion(8);
    }
    // The frames of one function (0x20, 0x21) in the order sent.
    std::vector<std::vector<uint8_t>> FramesOf(uint8_t function) const {
        std::vector<std::vector<uint8_t>> frames;
        for (const FakeController::Frame& f : rig.fake->Frames())
            if (f.Function() == function) frames.push_back(f.bytes);
        return frames;
    }

    FakeLinkRig rig;
    RecordingCamHost host;
};

// 16 points go as one full block and one without points; 128 as eight full
// blocks and an empty one; the controller then holds the table as sent,
// and a read brings it back.
TEST_P(CamTransferTest, AWrittenTableIsReadBackInBlocksOfSixteen) {
    struct Case {
        int32_t table;
        int32_t points;
        std::vector<size_t> blockLengths;
    };
    const Case cases[] = {
        {0, 16, {137, 9}},
        {7, 128, {137, 137, 137, 137, 137, 137, 137, 137, 9}},
        {3, 21, {137, 49}},
    };
    for (const Case& c : cases) {
        rig.fake->ClearFrames();
        host.calls.clear();
        const CamTableWrite write = CamWriteOf(c.table, c.points);
        ASSERT_TRUE(WriteCamTableToPlc(rig.state, host, write)) << c.points;
        EXPECT_EQ(host.calls, (CamCalls{"msg 70650"}));
        const auto frames = FramesOf(0x20);
        ASSERT_EQ(frames.size(), c.blockLengths.size() + 2) << c.points;
        EXPECT_EQ(frames.front().size(), 28u);
        for (size_t b = 0; b < c.blockLengths.size(); ++b) {
            const std::vector<uint8_t>& block = frames[b + 1];
            EXPECT_EQ(block.size(), c.blockLengths[b]) << c.points << " block " << b;
            EXPECT_EQ(block[4], uint8_t(block.size() - 7));
            EXPECT_EQ(block[5] << 8 | block[6], int(16 * b));
        }
        EXPECT_EQ(std::vector<uint8_t>(frames.back().begin(), frames.back().end() - 2),
                  (std::vector<uint8_t>{1, 0x20, 0, 2, 1, uint8_t(c.table)}));

        const FakeController::CamTable held = rig.fake->Cam(size_t(c.table));
        EXPECT_EQ(held.pointCount, c.points);
        EXPECT_EQ(held.modeIndex, 2);
        EXPECT_EQ(held.cycleLength, 100 * c.points);
        EXPECT_EQ(held.value1093, -7);
        EXPECT_EQ(held.value1022, 55);
        EXPECT_EQ(held.master, write.master);
        EXPECT_EQ(held.slave, write.slave);

        host.calls.clear();
        const CamTableRead read = ReadCamTableFromPlc(rig.state, host, c.table);
        EXPECT_TRUE(read.taken);
        EXPECT_EQ(host.calls, (CamCalls{"msg 70651"}));
        EXPECT_EQ(read.header, write.header);
        EXPECT_EQ(read.pointCount, c.points);
        EXPECT_EQ(read.master, write.master);
        EXPECT_EQ(read.slave, write.slave);
    }
    EXPECT_TRUE(host.lineFreeAtMessages) << "no message is shown with the line held";
}

// The controller must be an MV300 with cam version 8 or later, and stopped:
// a running one is stopped with the user's leave and offered a restart
// after the transfer; one that was stopped already is not.
TEST_P(CamTransferTest, ChecksBeforeTheTableAndTheRunState) {
    struct Case {
        const char* name;
        uint16_t model;
        uint16_t version;
        bool running;
        bool answer;
        bool written;
        CamCalls calls;
        bool runningAfter;
    };
    const Case cases[] = {
        {"stopped", kMv300Code, 8, false, true, true, {"msg 70650"}, false},
        {"not an MV300", 0x1101, 8, false, true, false, {"msg 62827"}, false},
        {"cam version 7", kMv300Code, 7, false, true, false, {"msg 62828"}, false},
        {"running, kept running", kMv300Code, 9, true, false, false, {"ask 61518 0"}, true},
        {"running, stopped and restarted",
         kMv300Code,
         9,
         true,
         true,
         true,
         {"ask 61518 0", "pane 61500", "msg 70650", "ask 61521 61519", "pane 62716"},
         true},
    };
    for (const Case& c : cases) {
        rig.fake->SetModelCode(c.model);
        rig.fake->SetVersion(c.version);
        rig.fake->SetRunning(c.running);
        rig.fake->ClearFrames();
        host.calls.clear();
        host.answer = c.answer;
        EXPECT_EQ(WriteCamTableToPlc(rig.state, host, CamWriteOf(1, 3)), c.written) << c.name;
        EXPECT_EQ(host.calls, c.calls) << c.name;
        EXPECT_EQ(FramesOf(0x20).empty(), !c.written) << c.name;
        EXPECT_EQ(rig.fake->Running(), c.runningAfter) << c.name;
    }
}

// A read of a running controller asks the read's own question, and the
// restart after it as the write does.
TEST_P(CamTransferTest, AReadOfARunningControllerAsksAboutTheRead) {
    rig.fake->SetCam(2, FakeController::CamTable{});
    for (bool answer : {false, true}) {
        rig.fake->SetRunning(true);
        host.calls.clear();
        host.answer = answer;
        EXPECT_EQ(ReadCamTableFromPlc(rig.state, host, 2).taken, answer);
        const CamCalls expected =
            answer ? CamCalls{"ask 70652 0", "pane 61500", "msg 70651", "ask 61521 61519", "pane 62716"}
                   : CamCalls{"ask 70652 0"};
        EXPECT_EQ(host.calls, expected) << answer;
        EXPECT_TRUE(rig.fake->Running()) << answer;
    }
}

// A header announcing more than 128 points is refused before any point is
// asked for.
TEST_P(CamTransferTest, AHeaderOfTooManyPointsIsRefused) {
    for (int32_t points : {129, -1}) {
        FakeController::CamTable cam;
        cam.pointCount = points;
        rig.fake->SetCam(2, cam);
        rig.fake->ClearFrames();
        host.calls.clear();
        const CamTableRead read = ReadCamTableFromPlc(rig.state, host, 2);
        EXPECT_FALSE(read.taken);
        EXPECT_EQ(host.calls, (CamCalls{"msg 68502"})) << points;
        EXPECT_EQ(FramesOf(0x21).size(), 1u) << points;
    }
}

// Frames counted from 0: model, version, status, then the table frames
// (header 3, first block 4, second block 5, end 6 for 20 points).
constexpr size_t kCamHeaderFrame = 3;
constexpr size_t kCamFirstBlock = 4;
constexpr size_t kCamEndFrame = 6;

struct CamFault {
    const char* name;
    std::function<void(FakeController&)> arrange;
};

// Whatever fails part way (no reply, a short one, one that comes late, an
// exception, a dropped link) ends the
// command with 61489: a read hands nothing over, a write leaves the
// controller's table as it was.
TEST_P(CamTransferTest, AFailurePartWayLosesNothing) {
    const CamFault faults[] = {
        {"no reply to a block", [](FakeController& f) { f.FailFrame(kCamFirstBlock, Fault::NoReply); }},
        {"short block reply", [](FakeController& f) { f.FailFrame(kCamFirstBlock, Fault::Truncated); }},
        {"late header reply", [](FakeController& f) { f.ReplyLate(kCamHeaderFrame, 900); }},
        {"exception to the end frame",
         [](FakeController& f) { f.FailFrame(kCamEndFrame, Fault::Exception); }},
        {"link dropped at a block", [](FakeController& f) { f.FailFrame(kCamFirstBlock, Fault::Vanish); }},
    };
    FakeController::CamTable before;
    before.pointCount = 20;
    before.cycleLength = 2000;
    for (int32_t k = 0; k < 20; ++k)
        before.master[size_t(k)] = 100 * (k + 1);
    for (bool write : {false, true})
        for (const CamFault& fault : faults) {
            SCOPED_TRACE(std::string(write ? "write: " : "read: ") + fault.name);
            ASSERT_TRUE(rig.Connect(GetParam()));
            rig.fake->SetModelCode(kMv300Code);
            rig.fake->SetVersion(8);
            rig.fake->SetCam(4, before);
            fault.arrange(*rig.fake);
            host.calls.clear();
            if (write) {
                EXPECT_FALSE(WriteCamTableToPlc(rig.state, host, CamWriteOf(4, 20)));
                EXPECT_EQ(rig.fake->Cam(4), before);
            } else {
                const CamTableRead read = ReadCamTableFromPlc(rig.state, host, 4);
                EXPECT_FALSE(read.taken);
            }
            EXPECT_EQ(host.calls, (CamCalls{"msg 61489"}));
        }
}

// A read's replies must answer their requests: a header of another table,
// a block of another index or size is refused and nothing is taken.
TEST_P(CamTransferTest, AReadReplyToAnotherRequestIsRefused) {
    const CamFault faults[] = {
        {"header of another table",
         [](FakeController& f) { f.EditReply(kCamHeaderFrame, [](std::vector<uint8_t>& r) { r[5] = 1; }); }},
        {"block of another index",
         [](FakeController& f) {
             f.EditReply(kCamFirstBlock, [](std::vector<uint8_t>& r) { r[6] ^= 0x10; });
         }},
        {"block of fewer points",
         [](FakeController& f) {
             f.EditReply(kCamFirstBlock, [](std::vector<uint8_t>& r) {
                 r[4] = 8 * 15 + 2;
                 r.resize(r.size() - 8);
             });
         }},
    };
    FakeController::CamTable held;
    held.pointCount = 20;
    for (const CamFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        ASSERT_TRUE(rig.Connect(GetParam()));
        rig.fake->SetModelCode(kMv300Code);
        rig.fake->SetVersion(8);
        rig.fake->SetCam(4, held);
        fault.arrange(*rig.fake);
        host.calls.clear();
        EXPECT_FALSE(ReadCamTableFromPlc(rig.state, host, 4).taken);
        EXPECT_EQ(host.calls, (CamCalls{"msg 61489"}));
    }
}

INSTANTIATE_TEST_SUITE_P(PtyAndTcp, CamTransferTest, ::testing::Values(Transport::Pty, Transport::Tcp));

// The frames byte for byte: integers most significant byte first, the CRC
// low byte first.
TEST(CamFrames, LayoutOfEachFrame) {
    const std::vector<uint8_t> header = CamHeaderFrame(1, 5, {2, 1024, -2, 0x01020304}, 16);
    ASSERT_EQ(header.size(), 28u);
    EXPECT_EQ(std::vector<uint8_t>(header.begin(), header.begin() + 26),
              (std::vector<uint8_t>{1, 0x20, 0,    0,    0x15, 5, 0, 0, 0, 2, 0, 0, 4,
                                    0, 0xFF, 0xFF, 0xFF, 0xFE, 1, 2, 3, 4, 0, 0, 0, 16}));
    CamPoints master{}, slave{};
    master[16] = 0x100;
    slave[16] = -1;
    const std::vector<uint8_t> last = CamPointFrame(1, master, slave, 16, 1);
    EXPECT_EQ(std::vector<uint8_t>(last.begin(), last.end() - 2),
              (std::vector<uint8_t>{1, 0x20, 0, 1, 10, 0, 16, 0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(CamPointFrame(1, master, slave, 16, 0).size(), 9u);
    EXPECT_EQ(CamPointFrame(1, master, slave, 0, 16).size(), 137u);
    const std::vector<uint8_t> request = CamPointRequest(1, 112, 16);
    EXPECT_EQ(std::vector<uint8_t>(request.begin(), request.end() - 2),
              (std::vector<uint8_t>{1, 0x21, 0, 1, 0x82, 0, 112}));
    const std::vector<uint8_t> end = CamEndFrame(3, 0x21, 7);
    EXPECT_EQ(end.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(end.begin(), end.begin() + 6),
              (std::vector<uint8_t>{3, 0x21, 0, 2, 1, 7}));
    const uint8_t value[] = {0xFF, 0xFF, 0xFF, 0x85};
    EXPECT_EQ(ReadBigEndian32(value), -123);
}

// The write's own refusals, before the line: no points, or a largest master
// value that is not the cycle value: above it, or short of it.
TEST(CamFrames, WriteRefusals) {
    CamPoints master{};
    EXPECT_EQ(CamWriteRefusal(master, 0, 0), kMsgCamNoData);
    master[0] = 50;
    master[1] = 100;
    EXPECT_EQ(CamWriteRefusal(master, 2, 100), 0);
    EXPECT_EQ(CamWriteRefusal(master, 2, 1024), kMsgCamLastPointShortOfCycle);
    EXPECT_EQ(CamWriteRefusal(master, 2, 99), kMsgCamMasterAboveCycle);
    master.fill(-5);
    EXPECT_EQ(CamWriteRefusal(master, 3, 0), 0) << "the largest value starts from 0";
}

} // namespace
} // namespace qv::test
