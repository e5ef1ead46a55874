// Every fault of the line and of the controller on the Read and Write
// commands' frames. The commands' own frames end the command with their
// texts (a refused version or firmware read lets the write go on, a refused
// or lost restart comes after the success); on any frame of the whole road a
// failure is reported once, success never after a failed frame, and the
// command ends after one reply time-out at most.
#include "RoadFrames.h"
#include "RoadRig.h"
#include "TestProjects.h"

#include "link/FrameBuilders.h"
#include "support/WaitGuard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kRoadFaultTimeoutMs = 200;
constexpr uint32_t kPrepareTimeoutMs = 2000;

int32_t RoadFaultLinkText(Fault fault) {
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

bool IsLinkFault(Fault fault) {
    return fault == Fault::NoReply || fault == Fault::BadCrc || fault == Fault::Truncated ||
           fault == Fault::Vanish;
}

const char* FaultName(Fault fault) {
    switch (fault) {
    case Fault::NoReply:
        return "no reply";
    case Fault::BadCrc:
        return "bad check";
    case Fault::Truncated:
        return "truncated";
    case Fault::Exception:
        return "exception";
    case Fault::WrongFunction:
        return "wrong function";
    case Fault::Vanish:
        return "vanished";
    default:
        return "other";
    }
}

const std::vector<Fault> kAllFaults = {Fault::NoReply,   Fault::BadCrc,        Fault::Truncated,
                                       Fault::Exception, Fault::WrongFunction, Fault::Vanish};

enum class Road { Write, Read };

struct RoadFaultScenario {
    const char* name;
    Road road;
    int32_t modelCode;
    bool ascii;
};

void RoadFaultMakeProject(ProjectDocument& doc) {
    AddTestProgram(doc, ProgramKind::IL, "il", {"LD X000", "OUT Y000"});
    AddTestProgram(doc, ProgramKind::Ladder, "ladder", {"LD X001", "OUT Y001"}, "1234abcd");
    doc.GetDeviceComments().SetComment("X0", "启动");
    doc.aliases = {{3, "LOOP"}};
    doc.commentCapacity = 100;
}

// One run of a command on a fresh controller, the fault (if any) on frame
// index of the command (counted from its first frame).
struct RoadRun {
    RoadRig t;
    std::unique_ptr<ProjectDocument> doc;
    size_t first = 0; // frames before the command
    int32_t result = 0;
    // The exchanges of the command that ended at the reply time-out: a
    // command ends at its first failure, after one at most.
    size_t timeOuts = 0;

    // The controller runs, holds an identification code, and for a read
    // holds the project.
    bool Prepare(const RoadFaultScenario& s) {
        // The preparation is no part of what is measured: it gets a time-out
        // that a loaded machine cannot miss; the command gets the short one.
        if (!t.Connect(Transport::Pty, s.ascii, s.modelCode, 25, 2500, kPrepareTimeoutMs)) return false;
        t.Fake().SetIdentification(1, {0x12, 0x34, 0x56, 0x78});
        doc = t.NewProject();
        RoadFaultMakeProject(*doc);
        if (s.road == Road::Read) {
            t.prompt.writeChoice = WriteSelection{1, 1, 1, 0, 0, 0};
            if (t.Write(t.WriteRequest(*doc)).written != 1) return false;
            t.ui.shown.clear();
            t.host.calls.clear();
            doc = t.NewProject();
        }
        uint8_t request[kShortFrameLength];
        BuildSystemCommand(1, 'R', 'U', request);
        uint8_t reply[8] = {};
        if (t.rig.Link().CommandSend(request, sizeof request, reply, sizeof reply) != eErrNone) return false;
        t.rig.Link().SetupReadTimer(0, int32_t(kRoadFaultTimeoutMs));
        first = t.Fake().Frames().size();
        return true;
    }

    void Go(const RoadFaultScenario& s) {
        const size_t timeOutsBefore = t.rig.TimedLink().TimeOuts();
        if (s.road == Road::Write) {
            WriteRoadRequest request = t.WriteRequest(*doc);
            request.identification = {LockState::Locked, 0, "12345678"};
            request.projectPassword.state = LockState::Locked;
            request.projectPassword.password = "0badcafe";
            request.projectPassword.level = 1;
            t.prompt.writeChoice = WriteSelection{1, 1, 1, 0, 0, 1};
            result = t.Write(request).written;
        } else {
            t.prompt.readChoice = ReadSelection{1, 1, 1, 0, 0};
            result = t.Read(t.ReadRequest(doc.get())).result;
        }
        timeOuts = t.rig.TimedLink().TimeOuts() - timeOutsBefore;
    }

    std::vector<std::string> Names() { return FrameNames(t.Fake(), first); }
};

// The frames of a clean run of the scenario.
std::vector<std::string> CleanFrames(const RoadFaultScenario& s) {
    RoadRun clean;
    EXPECT_TRUE(clean.Prepare(s));
    clean.Go(s);
    EXPECT_EQ(clean.result, 1) << Joined(clean.t.Shown());
    return clean.Names();
}

size_t IndexOf(const std::vector<std::string>& names, const std::string& name, size_t occurrence) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name && occurrence-- == 0) return i;
    ADD_FAILURE() << name << " #" << occurrence << " not in " << Joined(names);
    return 0;
}

