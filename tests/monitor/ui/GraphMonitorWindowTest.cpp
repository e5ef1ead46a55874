// The graph monitor window (234) with real clicks and keys: sampling the
// fake controller on the link worker, one read at a time, a failed read
// keeping its trace, the simulator's values, the channel menu and the
// channel dialog from the window, and its pictures in every language.
#include "GraphMonitorFixture.h"

#include "controls/ui/CPaintListCtrl.h"
#include "document/MessageText.h"
#include "monitor/GraphChannelEdits.h"
#include "monitor/MonitorModbusExchange.h"
#include "monitor/ui/CBitChannelPage.h"
#include "monitor/ui/CGraphChannelDlg.h"
#include "monitor/ui/CScopeCtrl.h"
#include "monitor/ui/CSetValueDlg.h"
#include "monitor/ui/CWordChannelPage.h"
#include "platform/ByteString.h"
#include "platform/DialogData.h"
#include "platform/UiThreadCall.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserInput.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/RectCentre.h"
#include "support/ui/Screenshot.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <cmath>

namespace qv::test {
namespace {

using Area = FakeController::Area;

// Takes the colour from the channel's place in the list, as the window does for channels added by
// hand. The maximum comes before the minimum, and the format, left out for most channels, is
// integer.
GraphChannel Channel(size_t position, const char* device, int32_t bits, float maximum, float minimum,
                     int32_t format = GraphFormat::Integer) {
    return MakeGraphChannel(GraphChannelColour(position), device, bits, format, maximum, minimum,
                            kScopeValuePerDivDefault);
}

// Refers to the window's own samples and is valid only as long as the window. The waits below call
// it again on each pass and so see samples as they arrive.
const ScopeSamples& SamplesOf(CGraphMonitorDlg& dialog) {
    return dialog.Chart()->Chart().Samples();
}

QPushButton* Button(CGraphMonitorDlg& dialog, int id) {
    return FindControl<QPushButton>(dialog, id);
}

// The middle of the row's device cell, in coordinates of the list's viewport; that is why the
// clicks go to the viewport and not to the list.
QPoint RowPoint(CPaintListCtrl* list, int32_t row) {
    return Centre(list->Geometry().SubItemRect(row, 3));
}

TEST_F(GraphMonitorWindow, SamplesTheControllerOneReadAtATime) {
    FakeController& fake = host.rig.Fake();
    // 17208 is the register address of D0; D100 is accordingly 17308.
    fake.SetWord(Area::Register, 17208, 300); // D0
    fake.SetWord(Area::Coil, 7, 1);           // X7
    GraphMonitorSettings settings;
    settings.channels = {Channel(0, "D0", 16, 400.0f, 0.0f), Channel(1, "X7", 1, 1.0f, 0.0f)};
    CGraphMonitorDlg& window = Open(settings);
    QTest::mouseClick(Button(window, CGraphMonitorDlg::kIdStart), Qt::LeftButton);
    ASSERT_TRUE(window.Running());
    EXPECT_FALSE(Button(window, CGraphMonitorDlg::kIdStart)->isEnabled());
    EXPECT_FALSE(Button(window, CGraphMonitorDlg::kIdSettings)->isEnabled());
    EXPECT_TRUE(Button(window, CGraphMonitorDlg::kIdStop)->isEnabled());

    // One sample: both channels in one refresh of two frames (a coil read
    // and a register read).
    fake.ClearFrames();
    // The sampling timer runs on the manual clock, so nothing is read until the clock is moved.
    // The reply then comes from the worker through the event loop, which is why the sample has to
    // be waited for.
    clock.Advance(100);
    ASSERT_TRUE(WaitFor([&] { return SamplesOf(window).Size() == 1; }));
    EXPECT_EQ(fake.Frames().size(), 2u);
    EXPECT_DOUBLE_EQ(SamplesOf(window).NewestTime(), 0.1);
    // A trace is kept in chart units: the middle of the range is 0, the maximum 200 and the
    // minimum -200. For 0 to 400 the value 300 lies halfway from the middle to the top, which
    // gives 100. X7 is on, the top of its range, and gives 200.
    EXPECT_DOUBLE_EQ(SamplesOf(window).NewestValue(0), 100.0);
    EXPECT_DOUBLE_EQ(SamplesOf(window).NewestValue(1), 200.0);

    // A held reply: the ticks meanwhile send nothing, the window goes on
    // taking clicks, and the sample carries the time its reply came.
    fake.HoldReplies();
    clock.Advance(100);
    // Waits until the worker is really stuck in its read. Counting the frames earlier could miss
    // the one being sent.
    ASSERT_TRUE(fake.WaitForHeldReply(10000));
    const size_t sent = fake.Frames().size();
    // Half a second of ticks while the read is still open. Each must be skipped and not queued, or
    // a slow controller would build up a backlog.
    clock.Advance(500);
    QApplication::processEvents();
    EXPECT_EQ(fake.Frames().size(), sent);
    EXPECT_TRUE(window.Sampler().Reading());
    const double perDiv = window.Chart()->Chart().m_dSecondsPerDiv;
    // The click lands on the arrow at the right below the plot, which raises the time scale by
    // 0.1. It works only if the window's thread is not waiting for the reply.
    QTest::mouseClick(window.Chart(), Qt::LeftButton, {},
                      QPoint(window.Chart()->Geometry().rightArrow.Bounds().left + 3,
                             window.Chart()->Geometry().plot.bottom + 10));
    EXPECT_NEAR(window.Chart()->Chart().m_dSecondsPerDiv, perDiv + 0.1, 1e-9);
    // Changed while the reply is held, so that the second sample differs from the first: 350 in 0
    // to 400 gives 150.
    fake.SetWord(Area::Register, 17208, 350);
    fake.ReleaseReplies();
    ASSERT_TRUE(WaitFor([&] { return SamplesOf(window).Size() == 2; }));
    // 100 + 100 + 500 ms on the clock: the sample is stamped at 0.7 s, when the reply came, and
    // not at 0.2 s, when it was asked for.
    EXPECT_DOUBLE_EQ(SamplesOf(window).NewestTime(), 0.7);
    EXPECT_DOUBLE_EQ(SamplesOf(window).NewestValue(0), 150.0);

    // A failed register read: D0 keeps its sample, X7 goes on, the message
    // window gets the failure.
    fake.SetWord(Area::Register, 17208, 0);
    // Both devices go to 0, which would draw each trace at -200. D0 still showing 150 below
    // therefore proves that its old sample was kept, while X7 at -200 proves that it was read
    // anew.
    fake.SetWord(Area::Coil, 7, 0);
    fake.FailFunction(0x03, 2, FakeController::Fault::Exception);
    clock.Advance(100);
    ASSERT_TRUE(WaitFor([&] { return SamplesOf(window).Size() == 3; }));
    EXPECT_DOUBLE_EQ(SamplesOf(window).NewestValue(0), 150.0);
    EXPECT_DOUBLE_EQ(SamplesOf(window).NewestValue(1), -200.0);
    // One entry for the whole sample, even though the fault was set up for two requests.
    ASSERT_EQ(host.failures.size(), 1u);

    QTest::mouseClick(Button(window, CGraphMonitorDlg::kIdStop), Qt::LeftButton);
    EXPECT_FALSE(window.Running());
    EXPECT_TRUE(Button(window, CGraphMonitorDlg::kIdSettings)->isEnabled());
    // A second of clock time after the stop: the timer must be off, or the count of samples would
    // grow.
    clock.Advance(1000);
    QApplication::processEvents();
    EXPECT_EQ(SamplesOf(window).Size(), 3u);
}

// Without a connection nothing is read; while simulating the values come
// from the display image, a 16-bit register signed.
TEST_F(GraphMonitorWindow, SimulatedValuesAndNoConnection) {
    GraphMonitorSettings settings;
    settings.channels = {Channel(0, "D10", 16, 400.0f, 0.0f),
                         Channel(1, "D20", 32, 1.0f, -1.0f, GraphFormat::Float)};
    CGraphMonitorDlg& window = Open(settings);
    // The fixture has connected the controller; this takes the connection away before sampling
    // starts, and with no simulator either the ticks have nothing to read.
    host.rig.state.connected = false;
    window.OnStart();
    clock.Advance(300);
    QApplication::processEvents();
    EXPECT_TRUE(SamplesOf(window).Empty());

    // Switched on while the window is already sampling: the source of the values is chosen at each
    // tick and not once at the start.
    host.simulating = true;
    host.display = std::make_shared<SimDisplayImage>();
    host.display->ranges = SimDeviceRanges::ForFamily(0, DeviceRanges{});
    host.display->image.d[10] = 0xFFFF;
    // A 32-bit value lies in two registers, the low word first. 0.5 is 0x3F000000, so D20 gets 0
    // and D21 gets 0x3F00.
    const uint32_t half = std::bit_cast<uint32_t>(0.5f);
    host.display->image.d[20] = uint16_t(half);
    host.display->image.d[21] = uint16_t(half >> 16);
    clock.Advance(100);
    // No waiting here: simulated values are taken within the tick itself, without the link worker.
    ASSERT_EQ(SamplesOf(window).Size(), 1u);
    // 0xFFFF is -1 as a signed register. In 0 to 400 that is 201 below the middle, so the result
    // also shows that a value outside the range is not cut off at -200.
    EXPECT_DOUBLE_EQ(SamplesOf(window).NewestValue(0), -201.0);
    // In the range -1 to 1 the value 0.5 is halfway from the middle to the top.
    EXPECT_DOUBLE_EQ(SamplesOf(window).NewestValue(1), 100.0);
}

// The channel menu of a right click on the list or the chart: add through
// the channel dialog, delete the last whatever row is selected, and the
// entries greyed with eight channels, with none, and while sampling.
TEST_F(GraphMonitorWindow, ChannelMenuAddsAndDeletes) {
    CGraphMonitorDlg& window = Open({});
    CPaintListCtrl* list = window.List();
    auto rightClickList = [&] { QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(40, 60)); };
    // Opens the menu with the given click and returns whether add and delete can be chosen, in
    // that order. The popup handler is set up before the click because the click returns only once
    // the menu has closed; the handler writes into a local variable, so it has to be done by then.
    auto menuStates = [&](auto click) {
        std::pair<bool, bool> states;
        WhenPopup([&](QMenu* menu) {
            states = {MenuEntry(menu, CGraphMonitorDlg::kAddChannelCommand)->isEnabled(),
                      MenuEntry(menu, CGraphMonitorDlg::kDeleteChannelCommand)->isEnabled()};
            menu->close();
        });
        click();
        return states;
    };
    EXPECT_EQ(menuStates(rightClickList), std::make_pair(true, false));

