// The print command over programs and lists, driven through an editor that
// prints what the frame's modes ask for, and the preview command's choice.
#include "print/PrintCommand.h"
#include "PrintTestSupport.h"
#include "document/MessageText.h"
#include "print/UnprintablePrograms.h"
#include "support/ScriptedUiServices.h"

namespace qv::test {
namespace {

using Log = std::vector<std::string>;

class PrintCommand : public ::testing::Test {
protected:
    PrintCommand() {
        std::vector<ProgramEntry> programs;
        programs.push_back(IlProgram("IL1", {2, 3}));
        programs.push_back(LadderProgram("MAIN", {119}));
        programs.push_back(OtherProgram(ProgramKind::SFC, "CHART"));
        programs.push_back(OtherProgram(ProgramKind::FBD, "BLOCKS"));
        host.doc = ProjectOf(std::move(programs));
        host.currentProgram = 1;
    }
    void Print() {
        RunFilePrint(host, [this] {
            ++setupRuns;
            programsSeenBySetup = host.settings.aPrograms;
        });
    }

    ScriptedUiServices ui;
    FakePrintHost host;
    int setupRuns = 0;
    std::vector<PrintProgramRange> programsSeenBySetup;
};

TEST_F(PrintCommand, TheFirstPrintShowsTheSetupWithEveryProgramChosenThenPrintsThemAll) {
    Print();
    EXPECT_EQ(setupRuns, 1);
    // Each whole, whatever steps it holds now.
    const std::vector<PrintProgramRange> all = {{0, -1, -1}, {1, -1, -1}, {2, -1, -1}, {3, -1, -1}};
    EXPECT_EQ(programsSeenBySetup, all);
    EXPECT_EQ(host.log, (Log{"run begins", "activate 0", "print program 0 (printer dialog)", "activate 1",
                             "print program 1", "activate 2", "print program 2", "activate 3",
                             "print program 3", "activate 1", "run ends"}));
    EXPECT_EQ(host.state.m_bPrintSetupDone, 1);
    EXPECT_EQ(host.state.m_bPrintAll, 0);
    EXPECT_EQ(host.currentProgram, 1) << "the program shown before is shown again";

    host.log.clear();
    Print();
    EXPECT_EQ(setupRuns, 1) << "once a project";
    EXPECT_EQ(host.log.size(), 11u);
}

TEST_F(PrintCommand, ListsPrintThroughTheEditorOfTheCurrentProgram) {
    host.state.m_bPrintSetupDone = 1;
    host.settings.aPrograms = {{3, -1, -1}};
    host.settings.bDeviceList = 1;
    host.settings.bParameters = 1;
    host.doc->GetDeviceComments().SetComment("X0", "start");
    Print();
    EXPECT_EQ(host.log, (Log{"run begins", "activate 3", "print program 3 (printer dialog)", "activate 1",
                             "activate 1", "print comments", "activate 1", "print parameters", "run ends"}));
    EXPECT_EQ(host.view.pagesPrinted, 2) << "the parameter list: page 1 and the registers";
    EXPECT_EQ(host.state.m_bPrintComments, 0);
    EXPECT_EQ(host.state.m_bPrintParameters, 0);
    EXPECT_EQ(host.state.m_bPrintAll, 0);
}

TEST_F(PrintCommand, WhatPrintsWithoutPrograms) {
    struct Case {
        const char* name;
        int32_t deviceList;
        int32_t parameters;
        Log log;
        bool nothingChosen;
    };
    const Case cases[] = {
        // The list's own job is the first of the run: it asks for the printer.
        {"device list only",
         1,
         0,
         {"run begins", "activate 1", "activate 1", "print comments (printer dialog)", "run ends"},
         false},
        {"both lists",
         1,
         1,
         {"run begins", "activate 1", "activate 1", "print comments (printer dialog)", "activate 1",
          "print parameters", "run ends"},
         false},
        {"parameter list only", 0, 1, {}, true},
        {"nothing", 0, 0, {}, true},
    };
    for (const Case& c : cases) {
        std::vector<ProgramEntry> programs;
        programs.push_back(OtherProgram(9, "ODD")); // no automatic choice
        programs.push_back(IlProgram("IL1", {1}));
        host.doc = ProjectOf(std::move(programs));
        host.log.clear();
        ui.shown.clear();
        host.settings.aPrograms.clear();
        host.settings.bDeviceList = c.deviceList;
        host.settings.bParameters = c.parameters;
        Print();
        EXPECT_TRUE(host.settings.aPrograms.empty()) << c.name;
        EXPECT_EQ(host.log, c.log) << c.name;
        EXPECT_EQ(ui.shown, c.nothingChosen ? Log{Message(61677)} : Log{}) << c.name;
    }
}

// The first print chooses every program only where nothing was ever
// chosen: a list chosen (in the setup, or kept in the project's file) or a
// choice confirmed in the setup, even of nothing, stays.
TEST_F(PrintCommand, TheFirstPrintKeepsAChoiceMade) {
    const std::vector<PrintProgramRange> all = {{0, -1, -1}, {1, -1, -1}, {2, -1, -1}, {3, -1, -1}};
    const struct {
        const char* name;
        int32_t choiceMade;
        int32_t deviceList;
        int32_t parameters;
        std::vector<PrintProgramRange> seen;
    } cases[] = {
        {"nothing ever chosen", 0, 0, 0, all},
        {"the device list", 0, 1, 0, {}},
        {"the parameter list", 0, 0, 1, {}},
        {"nothing, confirmed in the setup", 1, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.settings.aPrograms.clear();
        host.settings.bDeviceList = c.deviceList;
        host.settings.bParameters = c.parameters;
        host.state.ResetForProject();
        host.state.m_bPrintChoiceMade = c.choiceMade;
        Print();
        EXPECT_EQ(programsSeenBySetup, c.seen);
        EXPECT_EQ(host.settings.aPrograms, c.seen);
    }
}

// A chosen ladder program that cannot print (networks waiting for a
// compile, or no rows) is named before the printer is asked for: Yes prints
// the rest, lists included, No nothing; with nothing else chosen nothing
// prints and the notice says why.
TEST_F(PrintCommand, AProgramThatCannotPrintIsNamedFirst) {
    host.state.m_bPrintSetupDone = 1;
    auto& main = dynamic_cast<CLadderProgram&>(*host.doc->programs[1].program);
    const std::string notCompiled = FormatMessageText(kLadderNotCompiledText, "MAIN");
    const struct {
        const char* name;
        std::vector<PrintProgramRange> chosen;
        int32_t deviceList;
        MsgBox::Result answer;
        std::string shown;
        Log log;
    } cases[] = {
        {"Yes",
         {{0, -1, -1}, {1, -1, -1}},
         0,
         MsgBox::IdYes,
         FormatMessageText(kPrintTheRestText, notCompiled),
         {"printer dialog", "run begins", "activate 0", "print program 0", "activate 1", "run ends"}},
        {"No",
         {{0, -1, -1}, {1, -1, -1}},
         0,
         MsgBox::IdNo,
         FormatMessageText(kPrintTheRestText, notCompiled),
         {}},
        {"with the device list, Yes",
         {{1, -1, -1}},
         1,
         MsgBox::IdYes,
         FormatMessageText(kPrintTheRestText, notCompiled),
         {"printer dialog", "run begins", "activate 1", "activate 1", "print comments", "run ends"}},
        {"alone", {{1, -1, -1}}, 0, MsgBox::IdOk, FormatMessageText(kNothingPrintsText, notCompiled), {}},
    };
    main.networkRanges = {{0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.log.clear();
        ui.shown.clear();
        ui.answers = {c.answer};
        host.settings.aPrograms = c.chosen;
        host.settings.bDeviceList = c.deviceList;
        RunFilePrint(host, {}, [this] {
            host.log.push_back("printer dialog");
            return true;
        });
        EXPECT_EQ(ui.shown, Log{c.shown});
        EXPECT_EQ(host.log, c.log);
    }
    // An empty ladder program is named as empty.
    main.networkRanges.clear();
    main.rows.resize(1);
    ui.shown.clear();
    host.settings.aPrograms = {{1, -1, -1}};
    host.settings.bDeviceList = 0;
    Print();
    EXPECT_EQ(ui.shown,
              Log{FormatMessageText(kNothingPrintsText, FormatMessageText(kLadderEmptyText, "MAIN"))});
}

TEST_F(PrintCommand, ACancelledPrinterDialogEndsTheRun) {
    host.settings.aPrograms = {{0, -1, -1}};
    host.settings.bDeviceList = 1;
    host.view.cancelPrinterDialog = true;
    Print();
    EXPECT_EQ(host.log,
              (Log{"run begins", "activate 0", "cancelled program 0 (printer dialog)", "run ends"}));
    EXPECT_EQ(host.currentProgram, 0) << "the program shown before is not shown again";
    EXPECT_EQ(host.state.m_bPrintAll, 0);
    EXPECT_EQ(host.state.m_bPrintCancelled, 1);

    // Cancelled at the comment list, the parameter list does not print.
    host.log.clear();
    host.settings.aPrograms.clear();
    host.settings.bParameters = 1;
    host.doc = ProjectOf({});
    host.currentProgram = 0;
    Print();
    EXPECT_EQ(host.log, (Log{"run begins", "activate 0", "activate 0", "cancelled comments (printer dialog)",
                             "run ends"}));
    EXPECT_EQ(host.state.m_bPrintComments, 0);
}

TEST_F(PrintCommand, LeftoversOfEarlierCommandsDoNotLeakIntoTheRun) {
    host.state.m_bPrintSetupDone = 1;
    // A preview left the comment list mode on; a program was deleted since
    // the setup chose it; an earlier run was cancelled.
    host.state.m_bPrintComments = 1;
    host.state.m_bPrintCancelled = 1;
    host.settings.aPrograms = {{9, -1, -1}, {2, -1, -1}};
    Print();
    EXPECT_EQ(host.log, (Log{"run begins", "activate 2", "print program 2 (printer dialog)", "activate 1",
                             "run ends"}));
}

// With the printer asked for by the run, the dialog comes before any
// program is made current (the screen stays as it is under it), and no job
// asks again; cancelled, nothing is made current.
TEST_F(PrintCommand, ThePrinterAskedForBeforeAnyProgramIsMadeCurrent) {
    for (const bool chosen : {true, false}) {
        SCOPED_TRACE(chosen ? "chosen" : "cancelled");
        host.log.clear();
        host.currentProgram = 1;
        host.state.m_bPrintSetupDone = 1;
        host.settings.aPrograms = {{2, -1, -1}, {0, -1, -1}};
        host.settings.bDeviceList = 1;
        RunFilePrint(host, {}, [this, chosen] {
            host.log.push_back("printer dialog");
            return chosen;
        });
        if (chosen)
            EXPECT_EQ(host.log,
                      (Log{"printer dialog", "run begins", "activate 2", "print program 2", "activate 0",
                           "print program 0", "activate 1", "activate 1", "print comments", "run ends"}));
        else
            EXPECT_EQ(host.log, (Log{"printer dialog"}));
        EXPECT_EQ(host.state.m_bPrintCancelled, chosen ? 0 : 1);
        EXPECT_EQ(host.state.m_bPrintAll, 0);
        EXPECT_EQ(host.currentProgram, 1);
    }
}

TEST(PrintPreviewChoice, SetsTheListModes) {
    const struct {
        int32_t choice;
        bool preview;
        int32_t comments;
        int32_t parameters;
    } cases[] = {{0, true, 0, 0}, {1, true, 1, 0}, {2, true, 0, 1}, {-1, false, 1, 1}, {3, false, 1, 1}};
    for (const auto& c : cases) {
        PrintState state;
        state.m_bPrintComments = state.m_bPrintParameters = 1;
        EXPECT_EQ(ApplyPreviewChoice(state, c.choice), c.preview) << c.choice;
        EXPECT_EQ(state.m_bPrintComments, c.comments) << c.choice;
        EXPECT_EQ(state.m_bPrintParameters, c.parameters) << c.choice;
    }
}

} // namespace
} // namespace qv::test
