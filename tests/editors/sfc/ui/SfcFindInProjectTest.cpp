// The real main window with a ladder program and an SFC program: a find in
// the ladder view that runs on into the SFC program puts the chart cursor on
// the node whose block holds the hit; a Replace All started in a pane of the
// chart or in an FBD program is undone and redone by each program it changed;
// View > IL on the chart asks first and its Undo brings the chart back.
#include "SfcMainFrame.h"
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "compile/CBooleanToFBD.h"
#include "compile/InstallCompileHooks.h"
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/ResourceStrings.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "core/sfc/SfcLadderBlocks.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "document/ReplaceTarget.h"
#include "editors/fbd/ui/CFBDView.h"
#include "editors/il/ui/CBooleanView.h"
#include "editors/ladder/ReplaceAllReport.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/sfc/SfcZoom.h"
#include "editors/sfc/ui/CQNPlcView.h"
#include "editors/sfc/ui/CSFCFrame.h"
#include "platform/UiServices.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "support/IlCorpus.h"
#include "support/LadderRowText.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/sfc/SfcChartText.h"
#include "support/ui/Screenshot.h"

#include <QApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace qv::test {
namespace {

constexpr uint32_t kUndo = 57643;
constexpr uint32_t kRedo = 32796;
// View > IL on an SFC program: the chart is not kept; convert it?
constexpr int32_t kConvertChartQuestion = 70550;
// The chart view and the FBD program's view, beside the block panes of
// SfcBlockPane.
constexpr int32_t kChartPane = -2;
constexpr int32_t kFbdView = -3;

class SfcInProject : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        RegisterLadderEditor();
        RegisterILEditor();
        RegisterSfcEditor();
        RegisterFbdEditor();
        SetSfcZoomFactor(1.0f);
        window.resize(1200, 760);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
        QApplication::processEvents();
        doc = window.Frame().GetProjectDoc();
        ASSERT_NE(doc, nullptr);
        FindPrograms();
        ASSERT_GE(ladderIndex, 0);
        ASSERT_GE(sfcIndex, 0);
    }
    // The index of the program of each kind.
    void FindPrograms() {
        for (size_t i = 0; i < doc->programs.size(); ++i) {
            const int32_t kind = doc->programs[i].kind;
            (kind == ProgramKind::SFC   ? sfcIndex
             : kind == ProgramKind::FBD ? fbdIndex
                                        : ladderIndex) = int32_t(i);
        }
    }
    CSFCChart& Chart() {
        return *static_cast<CSFCProgram&>(*doc->programs[size_t(sfcIndex)].program).GetChart();
    }
    CLadderProgram& MainLadder() {
        return static_cast<CLadderProgram&>(*doc->programs[size_t(ladderIndex)].program);
    }

    ScriptedUiServices ui;
    TempDir dir;
    SfcMainFrame window{dir.Path()};
    ProjectDocument* doc = nullptr;
    int32_t ladderIndex = -1;
    int32_t sfcIndex = -1;
    int32_t fbdIndex = -1;
};

TEST_F(SfcInProject, AFindFromTheLadderViewPutsTheChartCursorOnTheNode) {
    CSFCChart& chart = Chart();
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10 S11\n5: T1\n6: |\n7: S2\n"));
    chart.SetConverter(&doc->GetLadderBuilder());
    BuildRows(*chart.GetLadderBlockAt(4, 2), {". X:X005 - - (:Y006 .", ". . . . . ."});

    window.Frame().ActivateProgram(ladderIndex);
    QApplication::processEvents();
    auto* ladder = dynamic_cast<CLadderView*>(window.ActiveView());
    ASSERT_NE(ladder, nullptr);
    // Down or up, whichever way the SFC program lies in the list.
    ladder->SendFind({sfcIndex > ladderIndex ? 1 : 0, "y6"});
    QApplication::processEvents();

    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(window.Frame().CurrentProgram(), sfcIndex);
    auto* frame = dynamic_cast<CSFCFrame*>(window.ActiveView());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->ChartView().Editor().cursorRow, 4);
    EXPECT_EQ(frame->ChartView().Editor().cursorColumn, 2);
    EXPECT_EQ(frame->BlockPane(), SfcBlockPane::Ladder);
    SaveScreenshot(window, QStringLiteral("sfc_find_from_ladder_view"));
}

