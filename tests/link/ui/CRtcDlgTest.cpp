// The clock dialog against the fake controller: what it shows on opening,
// the refresh that typing stops, the set request it sends, the year check,
// the weekday that follows the date, and a controller that does not answer.
// The dialog's worker runs each exchange at once here.
#include "link/ui/CRtcDlg.h"
#include "platform/DialogData.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/AsciiFrame.h"
#include "support/FakeLinkRig.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <ctime>

namespace qv::test {
namespace {

using Area = FakeController::Area;
using Bytes = std::vector<uint8_t>;

// First of seven registers in a row: second, minute, hour, day, month, year and weekday, each a
// plain number with the year in full.
constexpr uint16_t kClockRegister = 0x6285;

// The dialog with its timer tick at hand.
class TestRtcDlg : public CRtcDlg {
public:
    using CRtcDlg::CRtcDlg;
    // Calls the timer's handler directly, so a test decides when a tick happens and need not wait
    // for one.
    void Tick() { OnTimer(); }
};

class CRtcDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        ASSERT_TRUE(rig.Connect(Transport::Pty));
        // Thursday, 29 February 2024, 13:05:09. The weekday counts from Sunday as 0, so Thursday
        // is 4, and the leap day makes the date checks work on a real edge.
        SetControllerClock({9, 5, 13, 29, 2, 2024, 4});
    }
    void SetControllerClock(const std::vector<uint16_t>& words) {
        rig.Fake().SetWords(Area::Register, kClockRegister, words);
    }
    std::unique_ptr<TestRtcDlg> Open() {
        auto dialog =
            std::make_unique<TestRtcDlg>(std::make_shared<ClockSettingSession>(rig.state),
                                         [this](CRtcDlg::Job job, std::function<void(int32_t)> done) {
                                             // Job and result run inside the call itself, so when
                                             // Open returns the first read is complete and its
                                             // values are in the fields. A click that starts an
                                             // exchange is finished in the same way when it
                                             // returns.
                                             ++exchanges;
                                             done(job());
                                             return true;
                                         });
        // A fixed time in place of the computer's own makes the system time test repeatable.
        dialog->SetNow([] { return std::time_t(1700000000); });
        EXPECT_TRUE(ShowActive(*dialog));
        return dialog;
    }
    static QString Field(QWidget& dialog, int id) { return FindControl<QLineEdit>(dialog, id)->text(); }
    // Replaces a field's text with key presses instead of setText, so the dialog sees what it
    // would see from a user. An empty text leaves the field empty, because Delete has already
    // removed the selection.
    static void Retype(QWidget& dialog, int id, const QString& text) {
        QLineEdit* edit = FindControl<QLineEdit>(dialog, id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, text);
    }
    static int Weekday(QWidget& dialog) {
        return FindControl<QComboBox>(dialog, CRtcDlg::kIdWeekday)->currentIndex();
    }
    static void Click(QWidget& dialog, int id) {
        QTest::mouseClick(FindControl<QPushButton>(dialog, id), Qt::LeftButton);
    }
    // The set-clock requests the controller received.
    std::vector<Bytes> SetFrames() {
        std::vector<Bytes> sets;
        // Only function 0x6C counts. The clock reads from opening and refreshing land in the same
        // record and would spoil the comparison.
        for (const auto& f : rig.Fake().Frames())
            if (f.Function() == 0x6C) sets.push_back(f.bytes);
        return sets;
    }
    size_t FrameCount() { return rig.Fake().Frames().size(); }

    FakeLinkRig rig;
    ScriptedUiServices ui;
    int exchanges = 0;
};