    for (int i = 0; i < 5; ++i) {
        // Both handlers are armed before the right click: the menu opens first, choosing its entry
        // opens the dialog, and the click returns after both are closed.
        WhenPopup([](QMenu* menu) { ChooseEntry(menu, CGraphMonitorDlg::kAddChannelCommand); });
        WhenModal<CGraphChannelDlg>([i](CGraphChannelDlg* channel) {
            EXPECT_EQ(channel->windowTitle(), ResourceText(CGraphChannelDlg::kAddTitle));
            auto* device = FindControl<QLineEdit>(*channel->WordPage(), CWordChannelPage::kIdDevice);
            EXPECT_TRUE(device->isVisible());
            // Each new channel starts from D0 and not from the device added last.
            EXPECT_EQ(device->text(), QStringLiteral("D0"));
            Retype(device, QStringLiteral("d%1").arg(i));
            QTest::keyClick(device, Qt::Key_Return);
        });
        rightClickList();
        ASSERT_EQ(window.m_settings.channels.size(), size_t(i + 1));
    }
    // The texts of the first row: its number, the device in capitals although "d0" was typed, the
    // bits, the format's name in the current language, then maximum and minimum with six decimals.
    // The two empty columns have no text.
    const std::vector<std::string> row = {
        "", "1", "", "D0", "16", ToCodePage(ResourceText(62831)), "400.000000", "0.000000"};
    for (int32_t column = 0; column < 8; ++column)
        EXPECT_EQ(list->GetItemText(0, column), row[size_t(column)]) << column;
    EXPECT_EQ(list->RowColours()[4], GraphChannelColour(4));
    EXPECT_EQ(window.Chart()->Chart().TraceCount(), 5);

