// F3 on a real ladder view against the fake controller over a
// pseudo-terminal: the controller checks, the password, the monitor cycles
// on the online worker and the values the view shows; a window whose every
// reply is held still paints, scrolls and takes F3.
#include "MainWindowFixture.h"
#include "app/MainFrame.h"
#include "app/MonitorSession.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "compile/CBooleanToLadder.h"
#include "core/program/TextEntry.h"
#include "core/services/CVorbixLib.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "editors/il/ui/CBooleanView.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/ui/EditorViewRegistry.h"
#include "link/TransferPrompt.h"
#include "monitor/MonitorBitForce.h"
#include "platform/UiThreadCall.h"
#include "platform/qt/QtResourceTexts.h"
#include "support/FakeController.h"
#include "support/FakeModelAddresses.h"
#include "support/ModelCodes.h"
#include "support/TestTransport.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Area = FakeController::Area;
// Each press of F3 stands for one run of this command: the first starts monitoring, the next stops
// it.
constexpr uint32_t kMonitorCommand = 32808;
constexpr uint32_t kShowAsIL = 32827;

// Answers the password question without a dialog and counts how often it was asked. The count is
// kept through a pointer because the prompt itself is handed over to the window as a unique_ptr,
// so the test could not ask it afterwards.
class TypedPassword : public TransferPrompt {
public:
    explicit TypedPassword(std::string text, int* asked) : m_text(std::move(text)), m_asked(asked) {}
    bool AskPassword(std::string& password) override {
        ++*m_asked;
        password = m_text;
        // An empty text plays the user who cancels the question.
        return !m_text.empty();
    }

private:
    std::string m_text;
    int* m_asked;
};

// A real window linked to the fake controller. With QueuedUiServices, what the online worker posts
// arrives through the event loop, so a test must run that loop (WaitFor or processEvents) before
// it checks a result.
class MonitorWindow : public MainWindowTest<NewProjectFrame<1>, QueuedUiServices> {
protected:
    void SetUp() override {
        RegisterLadderEditor();
        MainWindowTest::SetUp();
        MarkUiThread();
        ASSERT_TRUE(peer.Open(Transport::Pty));
        fake = std::make_unique<FakeController>(peer.Channel());
        // This code fits model family 0, which Connect sets, so the model check at the start of
        // monitoring passes unless a test changes it.
        fake->SetModelCode(0x0302);
        GiveFakeModelAddresses(*fake, MonitorModelOfFamily(0));
        fake->Start();
    }
    void TearDown() override {
        // The order matters: monitoring goes off first, then the worker finishes and its queued
        // results are delivered while the fake can still reply. The fake stops and the link is
        // dropped after that, when nothing uses the line any more.
        window.Frame().Online().monitoring = false;
        WaitFor([this] { return !window.Online().Busy(); });
        window.Online().Runner().Wait();
        QApplication::processEvents();
        fake->Stop();
        window.Frame().Online().DropLink();
        RegisterEditorView(ViewKind::Ladder, {});
    }

    // Opens the link to the fake's port and sets the state of a connected controller directly,
    // without the connect command. The time-out decides how long a missing reply holds a cycle, so
    // tests that lose or hold replies choose their own.
    void Connect(uint32_t timeoutMs = 1000) {
        OnlineState& online = window.Frame().Online();
        online.SetModelFamily(0);
        // The station is the first byte of the frames the tests expect.
        online.station = 1;
        // In step with the controller, the start of monitoring does not ask about reading the
        // project first.
        online.inStep = true;
        ASSERT_EQ(online.EnsureLink()->InitComm(peer.PortName(), 115200, 8, 0, 1.0f, timeoutMs, 2048, 2048),
                  1);
        // Set after the port has opened: a failed assertion above leaves this function early and
        // the state stays unconnected.
        online.connected = true;
    }