TEST_F(CRtcDlgTest, OpensWithTheControllersClockAndRefreshes) {
    auto dialog = Open();
    EXPECT_EQ(dialog->objectName(), QStringLiteral("173"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("RTC设置"));
    // The words as they are, not BCD.
    EXPECT_EQ(Field(*dialog, CRtcDlg::kIdYear), QStringLiteral("2024"));
    EXPECT_EQ(Field(*dialog, CRtcDlg::kIdMonth), QStringLiteral("2"));
    EXPECT_EQ(Field(*dialog, CRtcDlg::kIdDay), QStringLiteral("29"));
    EXPECT_EQ(Field(*dialog, CRtcDlg::kIdHour), QStringLiteral("13"));
    EXPECT_EQ(Field(*dialog, CRtcDlg::kIdMinute), QStringLiteral("5"));
    EXPECT_EQ(Field(*dialog, CRtcDlg::kIdSecond), QStringLiteral("9"));
    EXPECT_EQ(Weekday(*dialog), 4);
    // The user cannot pick the weekday, since it is worked out from the date.
    EXPECT_FALSE(FindControl<QComboBox>(*dialog, CRtcDlg::kIdWeekday)->isEnabled());
    EXPECT_TRUE(dialog->Refreshing());
    EXPECT_TRUE(ui.shown.empty());

    // A tick reads the clock again.
    SetControllerClock({10, 5, 13, 29, 2, 2024, 4});
    // The controller's second went from 9 to 10 in between, so the field can only show 10 if the
    // tick really read again.
    dialog->Tick();
    EXPECT_EQ(Field(*dialog, CRtcDlg::kIdSecond), QStringLiteral("10"));
    EXPECT_FALSE(SaveScreenshot(*dialog, QStringLiteral("dialog_173_rtc")).isEmpty());
}

TEST_F(CRtcDlgTest, TypingStopsTheRefreshAndSetSendsTheTypedClockInBcd) {
    // The start values differ from the clock typed below in every field, so nothing in the request
    // can be left over from the first read.
    SetControllerClock({0, 0, 0, 1, 1, 2023, 0});
    auto dialog = Open();
    Retype(*dialog, CRtcDlg::kIdHour, QStringLiteral("13"));
    EXPECT_FALSE(dialog->Refreshing());
    const size_t before = FrameCount();
    // A tick that still read here would overwrite the typed hour 13 with the controller's 0, so it
    // must send nothing at all.
    dialog->Tick();
    EXPECT_EQ(FrameCount(), before);
    EXPECT_EQ(Field(*dialog, CRtcDlg::kIdHour), QStringLiteral("13"));

    Retype(*dialog, CRtcDlg::kIdMinute, QStringLiteral("5"));
    Retype(*dialog, CRtcDlg::kIdSecond, QStringLiteral("9"));
    Retype(*dialog, CRtcDlg::kIdYear, QStringLiteral("2024"));
    Retype(*dialog, CRtcDlg::kIdMonth, QStringLiteral("2"));
    Retype(*dialog, CRtcDlg::kIdDay, QStringLiteral("29"));
    // The date is typed as year, month, day. The 29th is therefore judged against February 2024,
    // where it exists and falls on a Thursday.
    EXPECT_EQ(Weekday(*dialog), 4);
    Click(*dialog, CRtcDlg::kIdSet);

    // After four leading bytes come second, minute, hour, day, month, year and weekday. Each
    // decimal digit takes four bits, so hour 13 travels as 0x13 and not 0x0D, and 2024 travels as
    // 0x24 without its century.
    EXPECT_EQ(SetFrames(), (std::vector<Bytes>{WithCrc(
                               {0x01, 0x6C, 0xFF, 0x03, 0x09, 0x05, 0x13, 0x29, 0x02, 0x24, 0x04, 0x00})}));
    EXPECT_TRUE(ui.shown.empty());
    // Once the typed clock has been sent there is nothing left to protect, so the refresh starts
    // again.
    EXPECT_TRUE(dialog->Refreshing());
    // The registers hold plain numbers again, with the full year, although the request carried
    // packed digits.
    EXPECT_EQ(rig.Fake().Words(Area::Register, kClockRegister, 7),
              (std::vector<uint16_t>{9, 5, 13, 29, 2, 2024, 4}));
}

TEST_F(CRtcDlgTest, YearsOutsideTheCenturyAreRefusedWithoutSending) {
    auto dialog = Open();
    // The two years just outside the range. The request has room for two digits of the year only,
    // so 2100 could not be told from 2000.
    for (const char* year : {"2100", "1999"}) {
        ui.shown.clear();
        Retype(*dialog, CRtcDlg::kIdYear, QString::fromLatin1(year));
        Click(*dialog, CRtcDlg::kIdSet);
        EXPECT_EQ(ui.shown, std::vector<std::string>{"年份设置请选择2000至2099!"}) << year;
        EXPECT_TRUE(SetFrames().empty()) << year;
        // The refresh stays off after a refusal, so the typed values remain for the user to
        // correct.
        EXPECT_FALSE(dialog->Refreshing()) << year;
        EXPECT_TRUE(dialog->isVisible());
    }
    // A field out of its range stops at the field's own check.
    ui.shown.clear();
    Retype(*dialog, CRtcDlg::kIdYear, QStringLiteral("2024"));
    Retype(*dialog, CRtcDlg::kIdHour, QStringLiteral("24"));
    Click(*dialog, CRtcDlg::kIdSet);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(SetFrames().empty());
    // The focus goes to the field at fault. 24 is one past the last hour, 23.
    EXPECT_EQ(QApplication::focusWidget(), FindControl<QLineEdit>(*dialog, CRtcDlg::kIdHour));
}

// A day past the month's last is refused naming the month's days, and the
// fields are checked in the order shown: the date before the time.
TEST_F(CRtcDlgTest, ADayPastTheMonthsLastIsRefusedNamingTheDays) {
    struct Case {
        const char* year;
        const char* month;
        const char* day;
        uint32_t lastDay; // 0: the date is taken
    };
    // February has 28 days in 2026 and 2025 but 29 in the leap year 2024, and April has 30. The
    // last two cases are the last day of their month and must be accepted.
    const Case cases[] = {
        {"2026", "2", "30", 28}, {"2025", "2", "29", 28}, {"2026", "4", "31", 30},
        {"2024", "2", "30", 29}, {"2024", "2", "29", 0},  {"2026", "12", "31", 0},
    };
    auto dialog = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.year) + "." + c.month + "." + c.day);
        ui.shown.clear();
        // The same dialog and controller serve all the cases, so requests from an accepted date
        // must not count towards the next one.
        rig.Fake().ClearFrames();
        Retype(*dialog, CRtcDlg::kIdYear, QString::fromLatin1(c.year));
        Retype(*dialog, CRtcDlg::kIdMonth, QString::fromLatin1(c.month));
        Retype(*dialog, CRtcDlg::kIdDay, QString::fromLatin1(c.day));
        // A time field out of range as well: the date is named first.
        Retype(*dialog, CRtcDlg::kIdHour, QString::fromLatin1(c.lastDay ? "24" : "23"));
        Click(*dialog, CRtcDlg::kIdSet);
        // An accepted date is sent exactly once and without a message. Its hour was typed as 23,
        // so nothing else stands in the way.
        if (c.lastDay == 0) {
            EXPECT_TRUE(ui.shown.empty());
            EXPECT_EQ(SetFrames().size(), 1u);
            continue;
        }
        // For 30 February 2026 this is the message for the range 1 to 28. It must be the only one,
        // although hour 24 is wrong too, because checking stops at the first bad field.
        EXPECT_EQ(ui.shown, std::vector<std::string>{IntegerRangeMessage(1, c.lastDay)});
        EXPECT_TRUE(SetFrames().empty());
        EXPECT_EQ(QApplication::focusWidget(), FindControl<QLineEdit>(*dialog, CRtcDlg::kIdDay));
    }
}

