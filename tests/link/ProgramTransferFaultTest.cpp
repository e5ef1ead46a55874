// Every fault on every frame of a program write and a program read (a short
// reply on each of its reads as well): the
// transfer ends with 0 and the text of that frame's failure (a refused
// answer to the optional version and firmware reads lets it go on), after
// one reply time-out at most, and a failed write clears the in-step flag.
#include "ProgramTransferRig.h"
#include "TestProjects.h"
#include "support/WaitGuard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;

// What one frame of a transfer is and what its failure leaves.
struct FrameCase {
    uint8_t function;
    uint16_t address;
    // The text of a refused answer (exception or wrong function byte); 0:
    // the transfer goes on without the value.
    int32_t refusedText;
    // Nonzero: the text of every fault of this frame, link faults included.
    int32_t anyFaultText = 0;
    // Nonzero: the text of an exception reply. In the ASCII form the open
    // frame's reply has 9 characters, two fewer than an exception reply: the
    // link reads it as a reply with a wrong check. (The binary link takes
    // the 5-byte refusal whole.)
    int32_t exceptionText = 0;
};

enum class Direction { Write, Read };

struct Scenario {
    const char* name;
    Direction direction;
    ControllerSetup setup;
    // Frames the test itself sends before the transfer (the parameter
    // write's open for families 2-5).
    size_t firstFrame;
    std::vector<FrameCase> frames;
};

void PrintTo(const Scenario& s, std::ostream* out) {
    *out << s.name;
}

constexpr int32_t kCrc = 61488, kProgramTransferFaultLevel = 62722, kWrite = 61536, kRead = 61538,
                  kComm = 61489, kSetPassword = 62726;

int32_t LinkText(Fault fault) {
    switch (fault) {
    case Fault::BadCrc:
        return 61488;
    case Fault::NoReply:
    case Fault::Truncated:
        return 61459;
    default:
        return 61489;
    }
}

const std::vector<std::string> kProgramTransferFaultRung = {"LD X000", "AND X001", "OUT Y000"};

void MakeProject(ProgramTransferRig& t) {
    AddTestProgram(t.doc, ProgramKind::IL, "il", kProgramTransferFaultRung);
    AddTestProgram(t.doc, ProgramKind::Ladder, "ladder", kProgramTransferFaultRung, "1234abcd");
}

// Writes the project, then reads it back when the scenario is a read.
int32_t RunTransfer(ProgramTransferRig& t, const Scenario& s, ProjectDocument& target) {
    if (s.direction == Direction::Write) return t.Write();
    return t.Read(target);
}

// The controller holds the project before a read scenario starts.
bool Prepare(ProgramTransferRig& t, const Scenario& s, size_t& firstFrame) {
    MakeProject(t);
    firstFrame = s.firstFrame;
    if (s.direction == Direction::Read) {
        // The preparing write gets a time-out that a loaded machine cannot
        // miss; the transfer under test gets the rig's short one.
        t.rig.Link().SetupReadTimer(0, 2000);
        const int32_t written = t.Write();
        t.rig.Link().SetupReadTimer(0, int32_t(t.setup.timeoutMs));
        if (written != 1) return false;
        firstFrame = t.rig.Fake().Frames().size();
    }
    return true;
}

class ProgramTransferFaults : public ::testing::TestWithParam<Scenario> {};

TEST_P(ProgramTransferFaults, EveryFaultAtEveryFrame) {
    const Scenario& s = GetParam();
    {
        // The clean run sends exactly the frames of the table.
        ProgramTransferRig t;
        ASSERT_TRUE(t.Connect(s.setup));
        size_t first = 0;
        ASSERT_TRUE(Prepare(t, s, first));
        auto target = t.NewDocument();
        ASSERT_EQ(RunTransfer(t, s, *target), 1)
            << TransferErrorText(s.direction == Direction::Write ? t.doc : *target);
        const auto frames = t.rig.Fake().Frames();
        ASSERT_EQ(frames.size() - first, s.frames.size());
        for (size_t i = 0; i < s.frames.size(); ++i) {
            EXPECT_EQ(frames[first + i].Function(), s.frames[i].function) << i;
            if (s.frames[i].address) {
                EXPECT_EQ(frames[first + i].Address(), s.frames[i].address) << i;
            }
        }
    }
    for (size_t i = 0; i < s.frames.size(); ++i) {
        const FrameCase& frame = s.frames[i];
        std::vector<Fault> faults = {Fault::NoReply,   Fault::BadCrc,        Fault::Truncated,
                                     Fault::Exception, Fault::WrongFunction, Fault::Vanish};
        if (frame.function == 0x65) faults.push_back(Fault::WrongCount);
        // A read's reply with fewer data than asked is refused like a wrong one.
        if (frame.function == 0x03 || frame.function == 0x66 || frame.function == 0x6B)
            faults.push_back(Fault::ShortData);
        for (Fault fault : faults) {
            ProgramTransferRig t;
            ASSERT_TRUE(t.Connect(s.setup));
            size_t first = 0;
            ASSERT_TRUE(Prepare(t, s, first));
            t.rig.Fake().FailFrame(first + i, fault);
            t.rig.state.inStep = true;
            auto target = t.NewDocument();
            const size_t timeOutsBefore = t.rig.TimedLink().TimeOuts();
            const int32_t result = RunTransfer(t, s, *target);
            // A transfer ends at its first failure: after one reply
            // time-out at most.
            const size_t timeOuts = t.rig.TimedLink().TimeOuts() - timeOutsBefore;
            ProjectDocument& failed = s.direction == Direction::Write ? t.doc : *target;

            const bool refused = fault == Fault::Exception || fault == Fault::WrongFunction ||
                                 fault == Fault::WrongCount || fault == Fault::ShortData;
            const bool goesOn = refused && frame.refusedText == 0 && frame.anyFaultText == 0 &&
                                !(fault == Fault::Exception && frame.exceptionText);
            const std::string where = std::to_string(i) + " fault " + std::to_string(int(fault));
            EXPECT_LE(timeOuts, 1u) << where;
            if (goesOn) {
                EXPECT_EQ(result, 1) << where;
                continue;
            }
            EXPECT_EQ(result, 0) << where;
            int32_t text = frame.anyFaultText ? frame.anyFaultText
                           : refused          ? frame.refusedText
                                              : LinkText(fault);
            if (fault == Fault::Exception && frame.exceptionText) text = frame.exceptionText;
            EXPECT_EQ(TransferErrorText(failed), ResourceString(text)) << where;
            if (s.direction == Direction::Write) {
                EXPECT_FALSE(t.rig.state.inStep) << where;
            }
        }
    }
}