// ---- The commands' own frames --------------------------------------------

struct OwnFrame {
    Road road;
    const char* frame;
    size_t occurrence;
    // The text of a refused reply; 0: the command goes on.
    int32_t refusedText;
    // The frame comes after "写成功": the write stands.
    bool afterSuccess = false;
};

void PrintTo(const OwnFrame& f, std::ostream* out) {
    *out << (f.road == Road::Write ? "write " : "read ") << f.frame << " #" << f.occurrence;
}

class RoadOwnFrameTest : public ::testing::TestWithParam<OwnFrame> {};

TEST_P(RoadOwnFrameTest, EachFaultEndsWithTheFramesText) {
    const OwnFrame f = GetParam();
    const RoadFaultScenario s{"", f.road, kFamily0Code, false};
    const std::vector<std::string> clean = CleanFrames(s);
    const size_t index = IndexOf(clean, f.frame, f.occurrence);
    for (Fault fault : kAllFaults) {
        SCOPED_TRACE(FaultName(fault));
        RoadRun run;
        ASSERT_TRUE(run.Prepare(s));
        run.t.Fake().FailFrame(run.first + index, fault);
        run.Go(s);
        EXPECT_LE(run.timeOuts, 1u);
        const int32_t text = IsLinkFault(fault) ? RoadFaultLinkText(fault) : f.refusedText;
        std::vector<std::string> expected;
        if (f.afterSuccess) expected.push_back(Text(kWriteSucceededText));
        if (text != 0)
            expected.push_back(Text(text));
        else if (f.road == Road::Write)
            expected.push_back(Text(kWriteSucceededText));
        EXPECT_EQ(run.t.Shown(), expected) << Joined(run.t.Shown());
        EXPECT_EQ(run.result, text == 0 || f.afterSuccess ? 1 : 0);
        // Nothing is sent after the failed frame, but for a refused optional
        // read.
        if (text != 0) {
            EXPECT_EQ(run.Names().size(), index + 1) << Joined(run.Names());
        }
        if (f.road == Road::Read && text != 0) {
            EXPECT_FALSE(run.t.host.Called("ShowReadProject"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, RoadOwnFrameTest,
    ::testing::Values(OwnFrame{Road::Write, "model", 0, 62731}, OwnFrame{Road::Write, "PW", 0, 63024},
                      OwnFrame{Road::Write, "version", 0, 0}, OwnFrame{Road::Write, "firmware", 0, 0},
                      OwnFrame{Road::Write, "status", 0, 61517}, OwnFrame{Road::Write, "ST", 0, 61520},
                      OwnFrame{Road::Write, "PS", 0, 62729}, OwnFrame{Road::Write, "RU", 0, 61522, true},
                      OwnFrame{Road::Read, "model", 0, 62731}, OwnFrame{Road::Read, "version", 0, 61489},
                      OwnFrame{Road::Read, "model", 1, 62731}));

TEST(RoadLostLinkTest, LinkLostInOneCommandFailsTheNextAtOnce) {
    const RoadFaultScenario s{"", Road::Write, kFamily0Code, false};
    RoadRun run;
    ASSERT_TRUE(run.Prepare(s));
    run.t.Fake().FailFrame(run.first + 4, Fault::Vanish); // the status request
    run.Go(s);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.t.Shown(), std::vector<std::string>{Text(61489)});
    ASSERT_TRUE(run.t.rig.Link().IsLost());

    const size_t frames = run.t.Fake().Frames().size();
    run.t.ui.shown.clear();
    // "At once": within the link's reply time-out, however slow the
    // machine; a wait for any reply would last all of it.
    run.t.rig.Link().SetupReadTimer(0, kWaitGuardMs);
    const auto start = Clock::now();
    auto doc = run.t.NewProject();
    EXPECT_EQ(run.t.Read(run.t.ReadRequest(doc.get())).result, 0);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(kWaitGuardMs));
    EXPECT_EQ(run.t.Shown(), std::vector<std::string>{Text(61489)});
    EXPECT_EQ(run.t.Fake().Frames().size(), frames);
    EXPECT_TRUE(run.t.rig.Link().IsLost());
}

// ---- Every frame of the whole road ----------------------------------------

struct SweepCase {
    RoadFaultScenario scenario;
    Fault fault;
};

void PrintTo(const SweepCase& c, std::ostream* out) {
    *out << c.scenario.name << ", " << FaultName(c.fault);
}

class RoadFrameSweepTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(RoadFrameSweepTest, FailureIsReportedOnceAndNeverAsSuccess) {
    const SweepCase c = GetParam();
    const RoadFaultScenario& s = c.scenario;
    const std::vector<std::string> clean = CleanFrames(s);
    ASSERT_FALSE(clean.empty());
    const size_t restart = s.road == Road::Write ? IndexOf(clean, "RU", 0) : clean.size();
    for (size_t index = 0; index < clean.size(); ++index) {
        SCOPED_TRACE("frame " + std::to_string(index) + " " + clean[index]);
        RoadRun run;
        ASSERT_TRUE(run.Prepare(s));
        run.t.Fake().FailFrame(run.first + index, c.fault);
        run.Go(s);
        EXPECT_LE(run.timeOuts, 1u);
        const std::vector<std::string>& shown = run.t.Shown();
        const bool succeeded = std::count(shown.begin(), shown.end(), Text(kWriteSucceededText)) > 0 ||
                               run.t.host.Called("ShowReadProject");
        EXPECT_EQ(succeeded, run.result == 1 || index >= restart) << Joined(shown);
        if (IsLinkFault(c.fault)) {
            // A failed line fails the command (the restart after success
            // aside), with one message naming the failure.
            EXPECT_EQ(run.result, index >= restart ? 1 : 0);
            ASSERT_FALSE(shown.empty());
            EXPECT_FALSE(shown.back().empty());
            EXPECT_NE(shown.back(), Text(kWriteSucceededText));
            if (index < restart) {
                EXPECT_EQ(shown.size(), 1u) << Joined(shown);
            }
        } else if (run.result == 0) {
            EXPECT_EQ(shown.size(), 1u) << Joined(shown);
        }
    }
}

const RoadFaultScenario kWrite0{"write family 0", Road::Write, kFamily0Code, false};
const RoadFaultScenario kWrite4{"write family 4 ascii", Road::Write, kMV200Code, true};
const RoadFaultScenario kRead0{"read family 0", Road::Read, kFamily0Code, false};
const RoadFaultScenario kRead4{"read family 4 ascii", Road::Read, kMV200Code, true};

std::vector<SweepCase> SweepCases() {
    std::vector<SweepCase> cases;
    for (const RoadFaultScenario& s : {kWrite0, kWrite4, kRead0, kRead4})
        for (Fault fault : kAllFaults)
            cases.push_back({s, fault});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryFrame, RoadFrameSweepTest, ::testing::ValuesIn(SweepCases()));

} // namespace
} // namespace qv::test