// A clock typed and not set is not dropped by Escape unasked: Yes sets it
// as the Set button does, and the dialog then closes without asking again.
TEST_F(CRtcDlgTest, EscapeAsksBeforeDroppingATypedClock) {
    SetControllerClock({0, 0, 0, 1, 1, 2023, 0});
    auto dialog = Open();
    Retype(*dialog, CRtcDlg::kIdHour, QStringLiteral("13"));
    // The answer is lined up before the key press, because the question is asked and answered
    // while Escape is being handled.
    ui.answers = {MsgBox::IdYes};
    QTest::keyClick(FindControl<QLineEdit>(*dialog, CRtcDlg::kIdHour), Qt::Key_Escape);
    EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()});
    ASSERT_EQ(SetFrames().size(), 1u);
    // Word 2 is the hour, so the typed 13 has reached the controller.
    EXPECT_EQ(rig.Fake().Words(Area::Register, kClockRegister, 7)[2], 13);
    ui.shown.clear();
    // The typed clock has now been sent, so this Escape has nothing to ask about.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CRtcDlgTest, TheWeekdayFollowsTheDateAtOnce) {
    SetControllerClock({0, 0, 12, 1, 1, 2023, 0}); // Sunday 2023-01-01
    auto dialog = Open();
    EXPECT_EQ(Weekday(*dialog), 0);
    Retype(*dialog, CRtcDlg::kIdDay, QStringLiteral("2"));
    // 2 January 2023 is a Monday, one after Sunday's 0. The weekday changes as soon as the day is
    // typed, without Set or a read.
    EXPECT_EQ(Weekday(*dialog), 1);
    EXPECT_FALSE(dialog->Refreshing());
    // Half a date while typing: no message, the weekday stays.
    Retype(*dialog, CRtcDlg::kIdMonth, QString());
    // With the month empty there is no date to work from, so Monday's 1 stays until the date is
    // whole again.
    EXPECT_EQ(Weekday(*dialog), 1);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(CRtcDlgTest, TheSystemTimeButtonSendsTheComputersClock) {
    auto dialog = Open();
    // An hour is typed first, to show that the button replaces typed values instead of sending
    // them.
    Retype(*dialog, CRtcDlg::kIdHour, QStringLiteral("3"));
    Click(*dialog, CRtcDlg::kIdSystemTime);
    // The local time depends on the time zone of the machine running the test, so the expected
    // values are converted here too and not written out.
    const ClockTime now = LocalClockTime(std::time_t(1700000000));
    ASSERT_EQ(SetFrames().size(), 1u);
    const Bytes set = SetFrames()[0];
    // The time starts at byte 4, after the four leading bytes: second at 4, hour at 6, year at 9
    // and weekday at 10. The weekday needs no conversion, since 0 to 6 look the same in packed
    // digits.
    EXPECT_EQ(set[4], ToBcd(now.second));
    EXPECT_EQ(set[6], ToBcd(now.hour));
    EXPECT_EQ(set[9], ToBcd(now.year - 2000));
    EXPECT_EQ(set[10], now.weekday);
    EXPECT_EQ(Field(*dialog, CRtcDlg::kIdHour), QString::number(now.hour));
    EXPECT_TRUE(dialog->Refreshing());
}

