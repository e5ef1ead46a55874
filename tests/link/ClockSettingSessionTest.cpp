/*
 * Drives a ClockSettingSession against a fake controller and checks both the fields it shows and
 * the frames it sends. Two states steer the session: refreshing, in which Refresh reads the
 * controller's clock into the fields, and editing, which marks typed values. A successful Open or
 * Set starts the refresh; an edit, a refused value or a failed read stops it, and Refresh then
 * returns 0 without sending. SetToComputerTime resumes the refresh even when the controller does
 * not answer. Faults are placed by counting requests of one function from zero, so the order of
 * calls within a test matters.
 */
#include "link/ClockSettingSession.h"

#include "link/ControllerClock.h"
#include "link/LinkResultMessages.h"
#include "support/FakeLinkRig.h"
#include "support/WaitGuard.h"

#include <gtest/gtest.h>

#include <thread>

namespace qv {
namespace {

using test::FakeController;
using Area = FakeController::Area;

// First of seven consecutive words: second, minute, hour, day, month, year, weekday. They hold
// plain binary numbers, unlike the set frame, which carries BCD digits.
constexpr uint16_t kClockRegister = 0x6285;
// This date is a Thursday, weekday 4. The 0 given here does not match it, so a 4 in the results
// shows that the session works out the weekday from the date.
const ClockTime kLeapDay{
    .second = 9, .minute = 5, .hour = 13, .day = 29, .month = 2, .year = 2024, .weekday = 0};

class ClockSettingSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.Connect(test::Transport::Pty));
        SetControllerClock({12, 34, 10, 17, 11, 2024, 0});
    }

    void SetControllerClock(const std::vector<uint16_t>& words) {
        rig.Fake().SetWords(Area::Register, kClockRegister, words);
    }

    // Clock frames the controller received: reads of 0x6285 and sets.
    size_t ClockFrames() const {
        // Frames that do not concern the clock are left out, so an equal count before and after a
        // call means no clock traffic, whatever else was sent.
        size_t n = 0;
        for (const auto& f : rig.fake->Frames())
            if ((f.Function() == 0x03 && f.Address() == kClockRegister) ||
                (f.Function() == 0x6C && f.bytes[2] == 0xFF && f.bytes[3] == 0x03))
                ++n;
        return n;
    }

    // Members are built in this order, so rig.state exists before session takes it. SetUp connects
    // only afterwards, which means the session has to notice a connection made after its
    // construction.
    test::FakeLinkRig rig;
    ClockSettingSession session{rig.state};
};

TEST_F(ClockSettingSessionTest, OpenShowsTheControllerClockAndStartsTheRefresh) {
    EXPECT_EQ(session.Open(), 0);
    EXPECT_EQ(
        session.Fields(),
        (ClockTime{
            .second = 12, .minute = 34, .hour = 10, .day = 17, .month = 11, .year = 2024, .weekday = 0}));
    EXPECT_TRUE(session.Refreshing());

    SetControllerClock({13, 34, 10, 17, 11, 2024, 0});
    EXPECT_EQ(session.Refresh(), 0);
    EXPECT_EQ(session.Fields().second, 13u);
}

TEST_F(ClockSettingSessionTest, SetSendsTheLeapDayWithItsWeekdayAndResumesTheRefresh) {
    ASSERT_EQ(session.Open(), 0);
    session.TimeEdited();
    EXPECT_EQ(session.Set(kLeapDay), 0);

    const auto frames = rig.fake->Frames();
    const auto& set = frames.back().bytes;
    // Seconds to weekday travel as BCD: hour 13 is 0x13, day 29 is 0x29, and 2024 keeps only its
    // last two digits as 0x24. The weekday byte is the derived 4, not the 0 passed in. Bytes after
    // the twelfth are not compared.
    EXPECT_EQ(std::vector<uint8_t>(set.begin(), set.begin() + 12),
              (std::vector<uint8_t>{0x01, 0x6C, 0xFF, 0x03, 0x09, 0x05, 0x13, 0x29, 0x02, 0x24, 0x04, 0x00}));
    EXPECT_EQ(session.Fields().weekday, 4);
    EXPECT_FALSE(session.Editing());
    EXPECT_TRUE(session.Refreshing());

    // The controller now runs on the new time.
    EXPECT_EQ(session.Refresh(), 0);
    ClockTime expected = kLeapDay;
    expected.weekday = 4;
    EXPECT_EQ(session.Fields(), expected);
}