// X5 stands in the main program, in an FBD program, in the ladder blocks of a
// transition and of two steps and in an IL block of the chart. A Replace All
// by X7, started in the block pane of each kind, in the chart view and in the
// FBD view, says how many places it changed in which programs. The Undo of
// the view it was started in takes back that program's part (the SFC
// program's blocks with the block shown), Redo makes it again; each other
// program's Undo, once it is shown, takes back its own part.
TEST_F(SfcInProject, ReplaceAllIsTakenBackByTheUndoOfEachProgram) {
    window.insertName = "fbd";
    window.insertLanguage = 3;
    ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    QApplication::processEvents();
    FindPrograms();
    ASSERT_GE(fbdIndex, 0);
    {
        auto* view = window.findChild<CFBDView*>();
        ASSERT_NE(view, nullptr);
        CFBDProgram& program = *view->GetProgram();
        program.ClearNetworks();
        const std::vector<TextEntry> rows = IlRows({"LD X005", "OUT Y002"});
        CBooleanToFBD converter;
        converter.m_program = &program;
        converter.m_rows = &rows;
        ASSERT_EQ(converter.Convert(), 1);
        program.RecountDeviceUsage();
        view->AttachProgram();
    }
    // The FBD program's element that reads X5 or X7.
    auto fbdDevice = [&] {
        auto& program = static_cast<CFBDProgram&>(*doc->programs[size_t(fbdIndex)].program);
        for (CFBDNetwork& network : program.m_networks)
            for (const auto& element : network.m_elements)
                for (const int32_t role : {-1, 0, 1, 2, 3, 100, 101, 102}) {
                    const std::string text = role < 0 ? element->m_mnemonic : element->GetRoleOperand(role);
                    if (text == "X005" || text == "X007") return text;
                }
        return std::string("none");
    };
    // Shows a program and runs a command in its view.
    auto runIn = [&](int32_t index, uint32_t command) {
        window.Frame().ActivateProgram(index);
        QApplication::processEvents();
        if (index == fbdIndex) {
            auto* view = window.findChild<CFBDView*>();
            if (view) view->setFocus();
        } else if (auto* frame = dynamic_cast<CSFCFrame*>(window.ActiveView())) {
            frame->OnActivatePane(1);
        }
        QApplication::processEvents();
        EXPECT_TRUE(window.RunCommand(command));
        QApplication::processEvents();
    };

    const struct {
        const char* name;
        int32_t row;  // the chart cursor's node (column 1)
        int32_t pane; // the pane the replace is started in
        bool forget;  // the edit histories forgotten first (as by a display switch)
    } cases[] = {
        {"a step's ladder block", 4, SfcBlockPane::Ladder, false},
        {"a transition's ladder block", 2, SfcBlockPane::Ladder, false},
        {"a ladder block after the histories are forgotten", 4, SfcBlockPane::Ladder, true},
        {"an IL block", 7, SfcBlockPane::IL, false},
        {"the chart", 4, kChartPane, false},
        {"the FBD program", 4, kFbdView, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSFCChart& chart = Chart();
        ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10 S11\n5: T1\n6: |\n7: IL\n"));
        chart.SetConverter(&doc->GetLadderBuilder());
        BuildRows(*chart.GetLadderBlockAt(2, 1), {". X:X005 - - S:TRAN .", ". . . . . ."});
        BuildRows(*chart.GetLadderBlockAt(4, 1), {". X:X005 - - (:Y000 .", ". . . . . ."});
        BuildRows(*chart.GetLadderBlockAt(4, 2), {". X:X005 - - (:Y006 .", ". . . . . ."});
        chart.GetElement(7, 1)->GetILBlock()->Rows() = IlRows({"LD X005", "OUT Y003"});
        BuildRows(MainLadder(), {". X:X005 - - (:Y001 .", ". . . . . ."});

        // What every place reads: the device of its first contact (the
        // SFC program's four, the main program's, the FBD program's).
        auto devices = [&] {
            CSFCChart& shown = Chart();
            return std::vector<std::string>{shown.GetLadderBlockAt(2, 1)->rows[0]->cells[1]->text,
                                            shown.GetLadderBlockAt(4, 1)->rows[0]->cells[1]->text,
                                            shown.GetLadderBlockAt(4, 2)->rows[0]->cells[1]->text,
                                            shown.GetElement(7, 1)->GetILBlock()->Rows()[0].text,
                                            MainLadder().rows[0]->cells[1]->text,
                                            fbdDevice()};
        };
        const std::vector<std::string> before{"X005", "X005", "X005", "LD X005", "X005", "X005"};
        // Only the IL view's replace rewrites an IL block of a chart.
        const std::string il = c.pane == SfcBlockPane::IL ? "LD X007" : "LD X005";
        const std::vector<std::string> after{"X007", "X007", "X007", il, "X007", "X007"};
        ASSERT_EQ(devices(), before);

        ui.shown.clear();
        if (c.pane == kFbdView) {
            window.Frame().ActivateProgram(fbdIndex);
            QApplication::processEvents();
            auto* view = window.findChild<CFBDView*>();
            ASSERT_NE(view, nullptr);
            view->setFocus();
            QApplication::processEvents();
            view->SendReplace({1, "X5", "X7"}, ReplaceParam::All);
        } else {
            window.Frame().ActivateProgram(sfcIndex);
            QApplication::processEvents();
            auto* frame = dynamic_cast<CSFCFrame*>(window.ActiveView());
            ASSERT_NE(frame, nullptr);
            frame->ChartView().Editor().SetCursorCell(c.row, 1);
            QApplication::processEvents();
            if (c.pane != kChartPane) {
                ASSERT_EQ(frame->BlockPane(), c.pane);
            }
            QWidget* pane = c.pane != kChartPane ? frame->BlockView() : &frame->ChartView();
            frame->OnActivatePane(c.pane != kChartPane ? 2 : 1);
            QApplication::processEvents();
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(focused == pane || pane->isAncestorOf(focused));
            if (c.forget) window.ForgetEditHistories();
            frame->SendReplace({1, "X5", "X7"}, ReplaceParam::All);
        }
        QApplication::processEvents();
        EXPECT_EQ(devices(), after);
        // One report: each program changed, with its places.
        std::vector<std::pair<int32_t, int32_t>> counted{
            {ladderIndex, 1}, {sfcIndex, il == "LD X007" ? 4 : 3}, {fbdIndex, 1}};
        std::sort(counted.begin(), counted.end());
        std::string list;
        for (auto [index, count] : counted)
            list +=
                (list.empty() ? "" : ", ") +
                FormatMessageArgs(ReplaceAllText::ProgramPlaces, {doc->programs[size_t(index)].name, count});
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0], FormatMessageText(ReplaceAllText::Changed, list));

        // The view's own program goes back, the others stay.
        const bool inSfc = c.pane != kFbdView;
        std::vector<std::string> expected = after;
        auto giveBack = [&](int32_t index) {
            if (index == sfcIndex)
                for (size_t k = 0; k < 4; ++k)
                    expected[k] = before[k];
            else
                expected[index == ladderIndex ? 4 : 5] = before[index == ladderIndex ? 4 : 5];
        };
        EXPECT_TRUE(window.RunCommand(kUndo));
        QApplication::processEvents();
        giveBack(inSfc ? sfcIndex : fbdIndex);
        EXPECT_EQ(devices(), expected);
        EXPECT_TRUE(window.RunCommand(kRedo));
        QApplication::processEvents();
        EXPECT_EQ(devices(), after);
        EXPECT_TRUE(window.RunCommand(kUndo));
        QApplication::processEvents();
        EXPECT_EQ(devices(), expected);

        // Each other program's own Undo, once it is shown.
        for (const int32_t index : {ladderIndex, inSfc ? fbdIndex : sfcIndex}) {
            SCOPED_TRACE(doc->programs[size_t(index)].name);
            runIn(index, kUndo);
            giveBack(index);
            EXPECT_EQ(devices(), expected);
        }
        EXPECT_EQ(devices(), before);
        EXPECT_TRUE(doc->pendingUndo.Empty());
        // Nothing said an undo was partial.
        const std::string partial = ToCodePage(ResourceText(65501));
        for (const std::string& shown : ui.shown)
            EXPECT_NE(shown.rfind(partial.substr(0, partial.find("%s")), 0), 0u) << shown;
        window.Frame().ActivateProgram(ladderIndex);
        QApplication::processEvents();
    }
}