TEST_F(CRtcDlgTest, AControllerThatDoesNotAnswerGivesOneMessageAndNoRefresh) {
    // The fault is set before the dialog opens, because the first read happens while it opens.
    rig.Fake().FailFunction(0x03, 0, FakeController::Fault::NoReply);
    auto dialog = Open();
    EXPECT_EQ(ui.shown, std::vector<std::string>{"超时!"});
    // With the refresh still running, each tick would run into the same silence and bring up
    // another message.
    EXPECT_FALSE(dialog->Refreshing());
    const size_t before = FrameCount();
    dialog->Tick();
    EXPECT_EQ(FrameCount(), before);
    EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(CRtcDlgTest, AResultAfterTheDialogClosedIsDropped) {
    // Both live outside the block below, so they can still be called when the dialog no longer
    // exists.
    std::function<void(int32_t)> late;
    CRtcDlg::Job pending;
    {
        // The session is handed over as a shared pointer, so a job that holds it can still run
        // after the dialog has gone. This worker only keeps the job and its result function, which
        // leaves the exchange open.
        CRtcDlg dialog(std::make_shared<ClockSettingSession>(rig.state),
                       [&](CRtcDlg::Job job, std::function<void(int32_t)> done) {
                           pending = std::move(job);
                           late = std::move(done);
                           return true;
                       });
        dialog.show();
        QApplication::processEvents();
        // Without an exchange under way both functions would be empty and the late call below
        // would prove nothing.
        ASSERT_TRUE(dialog.Exchanging());
    }
    // The worker ends after the dialog went: nothing is touched.
    late(pending());
    EXPECT_TRUE(ui.shown.empty());
}

} // namespace
} // namespace qv::test