    // The third row selected, the fifth channel goes.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(list, 2));
    WhenPopup([](QMenu* menu) { ChooseEntry(menu, CGraphMonitorDlg::kDeleteChannelCommand); });
    rightClickList();
    ASSERT_EQ(window.m_settings.channels.size(), 4u);
    // The devices were D0 to D4, so D4 was deleted and not D2, the row that was selected.
    EXPECT_EQ(window.m_settings.channels.back().device, "D3");
    EXPECT_EQ(list->Content().ItemCount(), 4);
    EXPECT_EQ(window.Chart()->Chart().TraceCount(), 4);

    // Fills up to the limit of eight directly in the settings, without eight more rounds through
    // the dialog.
    while (window.m_settings.channels.size() < 8)
        AddGraphChannel(window.m_settings, {}, 100.0);
    // With eight channels only deleting is left; with none, above, only adding was.
    EXPECT_EQ(menuStates(rightClickList), std::make_pair(false, true));
    window.OnStart();
    const auto rightClickChart = [&] {
        QTest::mouseClick(window.Chart(), Qt::RightButton, {}, QPoint(200, 100));
    };
    // While sampling, neither entry can be chosen: the set of channels must not change under a
    // running read.
    EXPECT_EQ(menuStates(rightClickChart), std::make_pair(false, false));
}

// A double click changes the channel of its row; while its dialog is up no
// sample is read.
TEST_F(GraphMonitorWindow, DoubleClickChangesAChannelAndHoldsTheSamples) {
    GraphMonitorSettings settings;
    settings.channels = {Channel(0, "D0", 16, 400.0f, 0.0f), Channel(1, "X7", 1, 1.0f, 0.0f)};
    CGraphMonitorDlg& window = Open(settings);
    window.OnStart();
    clock.Advance(100);
    // Waits for the worker to finish as well as for the sample. A read still under way could
    // otherwise send a frame after the count is taken in the dialog.
    ASSERT_TRUE(WaitFor([&] { return SamplesOf(window).Size() == 1 && !host.runner.Running(); }));
    WhenModal<CGraphChannelDlg>([&](CGraphChannelDlg* channel) {
        EXPECT_EQ(channel->windowTitle(), ResourceText(CGraphChannelDlg::kModifyTitle));
        // The sampler is paused and not stopped, so it can go on by itself after the dialog.
        EXPECT_TRUE(window.Sampler().Paused());
        const size_t sent = host.rig.Fake().Frames().size();
        // Long enough for several ticks at the rate used above; none of them may send a frame
        // while the channel is being edited.
        clock.Advance(500);
        QApplication::processEvents();
        EXPECT_EQ(host.rig.Fake().Frames().size(), sent);
        // The bit page shows the channel's own range.
        CBitChannelPage* page = channel->BitPage();
        EXPECT_TRUE(page->isVisible());
        EXPECT_TRUE(FindControl<QRadioButton>(*channel, CGraphChannelDlg::kIdBitKind)->isChecked());
        EXPECT_EQ(FindControl<QLineEdit>(*page, CBitChannelPage::kIdDevice)->text(), QStringLiteral("X7"));
        EXPECT_EQ(FindControl<QLineEdit>(*page, CBitChannelPage::kIdMaximum)->text(), QStringLiteral("1"));
        Retype(FindControl<QLineEdit>(*page, CBitChannelPage::kIdDevice), QStringLiteral("m100"));
        Retype(FindControl<QLineEdit>(*page, CBitChannelPage::kIdMaximum), QStringLiteral("2"));
        QTest::mouseClick(FindControl<QPushButton>(*channel, kIdOk), Qt::LeftButton);
    });
    // Set up after the handler because the double click does not return until the dialog has
    // closed. Row 1 is the second channel, X7.
    QTest::mouseDClick(window.List()->viewport(), Qt::LeftButton, {}, RowPoint(window.List(), 1));
    EXPECT_FALSE(window.Sampler().Paused());
    EXPECT_EQ(window.m_settings.channels[1].device, "M100");
    EXPECT_EQ(window.m_settings.channels[1].maximum, 2.0f);
    EXPECT_EQ(window.List()->GetItemText(1, 3), "M100");
    EXPECT_EQ(window.List()->GetItemText(1, 6), "2.000000");
    // Only what the dialog offers is replaced; the channel keeps the colour of its place in the
    // list.
    EXPECT_EQ(window.m_settings.channels[1].colour, GraphChannelColour(1));
    clock.Advance(100);
    // Exactly one sample more: the 500 ms spent in the dialog have left none behind.
    EXPECT_TRUE(WaitFor([&] { return SamplesOf(window).Size() == 2; }));
}

// A channel added is not dropped by Escape or the window's close unasked:
// Yes keeps it (as OK), No drops it, Cancel keeps the window open. The
// channel dialog's close asks the same for a device typed; Escape in its
// page does nothing.
TEST_F(GraphMonitorWindow, ClosingAsksBeforeDroppingWhatWasAdded) {
    // Goes through the fixture's dialog and not through a reference, because each Open puts a new
    // window in its place.
    const auto rightClickList = [this] {
        QTest::mouseClick(dialog->List()->viewport(), Qt::RightButton, {}, QPoint(40, 60));
    };
    // Adds a channel for d9 up to the point where the device is typed, then lets the caller decide
    // how the dialog is left. It returns after the dialog has closed, so the settings can be
    // checked straight away.
    const auto addChannel = [&](const std::function<void(CGraphChannelDlg*, QLineEdit*)>& leave) {
        WhenPopup([](QMenu* menu) { ChooseEntry(menu, CGraphMonitorDlg::kAddChannelCommand); });
        WhenModal<CGraphChannelDlg>([leave](CGraphChannelDlg* channel) {
            auto* device = FindControl<QLineEdit>(*channel->WordPage(), CWordChannelPage::kIdDevice);
            Retype(device, QStringLiteral("d9"));
            leave(channel, device);
        });
        rightClickList();
    };
    const std::vector<std::string> question{SaveChangesQuestion()};

    CGraphMonitorDlg& window = Open({});
    addChannel([&](CGraphChannelDlg* channel, QLineEdit* device) {
        QTest::keyClick(device, Qt::Key_Escape);
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_TRUE(channel->isVisible());
        // Two answers for the two closes that follow: Cancel keeps the dialog open, and No then
        // lets it go and drops the channel.
        ui.answers = {MsgBox::IdCancel, MsgBox::IdNo};
        channel->close();
        EXPECT_EQ(ui.shown, question);
        EXPECT_TRUE(channel->isVisible());
        channel->close();
        EXPECT_FALSE(channel->isVisible());
    });
    EXPECT_TRUE(window.m_settings.channels.empty());
    ui.shown.clear();
    addChannel([&](CGraphChannelDlg* channel, QLineEdit*) {
        // Yes takes the typed channel as OK would, including the change to capitals.
        ui.answers = {MsgBox::IdYes};
        channel->close();
        EXPECT_EQ(ui.shown, question);
    });
    ASSERT_EQ(window.m_settings.channels.size(), 1u);
    EXPECT_EQ(window.m_settings.channels[0].device, "D9");

    enum class Way { Escape, Close };
    for (Way way : {Way::Escape, Way::Close}) {
        // Both ways of leaving are tried with each answer, each time in a fresh window; the one
        // that Cancel left open is destroyed when the next one takes its place.
        for (int answer : {MsgBox::IdYes, MsgBox::IdNo, MsgBox::IdCancel}) {
            const std::string what = Format("way %d answer %d", int(way), answer);
            CGraphMonitorDlg& added = Open({});
            // Enter in the device field accepts the channel, so the window has an unsaved change
            // before it is closed.
            addChannel([](CGraphChannelDlg*, QLineEdit* device) { QTest::keyClick(device, Qt::Key_Return); });
            ASSERT_EQ(added.m_settings.channels.size(), 1u) << what;
            ui.shown.clear();
            ui.answers = {answer};
            if (way == Way::Escape) QTest::keyClick(&added, Qt::Key_Escape);
            if (way == Way::Close) added.close();
            EXPECT_EQ(ui.shown, question) << what;
            EXPECT_EQ(added.isVisible(), answer == MsgBox::IdCancel) << what;
            // The result says how the window ended and means something only once it has closed, so
            // Cancel is left out.
            if (answer != MsgBox::IdCancel) {
                EXPECT_EQ(added.result(), answer == MsgBox::IdYes ? QDialog::Accepted : QDialog::Rejected)
                    << what;
            }
        }
    }
    // Nothing changed: the window closes unasked.
    CGraphMonitorDlg& unchanged = Open({});
    ui.shown.clear();
    QTest::keyClick(&unchanged, Qt::Key_Escape);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(unchanged.isVisible());
}

// Set value while simulating opens the set-value dialog at once; without a
// connection nothing opens.
TEST_F(GraphMonitorWindow, SetValueOpensWhenItMayWrite) {
    CGraphMonitorDlg& window = Open({});
    // Neither a connection nor a simulator: there is nothing a value could be written to.
    host.rig.state.connected = false;
    QTest::mouseClick(Button(window, CGraphMonitorDlg::kIdSetValue), Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The connection is still missing; simulating is enough for the dialog to open.
    host.simulating = true;
    bool opened = false;
    WhenModal<CSetValueDlg>([&](CSetValueDlg* setValue) {
        opened = true;
        setValue->reject();
    });
    QTest::mouseClick(Button(window, CGraphMonitorDlg::kIdSetValue), Qt::LeftButton);
    EXPECT_TRUE(opened);
}

// Eight traces from the simulator's image, the trigger markers shown, in
// every language.
TEST_F(GraphMonitorWindow, EightTracesInEveryLanguage) {
    host.simulating = true;
    host.display = std::make_shared<SimDisplayImage>();
    host.display->ranges = SimDeviceRanges::ForFamily(0, DeviceRanges{});
    GraphMonitorSettings settings;
    // Each pair is maximum, then minimum, and belongs to the device at the same place in the list
    // below.
    const float ranges[8][2] = {{400, 0},   {100, -100}, {2000, 0}, {1, 0},
                                {50000, 0}, {10, -10},   {1, 0},    {10000, -10000}};
    const char* devices[8] = {"D0", "D1", "D2", "X0", "D4", "D5", "M0", "D7"};
    for (size_t i = 0; i < 8; ++i)
        settings.channels.push_back(
            Channel(i, devices[i], devices[i][0] == 'D' ? 16 : 1, ranges[i][0], ranges[i][1]));
    // A rising trigger on the climbing D4, which the run does not reach
    // its stop for.
    settings.triggerOn = 1;
    // The index counts from 0, so 4 is D4. It climbs by 150 a sample and passes the level of 20000
    // at step 134 (20100, after 19950).
    settings.triggerChannel = 4;
    settings.triggerPos = 12.0;
    settings.triggerLevel = 20000.0f;
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        InterfaceLanguageScope scope(language.language);
        CGraphMonitorDlg& window = Open(settings);
        window.OnStart();
        // 180 steps of 100 ms are 18 seconds of curves. The image is filled before the clock moves
        // because the tick reads it at that moment.
        for (int i = 0; i < 180; ++i) {
            SimDeviceImage& image = host.display->image;
            const double t = i * 0.1;
            image.d[0] = uint16_t(200 + 150 * std::sin(t * 0.5));
            // Negative values go through int16_t first: converting a negative floating-point
            // number straight to an unsigned type is undefined.
            image.d[1] = uint16_t(int16_t(80 * std::sin(t * 1.3)));
            image.d[2] = uint16_t(1000 + 900 * std::cos(t * 0.3));
            image.x[0] = (i / 25) % 2;
            // The highest value is 179 * 150 = 26850, within 16 bits and below the channel's
            // maximum of 50000.
            image.d[4] = uint16_t(int32_t(i) * 150);
            image.d[5] = uint16_t(int16_t(std::lround(8 * std::sin(t * 2.1))));
            image.m[0] = (i / 40) % 2;
            image.d[7] = uint16_t(int16_t(i * 100 - 9000));
            clock.Advance(100);
        }
        // Every tick has left its sample, so the trigger has fired without yet ending the run.
        ASSERT_EQ(SamplesOf(window).Size(), 180u);
        EXPECT_TRUE(window.Sampler().Triggered());
        QApplication::processEvents();
        ExpectTextsFitWithoutOverlap(window);
        EXPECT_FALSE(
            SaveScreenshot(window, QStringLiteral("graph_monitor_%1").arg(QString::fromLatin1(language.name)))
                .isEmpty());
        // Destroys the window while this round's language is still set; the next round opens a new
        // one.
        dialog.reset();
    }
}

} // namespace
} // namespace qv::test