    // Makes a new project and fills its ladder program from IL statements, using the document's
    // own converter. It replaces the open project, so the window's active view is a new one
    // afterwards.
    void LadderOf(const std::vector<std::string>& statements) {
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        std::vector<TextEntry> steps;
        for (const std::string& text : statements)
            steps.push_back({GetVorbixLib().GetStepCount(text), TextEntryKind::Statement, text, 0});
        ProjectDocument* doc = window.Frame().GetProjectDoc();
        CBooleanToLadder& builder = doc->GetLadderBuilder();
        builder.statements = &steps;
        builder.program = doc->GetActiveLadderProgram();
        ASSERT_EQ(builder.Convert(), 1);
        // The builder belongs to the document and outlives steps, which ends with this function,
        // so its pointers are cleared.
        builder.statements = nullptr;
        builder.program = nullptr;
        // The program was changed without the view's knowledge; it has to lay it out again before
        // there is anything to monitor.
        window.ActiveView()->Refresh();
        QApplication::processEvents();
    }

    // Null while another kind of view is active, so Latest and StartAndSettle work with the ladder
    // view alone.
    CLadderView* View() { return dynamic_cast<CLadderView*>(window.ActiveView()); }
    // A missing value gives -1, so a test that expects 0 also proves that the value was read and
    // passed to the view.
    int32_t Latest(const char* key) {
        int32_t value = -1;
        if (!View()->MonitorValues().FindLatest(key, value)) return -1;
        return value;
    }
    // Monitoring on and the first values shown.
    bool StartAndSettle() {
        // The command returns before the controller has been checked, as that runs on the worker;
        // hence the wait for a second cycle and for values in the view.
        window.RunCommand(kMonitorCommand);
        return WaitFor([this] {
            return window.Monitor().CyclesStarted() >= 2 && !View()->MonitorValues().Latest().empty();
        });
    }

    // Declared before the fake, which is built on its channel, so the fake is destroyed first.
    TransportPeer peer;
    std::unique_ptr<FakeController> fake;
    int passwordAsked = 0;
};

// Bits, a timer's word, registers and a double word, so that the different key forms of the view's
// values occur.
const std::vector<std::string> kMonitoredProgram = {"LD X000", "OUT Y000",    "LD M8000", "MOV T5 D10",
                                                    "LD X001", "DMOV D0 D20", "END"};