TEST_F(ClockSettingSessionTest, YearOutsideTheCenturyIsRefusedWithoutSending) {
    ASSERT_EQ(session.Open(), 0);
    // 1999 and 2100 lie just outside the accepted century, and 0 is the value of an empty year.
    for (uint32_t year : {1999u, 2100u, 0u}) {
        ClockTime entered = kLeapDay;
        entered.year = year;
        const size_t before = ClockFrames();
        EXPECT_EQ(session.Set(entered), kMsgClockYearRange) << year;
        EXPECT_EQ(ClockFrames(), before) << year;
        EXPECT_FALSE(session.Refreshing()) << year;
        EXPECT_EQ(session.Fields().year, year) << "the fields stay as typed";
        // The entered year is checked on this path too, before anything is sent.
        EXPECT_EQ(session.SetToComputerTime(entered), kMsgClockYearRange) << year;
        EXPECT_EQ(ClockFrames(), before) << year;
    }
}

TEST_F(ClockSettingSessionTest, FieldsOutOfRangeAreNeverSent) {
    ASSERT_EQ(session.Open(), 0);
    const size_t before = ClockFrames();
    // The year is valid in both cases, so the refusal comes from the other fields and has its own
    // result code. Hour 24 is one past the top, month 0 one below the bottom.
    ClockTime entered = kLeapDay;
    entered.hour = 24;
    EXPECT_EQ(session.Set(entered), kClockFieldsOutOfRange);
    entered = kLeapDay;
    entered.month = 0;
    EXPECT_EQ(session.Set(entered), kClockFieldsOutOfRange);
    EXPECT_EQ(ClockFrames(), before);
    EXPECT_FALSE(session.Refreshing());
}

TEST_F(ClockSettingSessionTest, TypingStopsTheRefreshAndKeepsTheTypedValues) {
    ASSERT_EQ(session.Open(), 0);
    session.TimeEdited();
    EXPECT_TRUE(session.Editing());
    EXPECT_FALSE(session.Refreshing());
    const size_t before = ClockFrames();
    // The fake now holds 2030. If Refresh still read while the user types, that year would replace
    // the typed fields; it has to return 0 and leave the line quiet instead.
    SetControllerClock({0, 0, 0, 1, 1, 2030, 2});
    EXPECT_EQ(session.Refresh(), 0);
    EXPECT_EQ(ClockFrames(), before);
    EXPECT_EQ(session.Fields().year, 2024u);
}

TEST_F(ClockSettingSessionTest, DateEditMovesTheWeekdayAtOnce) {
    ClockTime sunday{.second = 0, .minute = 0, .hour = 8, .day = 1, .month = 9, .year = 2024, .weekday = 0};
    session.DateEdited(sunday);
    EXPECT_EQ(session.Fields().weekday, 0);
    // The argument still says weekday 0 for Monday 2 September 2024. The expected 1 can only come
    // from the date.
    sunday.day = 2;
    session.DateEdited(sunday);
    EXPECT_EQ(session.Fields().weekday, 1);
    EXPECT_TRUE(session.Editing());
    EXPECT_FALSE(session.Refreshing());
}

TEST_F(ClockSettingSessionTest, ReadCrossingAnEditLeavesTheTypedFields) {
    ASSERT_EQ(session.Open(), 0);
    // The read's reply waits until the edit is made; the reply time-out
    // only guards that wait.
    rig.Link().SetupReadTimer(0, test::kWaitGuardMs);
    rig.Fake().HoldReplies(0x03);
    SetControllerClock({0, 0, 0, 1, 1, 2030, 2});
    std::thread worker([&] { EXPECT_EQ(session.Refresh(), 0); });
    // The edit must come after the request is out. Made earlier, it would stop the refresh before
    // anything was sent, and the crossing would not be tested.
    EXPECT_TRUE(rig.Fake().WaitForHeldReply(test::kWaitGuardMs));
    session.TimeEdited();
    // Released before the join, since the worker is blocked in its read until the reply arrives.
    // The 2030 in that reply is dropped, yet Refresh still returns 0.
    rig.Fake().ReleaseReplies();
    worker.join();
    EXPECT_EQ(session.Fields().year, 2024u);
}