const Scenario kScenarios[] = {
    {"WriteFamily0RtuPty",
     Direction::Write,
     {0, 25, 2500, false, Transport::Pty},
     0,
     {{0x6B, 0xF0EA, kProgramTransferFaultLevel, kProgramTransferFaultLevel},
      {0x03, 0x6477, 0},
      {0x03, 0x627A, 0},
      {0x03, 0x627A, kComm},
      {0x6A, 0xF080, kWrite},
      {0x6A, 0xF000, kWrite},
      {0x6A, 0xF010, kWrite},
      {0x6B, 0xF0EB, kComm},
      {0x03, 0x6279, kComm, kComm},
      {0x67, 0, kWrite},
      {0x65, 0x8000, kWrite},
      {0x68, 0, kWrite},
      {0x6A, 0xF080, kWrite},
      {0x6B, 0xF080, kWrite},
      {0x6C, 0, kWrite, kWrite}}},
    {"WriteFamily4AsciiTcp",
     Direction::Write,
     {4, 25, 2500, true, Transport::Tcp},
     4,
     {{0x6B, 0xF0EA, kProgramTransferFaultLevel, kProgramTransferFaultLevel},
      {0x03, 0x6477, 0},
      {0x03, 0x627A, 0},
      {0x03, 0x627A, kComm},
      {0x6A, 0xF000, kWrite},
      {0x6A, 0xF010, kWrite},
      {0x65, 0x8000, kWrite},
      {0x6A, 0xF080, kWrite},
      {0x6B, 0xF080, kWrite},
      {0x6C, 0, kSetPassword},
      {0x68, 0, kWrite}}},
    {"ReadFamily0RtuPty",
     Direction::Read,
     {0, 25, 2500, false, Transport::Pty},
     0,
     {{0x6B, 0xF0EA, kProgramTransferFaultLevel, kProgramTransferFaultLevel},
      {0x03, 0x6477, 0},
      {0x03, 0x627A, 0},
      {0x6B, 0xF080, kRead},
      {0x6B, 0xF0EB, kComm},
      {0x03, 0x6279, kComm, kComm},
      {0x67, 0, kRead},
      {0x6B, 0xF000, kRead},
      {0x66, 0x8000, kRead},
      {0x6B, 0xF010, kRead},
      {0x66, 0, kRead},
      {0x68, 0, kRead}}},
    {"ReadFamily4AsciiTcp",
     Direction::Read,
     {4, 25, 2500, true, Transport::Tcp},
     0,
     {{0x6B, 0xF0EA, kProgramTransferFaultLevel, kProgramTransferFaultLevel},
      {0x03, 0x6477, 0},
      {0x03, 0x627A, 0},
      {0x6B, 0xF080, kRead},
      {0x6B, 0xF0EB, kComm},
      {0x03, 0x6279, kComm, kComm},
      {0x03, 0x627A, kComm, kComm},
      {0x67, 0, kRead, 0, kCrc},
      {0x6B, 0xF000, kRead},
      {0x66, 0x8000, kRead},
      {0x6B, 0xF010, kRead},
      {0x66, 0, kRead},
      {0x68, 0, kRead}}},
};

INSTANTIATE_TEST_SUITE_P(Transfers, ProgramTransferFaults, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramTransferLostLink, ALinkThatBrokeStaysBroken) {
    ProgramTransferRig t;
    ASSERT_TRUE(t.Connect({0, 25, 2500}));
    MakeProject(t);
    t.rig.Fake().FailFrame(5, Fault::Vanish);
    EXPECT_EQ(t.Write(), 0);
    EXPECT_TRUE(t.rig.Link().IsLost());
    // The next transfer reports the lost link at once and opens nothing:
    // within the link's reply time-out, however slow the machine; a wait
    // for any reply would last all of it.
    t.rig.Link().SetupReadTimer(0, kWaitGuardMs);
    const auto start = std::chrono::steady_clock::now();
    auto target = t.NewDocument();
    EXPECT_EQ(t.Read(*target), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kWaitGuardMs));
    EXPECT_EQ(TransferErrorText(*target), ResourceString(62722)); // the level read fails first
    EXPECT_TRUE(t.rig.Link().IsLost());
}

} // namespace
} // namespace qv::test
