// The jump to the controller's error step (32995) through the real main
// window, on a controller connected over a pseudo-terminal: the error step
// is read on the online worker, every program compiled first, and the
// statement after the one at which the step count reaches the error step is
// shown: in the IL view as its selected row, in an SFC program as the chart
// cursor on the element whose block holds it. Failures show nothing.
#include "MainWindowFixture.h"
#include "WindowFakeController.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "compile/InstallCompileHooks.h"
#include "core/il/CBooleanProgram.h"
#include "core/services/CVorbixLib.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/SfcTypes.h"
#include "document/ProjectDocument.h"
#include "editors/il/ui/CBooleanView.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/sfc/ui/CQNPlcView.h"
#include "editors/sfc/ui/CSFCFrame.h"
#include "editors/ui/EditorViewRegistry.h"
#include "platform/UiThreadCall.h"
#include "support/FakeController.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/TestTransport.h"
#include "support/ui/WaitFor.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

constexpr uint32_t kGotoPlcError = 32995;

// New projects are IL programs; inserted programs too.
class IlProjectFrame : public CMainFrame {
public:
    using CMainFrame::CMainFrame;
    bool RunNewProjectDialog(NewProjectChoice& choice) override {
        choice = {"KVX03-20MR", 0};
        return true;
    }
    bool RunInsertProgramDialog(std::string& name, int32_t& language) override {
        name = "SFC1";
        language = 2;
        return true;
    }
};

class OnlineErrorStepCommand : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        RegisterLadderEditor();
        RegisterILEditor();
        RegisterSfcEditor();
        MarkUiThread();
        window.resize(1000, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // p0: IL; p1: IL made into an SFC program.
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        SetRows(0, firstProgram);
        window.Frame().OnInsertProgram();
        ASSERT_EQ(Doc().programs.size(), 2u);
        window.Frame().ActivateProgram(1);
        SetRows(1, {"STL S0", "LD X001", "SET S20", "STL S20", "OUT Y001", "LD X002", "OUT S0", "RET"});
        window.Frame().OnILToSFC();
        ASSERT_EQ(Doc().programs[1].kind, ProgramKind::SFC);
        window.Frame().ActivateProgram(0);

        ASSERT_NO_FATAL_FAILURE(controller.Connect(window, 0x0302));
    }
    void TearDown() override {
        controller.Disconnect(window);
        RegisterEditorView(ViewKind::Ladder, {});
        RegisterEditorView(ViewKind::IL, {});
        RegisterEditorView(ViewKind::SFC, {});
    }
    ProjectDocument& Doc() { return *window.Frame().GetProjectDoc(); }
    void SetRows(size_t program, const std::vector<std::string>& lines) {
        auto& il = static_cast<CBooleanProgram&>(*Doc().programs[program].program);
        il.m_steps.clear();
        for (const std::string& line : lines)
            il.m_steps.push_back({GetVorbixLib().GetStepCount(line), TextEntryKind::Statement, line, 0});
        window.ActiveView()->RebuildList();
    }
    // Code words of the first count statements of p0.
    static int32_t WordsOf(const std::vector<std::string>& lines, size_t count) {
        int32_t words = 0;
        for (size_t i = 0; i < count; ++i)
            words += GetVorbixLib().GetStepCount(lines[i]);
        return words;
    }
    // The command with the controller reporting errorStep, until its result
    // has arrived.
    void Jump(uint16_t errorStep) {
        fake->SetErrorStep(errorStep);
        const size_t frames = fake->Frames().size();
        ASSERT_TRUE(window.RunCommand(kGotoPlcError));
        // The read runs on the worker; its result is shown once it is taken.
        ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); }));
        QApplication::processEvents();
        // One register read: function 3, register 0x62BC, one word.
        const std::vector<FakeController::Frame> sent = fake->Frames();
        ASSERT_EQ(sent.size(), frames + 1);
        const FakeController::Frame& request = sent.back();
        EXPECT_EQ(request.Function(), 0x03);
        EXPECT_EQ(request.Address(), 0x62BC);
        EXPECT_EQ(request.Count(), 1);
    }
    // The IL view's selected row; -1 for none.
    int32_t SelectedIlRow() {
        auto* view = dynamic_cast<CBooleanView*>(window.ActiveView());
        if (!view || view->Editor().Selection().Selected().empty()) return -1;
        return view->Editor().ItemToRow(*view->Editor().Selection().Selected().begin());
    }
    // The chart element under the SFC cursor: its kind and number.
    std::pair<int32_t, std::string> ChartCursorElement() {
        auto* frame = dynamic_cast<CSFCFrame*>(window.ActiveView());
        if (!frame) return {-1, ""};
        CQNPlcView& chart = frame->ChartView();
        const CSFCElement* element =
            chart.GetChart()->GetElement(chart.Editor().cursorRow, chart.Editor().cursorColumn);
        if (!element) return {-1, ""};
        return {element->GetType(), element->GetText()};
    }

    const std::vector<std::string> firstProgram = {"LD X000", "OUT Y000", "MOV K1 D0"};
    QueuedUiServices ui;
    TempDir dir;
    IlProjectFrame window{dir.Path()};
    WindowFakeController controller;
    std::unique_ptr<FakeController>& fake = controller.fake;
};