TEST_F(ClockSettingSessionTest, SilentControllerGivesOneTimeoutAndNoRefresh) {
    rig.Fake().FailFunction(0x03, 0, FakeController::Fault::NoReply);
    EXPECT_EQ(session.Open(), kMsgTimeout);
    EXPECT_FALSE(session.Refreshing());
    // The failed Open has left the refresh off, so a later tick neither sends nor reports the
    // time-out again.
    const size_t before = ClockFrames();
    EXPECT_EQ(session.Refresh(), 0);
    EXPECT_EQ(ClockFrames(), before);
}

TEST_F(ClockSettingSessionTest, FailedReadsStopTheRefreshWithTheirMessage) {
    struct Case {
        FakeController::Fault fault;
        int32_t message;
    };
    const Case cases[] = {
        {FakeController::Fault::BadCrc, kMsgTransferCrc},
        {FakeController::Fault::WrongFunction, kMsgClockReadFailed},
        {FakeController::Fault::NoReply, kMsgTimeout},
    };
    size_t occurrence = 1; // the first read is the Open below
    ASSERT_EQ(session.Open(), 0);
    // Each pass makes one clock read, so the faults fall on reads 1, 2 and 3. A read issued by Set
    // would shift this numbering.
    for (const Case& c : cases) {
        ASSERT_EQ(session.Set(kLeapDay), 0); // a successful set restarts the refresh
        rig.Fake().FailFunction(0x03, occurrence++, c.fault);
        EXPECT_EQ(session.Refresh(), c.message) << int(c.fault);
        EXPECT_FALSE(session.Refreshing()) << int(c.fault);
    }
}

TEST_F(ClockSettingSessionTest, FailedSetsLeaveTheRefreshStopped) {
    struct Case {
        FakeController::Fault fault;
        int32_t message;
    };
    const Case cases[] = {
        {FakeController::Fault::BadCrc, kMsgTransferCrc},
        {FakeController::Fault::WrongFunction, kMsgClockSetFailed},
        {FakeController::Fault::NoReply, kMsgTimeout},
    };
    size_t occurrence = 0;
    for (const Case& c : cases) {
        // Open restarts the refresh that the previous failed set left stopped, so the check after
        // Set tests this pass. Editing stays on after the failure, unlike after a successful set.
        ASSERT_EQ(session.Open(), 0);
        session.TimeEdited();
        rig.Fake().FailFunction(0x6C, occurrence++, c.fault);
        EXPECT_EQ(session.Set(kLeapDay), c.message) << int(c.fault);
        EXPECT_FALSE(session.Refreshing()) << int(c.fault);
        EXPECT_TRUE(session.Editing()) << int(c.fault);
    }
}

TEST_F(ClockSettingSessionTest, ComputerTimeIsSentAndTheRefreshResumesWhateverTheReply) {
    const ClockTime now = LocalClockTime(std::time(nullptr));
    EXPECT_EQ(now.weekday, DayOfWeek(now.year, now.month, now.day));
    session.TimeEdited();
    EXPECT_EQ(session.SetToComputerTime(kLeapDay), 0);
    EXPECT_EQ(rig.Fake().Word(Area::Register, kClockRegister + 5), 2024);
    EXPECT_FALSE(session.Editing());
    EXPECT_TRUE(session.Refreshing());

    session.TimeEdited();
    // Occurrence 1 is the second set frame; the successful call above used occurrence 0. Here a
    // time-out still ends the editing and resumes the refresh, where Set would leave both as they
    // were.
    rig.Fake().FailFunction(0x6C, 1, FakeController::Fault::NoReply);
    EXPECT_EQ(session.SetToComputerTime(kLeapDay), kMsgTimeout);
    EXPECT_FALSE(session.Editing());
    EXPECT_TRUE(session.Refreshing());
}

TEST(ClockSettingSessionAsciiTest, SetAndReadBackOverTheAsciiForm) {
    test::FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(test::Transport::Pty, true));
    ClockSettingSession session(rig.state);
    // Set is called without Open; its success alone starts the refresh that the next call relies
    // on.
    ASSERT_EQ(session.Set(kLeapDay), 0);
    ASSERT_EQ(session.Refresh(), 0);
    ClockTime expected = kLeapDay;
    expected.weekday = 4;
    EXPECT_EQ(session.Fields(), expected);
}

TEST(ClockSettingSessionOfflineTest, NothingIsSentWithoutAController) {
    OnlineState offline;
    ClockSettingSession session(offline);
    EXPECT_EQ(session.Open(), kMsgNotConnected);
    EXPECT_FALSE(session.Refreshing());
    EXPECT_EQ(session.Fields(), ClockTime{});
}

} // namespace
} // namespace qv