// A Replace All in the ladder view reaches an IL program of the project:
// the report names both programs, the ladder's Undo takes back only its own
// element, and the IL program's Undo (Ctrl+Z once it is shown) its rows.
TEST_F(SfcInProject, AnIlProgramsUndoTakesBackItsPartOfAReplaceAllInTheLadderView) {
    window.insertName = "il";
    window.insertLanguage = 2;
    ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    QApplication::processEvents();
    int32_t ilIndex = -1;
    for (size_t i = 0; i < doc->programs.size(); ++i)
        if (doc->programs[i].kind == ProgramKind::IL) ilIndex = int32_t(i);
    ASSERT_GE(ilIndex, 0);
    auto& il = static_cast<CBooleanProgram&>(*doc->programs[size_t(ilIndex)].program);
    il.Rows() = IlRows({"LD X005", "OUT Y009", "END"});
    window.Frame().ActivateProgram(ladderIndex);
    QApplication::processEvents();
    BuildRows(MainLadder(), {". X:X005 - - (:Y001 .", ". . . . . ."});
    auto* ladder = dynamic_cast<CLadderView*>(window.ActiveView());
    ASSERT_NE(ladder, nullptr);
    // The ladder history starts at the rows just built.
    ladder->ClearUndoHistory();
    ladder->OnProgramActivated();

    ui.shown.clear();
    ladder->SendReplace({1, "X5", "X7"}, ReplaceParam::All);
    EXPECT_EQ(MainLadder().rows[0]->cells[1]->text, "X007");
    EXPECT_EQ(il.Rows()[0].text, "LD X007");
    std::vector<std::pair<int32_t, std::string>> named{{ladderIndex, doc->programs[size_t(ladderIndex)].name},
                                                       {ilIndex, "il"}};
    std::sort(named.begin(), named.end());
    const std::string list = FormatMessageArgs(ReplaceAllText::ProgramPlaces, {named[0].second, 1}) + ", " +
                             FormatMessageArgs(ReplaceAllText::ProgramPlaces, {named[1].second, 1});
    EXPECT_EQ(ui.shown, std::vector<std::string>{FormatMessageText(ReplaceAllText::Changed, list)});

    ASSERT_TRUE(window.RunCommand(kUndo));
    QApplication::processEvents();
    EXPECT_EQ(MainLadder().rows[0]->cells[1]->text, "X005");
    EXPECT_EQ(il.Rows()[0].text, "LD X007");

    window.Frame().ActivateProgram(ilIndex);
    QApplication::processEvents();
    auto* view = dynamic_cast<CBooleanView*>(window.ActiveView());
    ASSERT_NE(view, nullptr);
    view->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(il.Rows()[0].text, "LD X005");
    EXPECT_TRUE(doc->pendingUndo.Empty());
}