TEST_F(MonitorWindow, F3ChecksTheControllerUnlocksItAndShowsItsValues) {
    Connect();
    LadderOf(kMonitoredProgram);
    fake->SetPassword("12345678", 1);
    window.SetMonitorPrompt(std::make_unique<TypedPassword>("12345678", &passwordAsked));
    fake->SetWord(Area::Coil, 0, 1);                         // X000
    fake->SetWord(Area::Register, 16384 + 5, 1234);          // T5
    fake->SetWord(Area::Register, 17208 + 10, 77);           // D10
    // The low word comes first: 0x86A0 is 34464, and 1 * 65536 + 34464 gives the 100000 expected
    // for D0 below.
    fake->SetWords(Area::Register, 17208, {0x86A0, 0x0001}); // D0, D1
    ASSERT_TRUE(StartAndSettle());
    EXPECT_TRUE(window.Frame().IsMonitoring());
    EXPECT_EQ(passwordAsked, 1);
    EXPECT_TRUE(window.Frame().GetProjectDoc()->passwordUnlocked != 0);

    // A copy taken once, because the running cycles keep adding frames.
    const auto frames = fake->Frames();
    ASSERT_GE(frames.size(), 4u);
    // A Modbus request to station 1: function 3, one register at 0x6279, then the two CRC bytes.
    // It reads the model code, which must be accepted before anything else is asked.
    EXPECT_EQ(frames[0].bytes, (std::vector<uint8_t>{0x01, 0x03, 0x62, 0x79, 0x00, 0x01, 0x4A, 0x6B}));
    // The password level is asked next; the password follows in the frame after it.
    EXPECT_EQ(frames[1].Function(), 0x6B);
    EXPECT_EQ(frames[1].Address(), 0xF0EA);
    EXPECT_EQ(frames[2].Function(), 0x6C);
    EXPECT_EQ(frames[2].bytes[2], 'P');
    // The first cycle begins with its run-state request.
    EXPECT_EQ(std::vector<uint8_t>(frames[3].bytes.begin(), frames[3].bytes.begin() + 4),
              (std::vector<uint8_t>{0x01, 0x6C, 0xFF, 0x02}));

    EXPECT_EQ(Latest("X000"), 1);
    // Y000 stays 0 although X000 is on, since the fake holds memory and does not run the ladder.
    EXPECT_EQ(Latest("Y000"), 0);
    EXPECT_EQ(Latest(";T5"), 1234);
    EXPECT_EQ(Latest("D10"), 77);
    // The # key names the double word D0 and D1, the ; key above the timer's current value.
    EXPECT_EQ(Latest("#D0"), 100000);
    EXPECT_EQ(Latest("#D20"), 0);
    EXPECT_EQ(window.StatusPaneText(3), ResourceText(61500));                       // stopped
    EXPECT_EQ(window.StatusPaneText(6), ResourceText(62826));                       // state normal
    EXPECT_EQ(window.StatusPaneText(8), ResourceText(63034) + QStringLiteral("0")); // scan time
    // The controller reports an error (M8004): the next cycle shows it.
    fake->SetWord(Area::Coil, 3844, 1);
    // The register behind the scan time pane, which goes from 0 to 12.
    fake->SetWord(Area::Register, 25218, 12);
    ASSERT_TRUE(WaitFor([this] { return window.StatusPaneText(6) == ResourceText(62824); }));
    ASSERT_TRUE(
        WaitFor([this] { return window.StatusPaneText(8) == ResourceText(63034) + QStringLiteral("12"); }));
    View()->viewport()->repaint();
    SaveScreenshot(window, QStringLiteral("monitored_ladder"));

    // F3 again stops at once; the monitor is torn down after its cycle.
    const size_t before = fake->Frames().size();
    window.RunCommand(kMonitorCommand);
    // Checked without running the event loop: the command itself clears the state, while the
    // engine goes later.
    EXPECT_FALSE(window.Frame().IsMonitoring());
    ASSERT_TRUE(WaitFor([this] { return window.Monitor().Engine() == nullptr; }));
    EXPECT_LE(fake->Frames().size(), before + 8) << "at most the cycle in flight";
    EXPECT_TRUE(window.StatusPaneText(3).isEmpty());
}

// Enabled follows the project and the link, checked follows monitoring; the lambda asks the router
// afresh at every step.
TEST_F(MonitorWindow, TheMonitorCommandNeedsAConnectedLadderOrILView) {
    auto state = [this] { return window.Router().Query(kMonitorCommand); };
    EXPECT_FALSE(state().enabled) << "no project";
    LadderOf(kMonitoredProgram);
    EXPECT_FALSE(state().enabled) << "not connected";
    Connect();
    EXPECT_TRUE(state().enabled);
    EXPECT_FALSE(state().checked);
    ASSERT_TRUE(StartAndSettle());
    EXPECT_TRUE(state().enabled);
    EXPECT_TRUE(state().checked);
}

TEST_F(MonitorWindow, AControllerOfAnotherFamilyIsRefused) {
    Connect();
    LadderOf(kMonitoredProgram);
    // Changed after connecting, so the refusal must come from the check at the start of
    // monitoring.
    fake->SetModelCode(uint16_t(kMv300Code));
    window.RunCommand(kMonitorCommand);
    ASSERT_TRUE(WaitFor([this] { return !ui.shown.empty(); }));
    EXPECT_EQ(ui.shown[0], ResourceString(62733));
    EXPECT_FALSE(window.Frame().IsMonitoring());
    EXPECT_EQ(window.Monitor().Engine(), nullptr);
}

