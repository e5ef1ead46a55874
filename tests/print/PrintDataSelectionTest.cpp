// The data page's logic: the tree's items and labels, check propagation from
// the group nodes, the range edits and their range check, and what OK
// hands to the settings.
#include "print/PrintDataSelection.h"
#include "PrintTestSupport.h"
#include "platform/DialogData.h"
#include "print/PrintProgramList.h"
#include "print/PrintSetupResult.h"
#include "support/ScriptedUiServices.h"

namespace qv::test {
namespace {

// MAIN (ladder, 120 steps), SUB (IL, 30 steps), CHART (SFC), BLOCKS (FBD).
std::vector<PrintProgramInfo> FourPrograms() {
    std::vector<ProgramEntry> programs;
    programs.push_back(LadderProgram("MAIN", {119}));
    programs.push_back(IlProgram("SUB(2)", {10, 20}));
    programs.push_back(OtherProgram(ProgramKind::SFC, "CHART"));
    programs.push_back(OtherProgram(ProgramKind::FBD, "BLOCKS"));
    std::vector<PrintProgramInfo> list;
    BuildPrintProgramList(ProjectOf(std::move(programs)).get(), list);
    return list;
}

class DataPage : public ::testing::Test {
protected:
    DataPage() { settings.Reset(); }
    void Init(std::array<int32_t, 3> pageSetup = {}) { page.Init(FourPrograms(), settings, pageSetup); }