TEST_F(OnlineErrorStepCommand, EnabledWhileConnected) {
    EXPECT_TRUE(window.Router().Query(kGotoPlcError).enabled);
    window.Frame().Online().connected = false;
    EXPECT_FALSE(window.Router().Query(kGotoPlcError).enabled);
}

TEST_F(OnlineErrorStepCommand, StepZeroShowsNothing) {
    window.ActiveView()->GotoStep(2);
    ASSERT_EQ(SelectedIlRow(), 2);
    Jump(0);
    EXPECT_EQ(window.Frame().CurrentProgram(), 0);
    EXPECT_EQ(SelectedIlRow(), 2);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(OnlineErrorStepCommand, TheFirstStatementsWordsSelectTheSecondRow) {
    Jump(uint16_t(WordsOf(firstProgram, 1)));
    EXPECT_EQ(window.Frame().CurrentProgram(), 0);
    EXPECT_EQ(SelectedIlRow(), 1);
}

TEST_F(OnlineErrorStepCommand, TheLastStatementOfAProgramShowsTheNextProgramsFirstEntry) {
    // Within the last statement's words: the count reaches the error step there.
    Jump(uint16_t(WordsOf(firstProgram, 3) - 1));
    EXPECT_EQ(window.Frame().CurrentProgram(), 1);
    ASSERT_EQ(window.Frame().ViewKind(), ViewKind::SFC);
    const auto [kind, number] = ChartCursorElement();
    EXPECT_EQ(kind, SfcKind::InitialStep);
    EXPECT_EQ(number, "0");
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(OnlineErrorStepCommand, AStepInsideAnSfcBlockPutsTheChartCursorOnItsElement) {
    ASSERT_EQ(window.Frame().CompileAllPrograms(), 1);
    const std::vector<TextEntry>& sfcSteps = Doc().programs[1].program->m_steps;
    // The error is at the statement before "OUT Y001": the cursor goes to
    // the step whose action holds it.
    size_t target = 0;
    while (target < sfcSteps.size() && sfcSteps[target].text != "OUT Y001")
        ++target;
    ASSERT_LT(target, sfcSteps.size());
    int32_t words = WordsOf(firstProgram, 3);
    for (size_t i = 0; i < target; ++i)
        if (sfcSteps[i].kind == TextEntryKind::Statement) words += sfcSteps[i].stepCount;
    Jump(uint16_t(words));
    EXPECT_EQ(window.Frame().CurrentProgram(), 1);
    const auto [kind, number] = ChartCursorElement();
    EXPECT_EQ(kind, SfcKind::Step);
    EXPECT_EQ(number, "20");
}

TEST_F(OnlineErrorStepCommand, ARefusedReadShowsNothing) {
    window.ActiveView()->GotoStep(2);
    ASSERT_EQ(SelectedIlRow(), 2);
    fake->FailFunction(0x03, 0, FakeController::Fault::Exception);
    Jump(uint16_t(WordsOf(firstProgram, 1)));
    EXPECT_EQ(SelectedIlRow(), 2);
    EXPECT_EQ(window.Frame().CurrentProgram(), 0);
    EXPECT_TRUE(ui.shown.empty());
}

} // namespace
} // namespace qv::test