TEST_F(MonitorWindow, ACancelledPasswordLeavesMonitoringOffSilently) {
    Connect();
    LadderOf(kMonitoredProgram);
    fake->SetPassword("12345678", 1);
    window.SetMonitorPrompt(std::make_unique<TypedPassword>("", &passwordAsked));
    window.RunCommand(kMonitorCommand);
    // The question comes in the middle of the start, so the count alone would not show that the
    // start has ended.
    ASSERT_TRUE(WaitFor([this] { return passwordAsked == 1 && !window.Online().Busy(); }));
    // The start's result has been taken: what it posted is delivered now.
    QApplication::processEvents();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(window.Frame().IsMonitoring());
    EXPECT_EQ(window.Monitor().Engine(), nullptr);
    EXPECT_EQ(fake->Frames().size(), 2u) << "the model and the level, no password";
    EXPECT_EQ(window.Frame().GetProjectDoc()->passwordUnlocked, 0);
}

// The command is disabled without a link, but the link may go between the
// command and the start.
TEST_F(MonitorWindow, StartingWithoutALinkIsRefused) {
    LadderOf(kMonitoredProgram);
    int answers = 0;
    // Begins as true, so that an answer that never came cannot pass for a refusal.
    bool started = true;
    // Called directly, past the router that would have disabled the command. The refusal comes
    // within the call, so nothing is waited for.
    window.StartMonitoring([&](bool on) {
        ++answers;
        started = on;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(started);
    EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(61486)});
    EXPECT_FALSE(window.Frame().IsMonitoring());
    EXPECT_TRUE(fake->Frames().empty());
}

TEST_F(MonitorWindow, AFailedReadStopsMonitoringAndIsShownOnce) {
    Connect(200);
    LadderOf(kMonitoredProgram);
    ASSERT_TRUE(StartAndSettle());
    // The next read-coils request and the one after it both go unanswered, so repeating the
    // request once does not rescue the cycle.
    fake->FailFunctionFromNow(0x01, 0, FakeController::Fault::NoReply);
    fake->FailFunctionFromNow(0x01, 1, FakeController::Fault::NoReply);
    ASSERT_TRUE(WaitFor([this] { return !window.Frame().IsMonitoring(); }));
    ASSERT_TRUE(WaitFor([this] { return window.Monitor().Engine() == nullptr; }));
    // The last cycle's result has been taken: what it posted is delivered now.
    ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); }));
    QApplication::processEvents();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], ResourceString(61459));
}