// View > IL on an SFC program asks first: No leaves the chart; Yes converts
// it, one Undo in the IL view brings the chart back as it was (a step's name
// with it), Redo in the chart converts it again, and the next Undo brings the
// chart back again.
TEST_F(SfcInProject, ViewILOnAChartAsksAndItsUndoBringsTheChartBack) {
    {
        // The chart made of statements, put in while another program is shown.
        window.Frame().ActivateProgram(ladderIndex);
        QApplication::processEvents();
        std::vector<TextEntry> statements = IlRows(
            {"STL S0", "OUT Y000", "LD X000", "SET S20", "STL S20", "OUT Y001", "LD X001", "OUT S0", "RET"});
        auto sfc = doc->ConvertStatementsToSfc(statements);
        for (CLadderProgram* ladder : ChartLadderBlocks(*sfc->GetChart())) {
            ladder->LayoutNetworks();
            ladder->RebuildRowGroups();
        }
        doc->programs[size_t(sfcIndex)].program = std::move(sfc);
        window.Frame().ActivateProgram(sfcIndex);
        QApplication::processEvents();
    }
    doc->SetStepComment("S20", "filling");
    const std::string chart = ChartToText(Chart());
    const auto kindShown = [&] { return doc->programs[size_t(sfcIndex)].kind; };
    const auto statements = [&] {
        std::vector<std::string> texts;
        for (const TextEntry& row : doc->programs[size_t(sfcIndex)].program->m_steps)
            texts.push_back(row.text);
        return texts;
    };

    ui.answers = {MsgBox::IdNo};
    window.RunCommand(FrameCommand::ViewIL);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], ResourceString(kConvertChartQuestion));
    EXPECT_EQ(kindShown(), ProgramKind::SFC);
    EXPECT_EQ(ChartToText(Chart()), chart);

    ui.answers = {MsgBox::IdYes};
    ASSERT_TRUE(window.RunCommand(FrameCommand::ViewIL));
    ASSERT_EQ(kindShown(), ProgramKind::IL);
    ASSERT_NE(dynamic_cast<CBooleanView*>(window.ActiveView()), nullptr);
    const std::vector<std::string> converted = statements();
    SaveScreenshot(window, QStringLiteral("sfc_view_il_converted"));

    for (int32_t round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(window.RunCommand(kUndo));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return dynamic_cast<CSFCFrame*>(window.ActiveView()) != nullptr; }, 10000));
        EXPECT_EQ(kindShown(), ProgramKind::SFC);
        EXPECT_EQ(ChartToText(Chart()), chart);
        EXPECT_EQ(doc->GetStepComment("S20"), "filling");
        if (round == 1) break;
        SaveScreenshot(window, QStringLiteral("sfc_view_il_undone"));
        dynamic_cast<CSFCFrame*>(window.ActiveView())->OnActivatePane(1);
        QApplication::processEvents();
        EXPECT_TRUE(window.RunCommand(kRedo));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return dynamic_cast<CBooleanView*>(window.ActiveView()) != nullptr; }, 10000));
        EXPECT_EQ(kindShown(), ProgramKind::IL);
        EXPECT_EQ(statements(), converted);
    }
    // Only the first View > IL asked.
    EXPECT_EQ(ui.shown.size(), 2u);
}

} // namespace
} // namespace qv::test