    ScriptedUiServices ui;
    PrintSettings settings;
    PrintDataSelection page;
};

TEST_F(DataPage, LabelsShowTheFullRangeExceptForSfc) {
    Init();
    std::vector<std::string> labels;
    for (size_t k = 0; k < 4; ++k)
        labels.push_back(page.ProgramLabel(k));
    EXPECT_EQ(labels, (std::vector<std::string>{"MAIN(0-120)", "SUB(2)(0-30)", "CHART", "BLOCKS(0-0)"}));
    EXPECT_EQ(page.InitialChecks(),
              (PrintDataChecks{false, false, false, false, {false, false, false, false}, {}}));
}

TEST_F(DataPage, WithoutAProjectOnlyTheGroupNodes) {
    page.Init({}, settings, {1, 0, 1});
    const PrintDataChecks& checks = page.InitialChecks();
    EXPECT_TRUE(checks.programItems.empty());
    // The program group has no programs: it keeps its own box, and the root
    // shows its items (the programs ticked, the rest not) as partly ticked.
    EXPECT_TRUE(checks.programs);
    EXPECT_FALSE(checks.comments);
    EXPECT_FALSE(checks.project);
    EXPECT_EQ(PrintDataSelection::GroupStates(checks).project, GroupCheck::Partly);
}

TEST_F(DataPage, TheSettingsTickProgramsCommentsAndLists) {
    settings.aPrograms = {{3, -1, -1}, {0, 10, 50}, {0, 60, 70}, {7, -1, -1}};
    settings.bOutputComments = 1;
    settings.bDeviceList = 1;
    settings.bParameters = 1;
    Init({0, 1, 1});
    const PrintDataChecks& checks = page.InitialChecks();
    EXPECT_EQ(checks.programItems, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(checks.commentItems, (std::array<bool, 4>{false, true, false, true}));
    EXPECT_TRUE(checks.parameters);
    // The groups show their items, whatever the page set-up state says.
    EXPECT_EQ(PrintDataSelection::GroupStates(checks),
              (PrintGroupChecks{GroupCheck::Partly, GroupCheck::Partly, GroupCheck::Partly}));
    EXPECT_FALSE(checks.project || checks.comments || checks.programs);
    EXPECT_EQ(page.ProgramLabel(0), "MAIN(10-50)") << "the first choice of a program counts";
    EXPECT_EQ(page.Working()[0].nFirstStep, 10);
    EXPECT_EQ(page.Working()[3].nFirstStep, -1);
}

// A group's box shows its items: ticked when all are, unticked when none
// is, partly otherwise; the root's items are the two groups and the
// parameter list.
TEST_F(DataPage, GroupsShowTheStateOfTheirItems) {
    using G = GroupCheck;
    const std::vector<bool> none(4, false), all(4, true), some{true, false, false, false};
    const std::array<bool, 4> noComments{}, allComments{true, true, true, true},
        someComments{false, false, true, false};
    const struct {
        const char* name;
        PrintDataChecks checks;
        PrintGroupChecks groups;
    } cases[] = {
        {"nothing", {false, false, false, false, none, noComments}, {G::Unticked, G::Unticked, G::Unticked}},
        {"everything", {false, false, false, true, all, allComments}, {G::Ticked, G::Ticked, G::Ticked}},
        {"every item but the parameter list",
         {false, false, false, false, all, allComments},
         {G::Partly, G::Ticked, G::Ticked}},
        {"the parameter list alone",
         {false, false, false, true, none, noComments},
         {G::Partly, G::Unticked, G::Unticked}},
        {"some programs",
         {false, false, false, false, some, noComments},
         {G::Partly, G::Partly, G::Unticked}},
        {"some comments",
         {false, false, false, false, none, someComments},
         {G::Partly, G::Unticked, G::Partly}},
        {"a group's own box does not count over its items",
         {true, true, true, false, none, noComments},
         {G::Unticked, G::Unticked, G::Unticked}},
        {"no programs: the group's own box",
         {false, true, false, true, {}, allComments},
         {G::Ticked, G::Ticked, G::Ticked}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintDataSelection::GroupStates(c.checks), c.groups) << c.name;
}

TEST_F(DataPage, GroupNodesPassTheirCheckOn) {
    struct Case {
        const char* name;
        void (*click)(PrintDataChecks&);
        PrintDataChecks expected;
    };
    const std::vector<bool> none(4, false), all(4, true);
    const Case cases[] = {
        {"root on: everything",
         [](PrintDataChecks& c) { c.project = true; },
         {true, true, true, true, all, {true, true, true, true}}},
        {"programs on: the programs",
         [](PrintDataChecks& c) { c.programs = true; },
         {false, true, false, false, all, {}}},
        {"comments on: the comment items",
         [](PrintDataChecks& c) { c.comments = true; },
         {false, false, true, false, none, {true, true, true, true}}},
        {"an item: nothing else",
         [](PrintDataChecks& c) { c.programItems[2] = true; },
         {false, false, false, false, {false, false, true, false}, {}}},
        {"the parameter list: nothing else",
         [](PrintDataChecks& c) { c.parameters = true; },
         {false, false, false, true, none, {}}},
    };
    for (const Case& c : cases) {
        Init();
        PrintDataChecks checks = page.InitialChecks();
        c.click(checks);
        page.Propagate(checks);
        EXPECT_EQ(checks, c.expected) << c.name;
    }
}

TEST_F(DataPage, AGroupPassesItsCheckOnOnlyWhenItChanged) {
    Init();
    PrintDataChecks checks = page.InitialChecks();
    checks.project = true;
    page.Propagate(checks);
    // Items unticked one by one stay unticked; their groups and the root
    // show them as partly ticked.
    checks.programItems[1] = false;
    checks.commentItems[0] = false;
    page.Propagate(checks);
    EXPECT_FALSE(checks.programItems[1]);
    EXPECT_FALSE(checks.commentItems[0]);
    EXPECT_FALSE(checks.project || checks.programs || checks.comments);
    EXPECT_EQ(PrintDataSelection::GroupStates(checks),
              (PrintGroupChecks{GroupCheck::Partly, GroupCheck::Partly, GroupCheck::Partly}));
    // A click on the partly ticked "Programas" ticks it: its items follow.
    checks.programs = true;
    page.Propagate(checks);
    EXPECT_EQ(checks.programItems, std::vector<bool>(4, true));
    EXPECT_EQ(checks.commentItems, (std::array<bool, 4>{false, true, true, true}));
    // Unticking it clears its items only.
    checks.programs = false;
    page.Propagate(checks);
    EXPECT_EQ(checks.programItems, std::vector<bool>(4, false));
    EXPECT_EQ(checks.commentItems, (std::array<bool, 4>{false, true, true, true}));
    // The partly ticked root ticks everything, then clears everything.
    checks.project = true;
    page.Propagate(checks);
    EXPECT_TRUE(checks.project && checks.programs && checks.comments && checks.commentItems[0]);
    checks.project = false;
    page.Propagate(checks);
    EXPECT_FALSE(checks.comments || checks.parameters || checks.commentItems[3]);
    // The last item ticked ticks its group.
    for (size_t k = 0; k < 4; ++k) {
        checks.commentItems[k] = true;
        page.Propagate(checks);
        EXPECT_EQ(checks.comments, k == 3) << k;
    }
}

TEST_F(DataPage, CheckAllTicksTheGroupsWithTheirItems) {
    Init();
    PrintDataChecks checks = page.InitialChecks();
    page.CheckAll(checks, true);
    EXPECT_EQ(checks, (PrintDataChecks{
                          true, true, true, true, std::vector<bool>(4, true), {true, true, true, true}}));
    page.CheckAll(checks, false);
    EXPECT_EQ(checks, page.InitialChecks());
    // Without programs the program group is ticked as an item.
    page.Init({}, settings, {});
    checks = page.InitialChecks();
    page.CheckAll(checks, true);
    EXPECT_TRUE(checks.project && checks.programs && checks.comments);
    // The groups are remembered as ticked: a click that unticks the root
    // is a change.
    checks.project = false;
    page.Propagate(checks);
    EXPECT_FALSE(checks.programs || checks.comments || checks.parameters);
}

TEST_F(DataPage, RangeEditsForIlAndLadderProgramsOnly) {
    Init();
    const struct {
        int32_t program;
        PrintRangeControls controls;
    } cases[] = {
        {0, {true, 0, 120}}, {1, {true, 0, 30}}, {2, {}}, {3, {}}, {-1, {}}, {4, {}},
    };
    for (const auto& c : cases) {
        const PrintRangeControls got = page.SelectProgram(c.program);
        EXPECT_EQ(got.enabled, c.controls.enabled) << c.program;
        EXPECT_EQ(got.first, c.controls.first) << c.program;
        EXPECT_EQ(got.last, c.controls.last) << c.program;
    }
}

TEST_F(DataPage, ApplyingARange) {
    Init();
    const struct {
        int32_t program;
        int32_t first, last;
        bool stored;
        int32_t keptFirst, keptLast;
        std::string label;
    } cases[] = {
        {0, 10, 50, true, 10, 50, "MAIN(10-50)"},
        {0, 0, 120, true, -1, -1, "MAIN(0-120)"}, // the full range is the whole program
        {0, 90, 20, true, 90, 20, "MAIN(90-20)"}, // first after last, both inside: as entered
        {0, -1, 50, false, -1, -1, "MAIN(0-120)"},
        {0, 0, 121, false, -1, -1, "MAIN(0-120)"},
        {0, 121, 121, false, -1, -1, "MAIN(0-120)"}, // each end within the program
        {0, 0, -1, false, -1, -1, "MAIN(0-120)"},
        {1, 5, 30, true, 5, 30, "SUB(2)(5-30)"}, // a name holding "(" stays whole
    };
    for (const auto& c : cases) {
        Init();
        ui.shown.clear();
        page.SelectProgram(c.program);
        std::string label = page.ProgramLabel(size_t(c.program));
        EXPECT_EQ(page.ApplyRange(c.first, c.last, label), c.stored) << c.first << "-" << c.last;
        EXPECT_EQ(label, c.label) << c.first << "-" << c.last;
        EXPECT_EQ(page.Working()[size_t(c.program)].nFirstStep, c.keptFirst) << c.first << "-" << c.last;
        EXPECT_EQ(page.Working()[size_t(c.program)].nLastStep, c.keptLast) << c.first << "-" << c.last;
        EXPECT_EQ(ui.shown, c.stored ? std::vector<std::string>{}
                                     : std::vector<std::string>{IntegerRangeMessage(0, 120)});
    }
}

TEST_F(DataPage, OkHandsOverTheTickedProgramsWithTheirRanges) {
    Init({1, 1, 1});
    page.SelectProgram(1);
    std::string label;
    page.ApplyRange(5, 25, label);
    PrintDataChecks checks = page.InitialChecks();
    checks.project = false;
    checks.programItems = {false, true, true, false};
    checks.commentItems = {true, false, true, false};
    std::array<int32_t, 3> pageSetup{};
    PrintSetupResult result;
    result.aPrograms = {{9, 9, 9}};
    page.Apply(checks, pageSetup, result);
    EXPECT_EQ(pageSetup, (std::array<int32_t, 3>{0, 0, 0})) << "both groups partly ticked";
    EXPECT_EQ(result.aPrograms, (std::vector<PrintProgramRange>{{1, 5, 25}, {2, -1, -1}}));
    EXPECT_EQ(result.bElementComments, 1);
    EXPECT_EQ(result.bOutputComments, 0);
    EXPECT_EQ(result.bBlockComments, 1);
    EXPECT_EQ(result.bDeviceList, 0);
    EXPECT_EQ(result.bParameters, 0);
}

// The page set-up state holds, in this order, whether the root, the comment
// group and the program group are ticked whole.
TEST_F(DataPage, OkKeepsTheGroupsTickedWhole) {
    const std::vector<bool> none(4, false), all(4, true);
    const std::array<bool, 4> noComments{}, allComments{true, true, true, true};
    const struct {
        PrintDataChecks checks;
        std::array<int32_t, 3> pageSetup;
    } cases[] = {
        {{false, false, false, false, all, noComments}, {0, 0, 1}},
        {{false, false, false, false, none, allComments}, {0, 1, 0}},
        {{false, false, false, true, all, allComments}, {1, 1, 1}},
        {{false, false, false, true, none, noComments}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Init({1, 1, 1});
        std::array<int32_t, 3> pageSetup{};
        PrintSetupResult result;
        page.Apply(c.checks, pageSetup, result);
        EXPECT_EQ(pageSetup, c.pageSetup);
    }
}

} // namespace
} // namespace qv::test