TEST_F(MonitorWindow, WhileEveryReplyIsHeldTheWindowPaintsScrollsAndTakesF3) {
    // The held cycle ends only at the link's time-out: a window that waited
    // on the line would take that long.
    constexpr uint32_t kLineTimeoutMs = kWaitGuardMs;
    Connect(kLineTimeoutMs);
    std::vector<std::string> longProgram;
    // Sixty rungs give the view something to scroll; the contacts repeat X000 to X007, so i = 10
    // gives LD X002 and OUT M10.
    for (int i = 0; i < 60; ++i) {
        longProgram.push_back("LD X" + std::string(i % 8 == 0 ? "00" : "00") + std::to_string(i % 8));
        longProgram.push_back("OUT M" + std::to_string(i));
    }
    longProgram.push_back("END");
    LadderOf(longProgram);
    ASSERT_TRUE(StartAndSettle());
    fake->HoldReplies();
    ASSERT_TRUE(WaitFor([this] { return fake->WaitForHeldReply(0); }));
    // Without a cycle waiting on the line, the timing below would prove nothing.
    ASSERT_TRUE(window.Monitor().CycleInFlight());
    QElapsedTimer busy;
    busy.start();
    View()->viewport()->repaint();
    QScrollBar* bar = View()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QApplication::processEvents();
    View()->viewport()->repaint();
    EXPECT_LT(busy.elapsed(), kLineTimeoutMs);
    // The same cycle still waits, so painting and scrolling did not outlast it.
    EXPECT_TRUE(window.Monitor().CycleInFlight());
    window.RunCommand(kMonitorCommand);
    EXPECT_FALSE(window.Frame().IsMonitoring());
    // The engine stays until the cycle's reply has come.
    QApplication::processEvents();
    EXPECT_NE(window.Monitor().Engine(), nullptr);
    fake->ReleaseReplies();
    ASSERT_TRUE(WaitFor([this] { return window.Monitor().Engine() == nullptr; }));
    // The released reply came before the time-out, so the stopped cycle ends without an error
    // message.
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(MonitorWindow, TheILViewFeedsTheSameMonitor) {
    // The fixture registers the ladder editor alone; this one must be there before the view is
    // switched.
    RegisterILEditor();
    Connect();
    LadderOf(kMonitoredProgram);
    ASSERT_TRUE(window.RunCommand(kShowAsIL));
    ASSERT_NE(dynamic_cast<CBooleanView*>(window.ActiveView()), nullptr);
    // The switch left the project out of step with the controller: no
    // question about reading it first.
    window.Frame().Online().inStep = true;
    fake->SetWords(Area::Register, 17208, {0x86A0, 0x0001});
    window.RunCommand(kMonitorCommand);
    // StartAndSettle would reach through View(), which is null for the IL view, so the cycles are
    // waited for here.
    ASSERT_TRUE(WaitFor([this] { return window.Monitor().CyclesStarted() >= 2; }));
    EXPECT_TRUE(window.Frame().IsMonitoring());
    ASSERT_NE(window.Monitor().Engine(), nullptr);
    const MonitorWatchSet watch = window.Monitor().Engine()->Snapshot();
    // The program reads X000 and X001, so the IL view must have put X devices into the watch set.
    EXPECT_FALSE(watch.Area(WatchArea::X).empty());
    EXPECT_EQ(fake->Frames()[0].bytes,
              (std::vector<uint8_t>{0x01, 0x03, 0x62, 0x79, 0x00, 0x01, 0x4A, 0x6B}));
    window.RunCommand(kMonitorCommand);
    EXPECT_FALSE(window.Frame().IsMonitoring());
    ASSERT_TRUE(WaitFor([this] { return window.Monitor().Engine() == nullptr; }));
    // TearDown resets the ladder registration alone, so this test undoes its own.
    RegisterEditorView(ViewKind::IL, {});
}

TEST_F(MonitorWindow, TheWindowClosesWhileACycleWaitsForItsReply) {
    Connect(500);
    LadderOf(kMonitoredProgram);
    ASSERT_TRUE(StartAndSettle());
    fake->HoldReplies();
    ASSERT_TRUE(WaitFor([this] { return fake->WaitForHeldReply(0); }));
    ui.answers = {MsgBox::IdNo, MsgBox::IdNo};
    // Messages shown before the close are left out of the check below.
    const size_t questions = ui.shown.size();
    window.close();
    EXPECT_TRUE(window.CloseAccepted());
    // The cycle ended with the link's time-out and was dropped unshown.
    for (size_t i = questions; i < ui.shown.size(); ++i)
        EXPECT_NE(ui.shown[i], ResourceString(61459));
    // Released after the checks, so no late reply can have helped the window to close.
    fake->ReleaseReplies();
}

// Forcing toggles the bit: the first call turns X001 on in the controller, the second turns it
// off. X001 is a contact of the monitored program, so its value also comes back to the view.
TEST_F(MonitorWindow, ShiftEnterForcesTheControllersBit) {
    Connect();
    LadderOf(kMonitoredProgram);
    ASSERT_TRUE(StartAndSettle());
    window.SetMonitorPrompt(nullptr);
    window.ForceMonitoredBit("X001");
    ASSERT_TRUE(WaitFor([this] { return fake->Word(Area::Coil, 1) == 1; }));
    // The view must have caught up with the controller before the bit is toggled back.
    ASSERT_TRUE(WaitFor([this] { return Latest("X001") == 1; }));
    window.ForceMonitoredBit("X001");
    ASSERT_TRUE(WaitFor([this] { return fake->Word(Area::Coil, 1) == 0; }));
    // A device without coil is refused with its message before anything is sent.
    ui.shown.clear();
    window.ForceMonitoredBit("D0");
    EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(kForceInvalidDeviceText)});
}

} // namespace
} // namespace qv::test
