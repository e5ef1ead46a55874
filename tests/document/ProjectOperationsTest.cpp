/*
 * Runs a project document's program list, notation conversions, compile and error check runs,
 * device checks and command rules. Each test fills a fresh document, with InsertNewProgram or with
 * prepared programs through AddEntry, then reads back the entries, the active pointers and the
 * message boxes collected in ui.shown. RecordingHost plays the window side: its plain fields are
 * the answers the document asks for, its lists keep what the document reported. ScriptedLadder
 * swaps the ladder compile for fixed statements, so that run order and capacity can be tested
 * without drawn rungs; one test installs the compile hooks and compiles drawn ladders instead.
 */
#include "ProjectTestSupport.h"

#include "compile/InstallCompileHooks.h"
#include "core/services/CVorbixLib.h"
#include "document/DocumentCommands.h"
#include "document/ProjectCommandHost.h"

#include "support/LadderEditHarness.h"
#include "support/StepTexts.h"

#include <algorithm>

namespace qv {
namespace {

using namespace test;

// A ladder program whose compile yields the given statements (or fails),
// counting its compiles.
class ScriptedLadder : public CLadderProgram {
public:
    // The statements are kept as texts, so each Compile builds its rows anew; with compiles false
    // they are never read.
    explicit ScriptedLadder(std::vector<std::string> lines, bool compiles = true)
        : CLadderProgram(ProgramStandalone), m_lines(std::move(lines)), m_compiles(compiles) {}
    int32_t Compile() override {
        // Counted before the failure exit, so a failed compile counts as well; the tests read from
        // it how far a run got.
        ++compileCount;
        if (!m_compiles) {
            // Gives the caller an error to report. A failed compile leaves m_steps as they were.
            compileErrorCode = 46;
            return 0;
        }
        // Step counts come from the instruction library rather than being one per row, because the
        // capacity test depends on them: LD X0, MOV K10 D0 and OUT Y0 make 1 + 5 + 1 = 7 steps.
        m_steps = IlRows(m_lines, [](const std::string& s) { return GetVorbixLib().GetStepCount(s); });
        return 1;
    }
    int32_t compileCount = 0;

private:
    std::vector<std::string> m_lines;
    bool m_compiles;
};

// The defaults describe a project with program access, no path, and neither monitoring nor
// simulation; a test changes just the fields its rule depends on.
struct RecordingHost : ProjectCommandHost {
    int32_t CurrentViewKind() const override { return viewKind; }
    bool IsMonitoring() const override { return monitoring; }
    bool IsSimulating() const override { return simulating; }
    int32_t ProgramAccess() const override { return access; }
    std::string ProjectPath() const override { return path; }
    int32_t ModelCode() const override { return modelCode; }
    // Appended, not overwritten, so that a test sees both the setting and the clearing of the
    // flag.
    void SetCompileAllFlag(int32_t flag) override { flags.push_back(flag); }
    // The row is stored as it comes, including the -1 that a failing ladder reports.
    void ShowFailedProgram(int32_t index, int32_t kind, int32_t row) override {
        failed.push_back({index, kind, row});
    }
    void RepaintAfterCompileAll(int32_t kind) override { repainted.push_back(kind); }
    // Error lists and their texts replace the previous ones, so they show the last report only.
    void SetErrorList(const std::vector<CheckError>& errors) override { errorList = errors; }
    void ShowErrorList(const std::vector<std::string>& texts) override { errorTexts = texts; }
    void ShowDialog(DocumentDialog dialog) override { dialogs.push_back(dialog); }
    // Counts the calls and ignores the argument.
    void ResetFindAll(const std::string*) override { ++findAllResets; }

    int32_t viewKind = -1;
    bool monitoring = false;
    bool simulating = false;
    // With 0 the find commands and the memory program are disabled, so the default lets them
    // through.
    int32_t access = 1;
    std::string path;
    int32_t modelCode = 0;
    std::vector<int32_t> flags;
    std::vector<std::array<int32_t, 3>> failed;
    std::vector<int32_t> repainted;
    std::vector<CheckError> errorList;
    std::vector<std::string> errorTexts;
    std::vector<DocumentDialog> dialogs;
    int32_t findAllResets = 0;
};

class ProjectOperations : public ProjectTest {
protected:
    // Created while the fixture is constructed, thus before SetUp runs; every test has a document
    // and a host of its own.
    std::unique_ptr<ProjectDocument> doc = NewDocument();
    RecordingHost host;
};

// Gathers the names in list order and checks the numbering on the way, so each comparison of names
// also proves that positions were renumbered after an insert or delete.
std::vector<std::string> ProjectOperationsNames(const ProjectDocument& doc) {
    std::vector<std::string> names;
    for (const ProgramEntry& e : doc.programs) {
        names.push_back(e.name);
        // The name is already added here, so size minus one is the entry's index: the first entry
        // sees size 1 and must have position 0.
        EXPECT_EQ(e.position, int32_t(names.size()) - 1) << "positions follow the indexes";
    }
    return names;
}

// Adds up the four comparisons: 1 means a single notation is active, 0 none. A sum of 2 would
// reveal a pointer left over from the notation the program had before.
int32_t ActivePointerCount(const ProjectDocument& doc) {
    return (doc.activeIL != nullptr) + (doc.activeLadder != nullptr) + (doc.activeFbd != nullptr) +
           (doc.activeSfc != nullptr);
}

// ---- Program list ----------------------------------------------------------

TEST_F(ProjectOperations, NewDocumentHoldsTheSelectedMainProgram) {
    // Must be set before OnNewDocument, which picks the notation of the first program from it.
    doc->mainProgramKind = ProgramKind::Ladder;
    ASSERT_EQ(doc->OnNewDocument(), 1);
    ASSERT_EQ(doc->programs.size(), 1u);
    EXPECT_EQ(doc->programs[0].name, PlaceholderText(62701));
    // The new program is active at once, without a call of SelectProgram.
    EXPECT_EQ(doc->GetActiveLadderProgram(), doc->programs[0].program.get());

    auto sfc = NewDocument();
    sfc->mainProgramKind = ProgramKind::SFC;
    ASSERT_EQ(sfc->OnNewDocument(), 1);
    ASSERT_EQ(sfc->programs.size(), 1u);
    EXPECT_EQ(sfc->programs[0].kind, ProgramKind::SFC);
    EXPECT_EQ(sfc->activeSfc, sfc->programs[0].program.get());
}

// A new program goes behind the given index: index 1 gives position 2. Both -1 and an index past
// the end append. The language numbers are 0 for SFC, 1 for ladder, 2 for IL and 3 for FBD.
TEST_F(ProjectOperations, InsertNewProgramPositions) {
    struct Case {
        int32_t index;
        int32_t language;
        int32_t position;
        std::vector<std::string> names;
        int32_t kind;
    };
    const Case cases[] = {
        {-1, 2, 3, {"a", "b", "c", "new"}, ProgramKind::IL},
        {0, 1, 1, {"a", "new", "b", "c"}, ProgramKind::Ladder},
        {2, 3, 3, {"a", "b", "c", "new"}, ProgramKind::FBD},
        {7, 2, 3, {"a", "b", "c", "new"}, ProgramKind::IL},
        {1, 0, 2, {"a", "b", "new", "c"}, ProgramKind::SFC},
    };
    for (const Case& c : cases) {
        auto d = NewDocument();
        for (const char* name : {"a", "b", "c"})
            d->InsertNewProgram(-1, name, 2);
        EXPECT_EQ(d->InsertNewProgram(c.index, "new", c.language), c.position) << c.index;
        EXPECT_EQ(ProjectOperationsNames(*d), c.names) << c.index;
        EXPECT_EQ(d->programs[size_t(c.position)].kind, c.kind);
    }
    auto empty = NewDocument();
    // Index 5 in an empty list is past the end, so the program lands at position 0.
    EXPECT_EQ(empty->InsertNewProgram(5, "only", 1), 0);
    EXPECT_EQ(empty->InsertNewProgram(-1, "sfc", 0), 1);
    // An unknown language returns -1 and adds nothing, which is why the list still holds two
    // programs below.
    EXPECT_EQ(empty->InsertNewProgram(-1, "none", 4), -1);
    EXPECT_EQ(empty->programs.size(), 2u);
}

TEST_F(ProjectOperations, DeleteRenumbersAndForgetsTheDeletedActiveProgram) {
    for (const char* name : {"a", "b", "c"})
        doc->InsertNewProgram(-1, name, 2);
    // Program 0 is made active so that the delete hits the active one.
    doc->SelectProgram(0);
    doc->DeleteProgram(0);
    EXPECT_EQ(ProjectOperationsNames(*doc), (std::vector<std::string>{"b", "c"}));
    // No neighbour takes over as active program; a pointer that stayed would refer to a program no
    // longer in the list.
    EXPECT_EQ(ActivePointerCount(*doc), 0);
}

TEST_F(ProjectOperations, SelectingTheActiveIndexKeepsThePointersActivatingRecomputesThem) {
    doc->InsertNewProgram(-1, "il", 2);
    doc->InsertNewProgram(-1, "ladder", 1);
    doc->SelectProgram(0);
    doc->activeIL = nullptr; // as after a program was replaced from the controller
    // The index is already 0, so selecting it does not look up the pointers again and the cleared
    // one stays null.
    doc->SelectProgram(0);
    EXPECT_EQ(doc->activeIL, nullptr);
    // Same index, but activating sets the pointer from the list. Code that replaces a program in
    // place needs this call, not SelectProgram.
    doc->ActivateProgram(0);
    EXPECT_EQ(doc->activeIL, doc->programs[0].program.get());
    doc->SelectProgram(1);
    EXPECT_EQ(ActivePointerCount(*doc), 1);
    EXPECT_EQ(doc->GetActiveILProgram(), nullptr);
    // Changes the number alone: index 0 is the IL program while activeLadder still refers to
    // program 1.
    doc->SetActiveProgramIndex(0);
    EXPECT_EQ(doc->activeProgramIndex, 0);
    EXPECT_EQ(doc->activeLadder, doc->programs[1].program.get()) << "the pointers stay";
    // With two programs, 9 is out of range and the index keeps its value.
    doc->SetActiveProgramIndex(9);
    EXPECT_EQ(doc->activeProgramIndex, 0);
    // The list holds no SFC program, so there is nothing to find.
    EXPECT_EQ(doc->FindInSfcPrograms("S20"), 0);
}

// ---- Conversions -------------------------------------------------------------

TEST_F(ProjectOperations, ConversionsReplaceTheActiveProgramOnlyOnSuccess) {
    doc->InsertNewProgram(-1, "first", 2);
    doc->programs[0].program->m_steps = IlRows(SampleLines());
    doc->SelectProgram(0);

    // The entry stays in place with its name; its program and kind are exchanged, and the active
    // pointer moves from activeIL to activeLadder.
    ASSERT_EQ(doc->ConvertILToLadder(), 1);
    EXPECT_EQ(doc->programs[0].kind, ProgramKind::Ladder);
    EXPECT_EQ(doc->programs[0].name, "first");
    EXPECT_EQ(ActivePointerCount(*doc), 1);
    EXPECT_EQ(doc->activeLadder, doc->programs[0].program.get());

    // Returns no result, so success is read from the entry's kind and the pointers.
    doc->MakeILFromActive();
    EXPECT_EQ(doc->programs[0].kind, ProgramKind::IL);
    EXPECT_EQ(ActivePointerCount(*doc), 1);
    EXPECT_EQ(doc->activeIL, doc->programs[0].program.get());

    doc->programs[0].program->m_steps = IlRows({"LD X0", "OUT Y0"});
    ASSERT_EQ(doc->ConvertToFBD(), 1);
    EXPECT_EQ(doc->programs[0].kind, ProgramKind::FBD);
    EXPECT_EQ(doc->activeFbd, doc->programs[0].program.get());
    EXPECT_EQ(ActivePointerCount(*doc), 1);
    // The active program is FBD by now, so the call is refused with 0.
    EXPECT_EQ(doc->ConvertILToLadder(), 0) << "only an IL program converts";
}

TEST_F(ProjectOperations, ALadderThatDoesNotCompileStaysWithItsErrorText) {
    AddEntry(*doc, ProgramKind::Ladder, std::make_unique<ScriptedLadder>(SampleLines(), false), "l");
    // Kept to show that the very same object survives the failed conversion; the kind alone would
    // not reveal a replaced ladder.
    CProgramUnit* ladder = doc->programs[0].program.get();
    doc->SelectProgram(0);
    // A known start value: the test asks that the failure writes some other text, not which one.
    doc->compileErrorText = "before";
    EXPECT_EQ(doc->ConvertLadderToIL(), 0);
    EXPECT_EQ(doc->programs[0].program.get(), ladder);
    EXPECT_EQ(doc->activeLadder, ladder);
    EXPECT_NE(doc->compileErrorText, "before");
}

TEST_F(ProjectOperations, LadderToILTakesTheCompiledStatements) {
    AddEntry(*doc, ProgramKind::Ladder, std::make_unique<ScriptedLadder>(SampleLines()), "l");
    doc->SelectProgram(0);
    ASSERT_EQ(doc->ConvertLadderToIL(), 1);
    EXPECT_EQ(doc->programs[0].kind, ProgramKind::IL);
    const auto& steps = doc->programs[0].program->m_steps;
    // An assertion that ends the test, because row 5 is read next.
    ASSERT_EQ(steps.size(), SampleLines().size());
    EXPECT_EQ(steps[5].text, "MOV K10 D0");
    // The step count of the compiled row travels with its text into the IL program.
    EXPECT_EQ(steps[5].stepCount, 5);
    EXPECT_EQ(doc->GetActiveILProgram(), doc->programs[0].program.get());
}

// ---- Compile all -------------------------------------------------------------

TEST_F(ProjectOperations, CompileAllStopsAtTheFailingProgram) {
    // The raw pointers serve for reading the counters later; ownership passes to the document with
    // AddEntry.
    auto* first = new ScriptedLadder(SampleLines());
    auto failing = MakeIL({"LD X0", "BAD", "OUT Y0"});
    // The faulty statement is marked by hand, on the row and on the program; row 1 is then the row
    // the host is told.
    failing->m_steps[1].extra = 1;
    failing->hasErrors = 1;
    auto* third = new ScriptedLadder(SampleLines());
    AddEntry(*doc, ProgramKind::Ladder, std::unique_ptr<CProgramUnit>(first), "one");
    AddEntry(*doc, ProgramKind::IL, std::move(failing), "two");
    AddEntry(*doc, ProgramKind::Ladder, std::unique_ptr<CProgramUnit>(third), "three");
    // Large enough that only the marked error can stop the run.
    doc->programCapacity = 24000;

    EXPECT_EQ(doc->CompileAll(host), 0);
    EXPECT_EQ(doc->compileAllResult, 0);
    EXPECT_EQ(first->compileCount, 1);
    EXPECT_GT(first->rowCount, 0) << "the first was rebuilt from its statements";
    EXPECT_EQ(third->compileCount, 0);
    ASSERT_EQ(host.failed.size(), 1u);
    EXPECT_EQ(host.failed[0], (std::array<int32_t, 3>{1, ProgramKind::IL, 1}));
    // A program error skips the repaint, unlike exceeded capacity, which still repaints.
    EXPECT_TRUE(host.repainted.empty());
    // The flag is set at the start and cleared again although the run failed.
    EXPECT_EQ(host.flags, (std::vector<int32_t>{1, 0}));
}

TEST_F(ProjectOperations, EachProgramMustFitTheCapacityOnItsOwn) {
    // MOV K10 D0 takes 5 steps: 7 steps a program.
    const std::vector<std::string> seven = {"LD X0", "MOV K10 D0", "OUT Y0"};
    struct Case {
        int32_t capacity;
        int32_t result;
        int32_t compiledAfter;
    };
    // With capacity 10 both programs pass, though together they take 14 steps. With capacity 6 the
    // first one already exceeds it with 7, so the run ends after one compile.
    for (const Case& c : {Case{10, 1, 2}, Case{6, 0, 1}}) {
        auto d = NewDocument();
        auto* a = new ScriptedLadder(seven);
        auto* b = new ScriptedLadder(seven);
        AddEntry(*d, ProgramKind::Ladder, std::unique_ptr<CProgramUnit>(a), "a");
        AddEntry(*d, ProgramKind::Ladder, std::unique_ptr<CProgramUnit>(b), "b");
        d->programCapacity = c.capacity;
        ui.shown.clear();
        RecordingHost h;
        EXPECT_EQ(d->CompileAll(h), c.result) << c.capacity;
        EXPECT_EQ(a->compileCount + b->compileCount, c.compiledAfter) << c.capacity;
        EXPECT_EQ(ui.shown,
                  c.result ? std::vector<std::string>{} : std::vector<std::string>{PlaceholderText(61590)});
        EXPECT_EQ(h.repainted.size(), 1u) << "the views are repainted in both cases";
    }
}

TEST_F(ProjectOperations, CompileAllLaysOutFbdProgramsAndKeepsLadderDisplayFlags) {
    auto* ladder = new ScriptedLadder(SampleLines());
    // A mixed pattern, so that a rebuild that resets the flags to one value, or to another order,
    // is noticed.
    ladder->commentDisplayFlags = {1, 0, 1, 1};
    ladder->maxColumns = 14;
    AddEntry(*doc, ProgramKind::Ladder, std::unique_ptr<CProgramUnit>(ladder), "l");
    AddEntry(*doc, ProgramKind::FBD, MakeFbd({"LD X0", "OUT Y0"}), "f");
    doc->programCapacity = 24000;
    EXPECT_EQ(doc->CompileAll(host), 1);
    EXPECT_EQ(ladder->commentDisplayFlags, (std::array<int32_t, 4>{1, 0, 1, 1}));
    EXPECT_EQ(ladder->maxColumns, 14);
    EXPECT_FALSE(doc->programs[1].program->m_steps.empty());
}

// The real ladder compile: each ladder is compiled into statements and built
// again from them; a ladder that does not compile stops the run there.
TEST_F(ProjectOperations, CompileAllCompilesLaddersAndRebuildsThemFromTheirStatements) {
    // Installed before the first CompileAll, since the ladders below are not scripted and need the
    // real compile.
    InstallCompileHooks();
    auto good = MakeLadder(SampleLines());
    CLadderProgram* goodLadder = good.get();
    goodLadder->commentDisplayFlags = {0, 1, 1, 0};
    // A rung typed in without its coil.
    auto broken = std::make_unique<CLadderProgram>(ProgramStandalone);
    CLadderProgram* brokenLadder = broken.get();
    // Each text is one row of cells. The second rung has the contact X1 but an empty last cell
    // where the coil belongs.
    test::BuildEditableProgram(*brokenLadder, {". X:X0 - - - (:Y0", ". X:X1 - - - .", ". . . . . ."});
    auto after = MakeLadder(SampleLines());
    CLadderProgram* afterLadder = after.get();
    // Emptied so that statements appearing here would prove the run went past the broken ladder.
    afterLadder->m_steps.clear();
    AddEntry(*doc, ProgramKind::Ladder, std::move(good), "good");
    AddEntry(*doc, ProgramKind::Ladder, std::move(broken), "broken");
    AddEntry(*doc, ProgramKind::Ladder, std::move(after), "after");
    doc->programCapacity = 24000;

    EXPECT_EQ(doc->CompileAll(host), 0);
    EXPECT_EQ(test::TextsOf(goodLadder->m_steps), SampleLines());
    EXPECT_EQ(goodLadder->commentDisplayFlags, (std::array<int32_t, 4>{0, 1, 1, 0}));
    EXPECT_GT(goodLadder->rowCount, 0) << "rebuilt from its statements";
    ASSERT_EQ(host.failed.size(), 1u);
    // A ladder that does not compile has no statement row to point at, hence -1, where a faulty IL
    // program names its row.
    EXPECT_EQ(host.failed[0], (std::array<int32_t, 3>{1, ProgramKind::Ladder, -1}));
    EXPECT_TRUE(afterLadder->m_steps.empty()) << "the run stops at the failing program";

    // With the coil typed in the whole project compiles, and again the same.
    test::BuildEditableProgram(*brokenLadder, {". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", ". . . . . ."});
    // Drops the failure of the first run, so that the empty list at the end speaks for the two
    // runs below.
    host.failed.clear();
    const std::vector<std::string> twoRungs = {"LD X0", "OUT Y0", "LD X1", "OUT Y1"};
    // The second run starts from ladders the first one rebuilt, so a rung altered by the rebuild
    // would show up as different statements.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(doc->CompileAll(host), 1) << run;
        EXPECT_EQ(test::TextsOf(goodLadder->m_steps), SampleLines());
        EXPECT_EQ(test::TextsOf(brokenLadder->m_steps), twoRungs);
        EXPECT_EQ(test::TextsOf(afterLadder->m_steps), SampleLines());
    }
    EXPECT_TRUE(host.failed.empty());
}

TEST_F(ProjectOperations, ErrorCheckOfAProjectWithoutErrors) {
    AddEntry(*doc, ProgramKind::IL, MakeIL({"LD X000", "OUT Y000"}), "a");
    AddEntry(*doc, ProgramKind::IL, MakeIL({"END"}), "b");
    doc->programCapacity = 24000;
    doc->ErrorCheck(host);
    EXPECT_TRUE(host.errorList.empty());
    // The error list would also be empty if nothing had run; this message is what proves the check
    // was carried out.
    EXPECT_EQ(ui.shown, std::vector<std::string>{PlaceholderText(61596)});
}

TEST_F(ProjectOperations, ErrorCheckListsTheErrorsOfAllPrograms) {
    // Program a drives Y000 twice and program b ends with FEND instead of END. The test asks for
    // at least one error and for one text per error, not for particular ones.
    AddEntry(*doc, ProgramKind::IL, MakeIL({"LD X000", "OUT Y000", "OUT Y000"}), "a");
    AddEntry(*doc, ProgramKind::IL, MakeIL({"FEND"}), "b");
    doc->programCapacity = 24000;
    doc->ErrorCheck(host);
    EXPECT_FALSE(host.errorList.empty());
    EXPECT_EQ(host.errorTexts.size(), host.errorList.size());
}

// ---- Devices -----------------------------------------------------------------

TEST_F(ProjectOperations, PurgeKeepsOnlyTheCommentsOfUsedDevices) {
    AddEntry(*doc, ProgramKind::IL, MakeIL({"LD X000", "MOV K10 D0", "OUT Y001"}), "a");
    doc->comments->SetComment("X000", "used");
    doc->comments->SetComment("D0", "used too");
    doc->comments->SetComment("M100", "unused");
    doc->comments->SetCommentByKey(11, 1, "alias table");

    // The purge asks first; on Cancel even the unused comment stays.
    ui.answers = {MsgBox::IdCancel};
    doc->PurgeUnusedComments();
    EXPECT_EQ(doc->comments->GetComment("M100"), "unused");

    ui.answers = {MsgBox::IdOk};
    doc->PurgeUnusedComments();
    EXPECT_EQ(ui.shown.back(), PlaceholderText(62829));
    EXPECT_EQ(doc->comments->GetComment("X000"), "used");
    EXPECT_EQ(doc->comments->GetComment("D0"), "used too");
    EXPECT_EQ(doc->comments->GetComment("M100"), "");
    // The comment stored by key was the only one put in table 11, and the whole table is gone
    // after the purge.
    EXPECT_EQ(doc->comments->FindTable(11), nullptr);
    // Programs refer to the document's comments by pointer, so after the purge the program must
    // still point at the object the document holds.
    EXPECT_EQ(static_cast<CBooleanProgram&>(*doc->programs[0].program).projectComments, doc->comments.get());
}

TEST_F(ProjectOperations, InputsAndOutputsOutsideTheBaseUnitAndEveryModule) {
    // 12 base inputs and outputs; a module of 8 inputs (KVX04-8EXD), which
    // the addresses put at 16 to 23 (octal 20 to 27).
    ExpansionModule module;
    module.kind = 102;
    doc->modules = {module};
    // The module has only its kind so far; the check needs the addresses, so they are assigned
    // first.
    doc->AssignModuleAddresses();
    // The bounds count from one: 17 to 24 stand for the inputs 16 to 23.
    EXPECT_EQ(doc->modules[0].xStart, 17);
    EXPECT_EQ(doc->modules[0].xEnd, 24);
    // Device numbers are octal. X015 and X017 are 13 and 15, in the gap between the base inputs 0
    // to 11 and the module; X020 and X027 are 16 and 23, on the module; X030 is 24, past it. Y013
    // is 11, the last base output, and Y014 is 12, for which the input module offers nothing.
    AddEntry(*doc, ProgramKind::IL,
             MakeIL({"LD X000", "AND X015", "AND X017", "AND X020", "AND X027", "AND X030", "OUT Y013",
                     "OUT Y014"}),
             "a");
    // An entry already present shows that the check appends to the list and does not clear it.
    std::vector<std::string> outside = {"earlier"};
    EXPECT_EQ(doc->CheckIoRanges(outside), 0);
    // Sorted behind the first entry, so the order in which devices are found does not matter.
    std::sort(outside.begin() + 1, outside.end());
    EXPECT_EQ(outside, (std::vector<std::string>{"earlier", "X015", "X017", "X030", "Y014"}));

    doc->modules.clear();
    auto inside = NewDocument();
    AddEntry(*inside, ProgramKind::IL, MakeIL({"LD X013", "OUT Y000"}), "b");
    std::vector<std::string> none;
    // The result is 1 when no device lies outside; X013 is 11, the last base input.
    EXPECT_EQ(inside->CheckIoRanges(none), 1);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(inside->ExpansionModuleTypes(), std::vector<int32_t>{});
}

TEST_F(ProjectOperations, ShowAllCommentsReachesEveryNotation) {
    AddEntry(*doc, ProgramKind::IL, MakeIL({"END"}), "i");
    AddEntry(*doc, ProgramKind::Ladder, MakeLadder({"LD X0", "OUT Y0"}), "l");
    AddEntry(*doc, ProgramKind::FBD, MakeFbd({"LD X0", "OUT Y0"}), "f");
    // No program was selected, so the call has to go through the whole list and not just the
    // active program.
    doc->ShowAllComments(1);
    EXPECT_EQ(static_cast<CBooleanProgram&>(*doc->programs[0].program).commentsShown, 1);
    EXPECT_EQ(static_cast<CLadderProgram&>(*doc->programs[1].program).commentDisplayFlags,
              (std::array<int32_t, 4>{1, 1, 1, 1}));
    const auto& fbd = static_cast<CFBDProgram&>(*doc->programs[2].program);
    // FBD keeps three separate flags; each set to 1 gives 3.
    EXPECT_EQ(fbd.m_commentsShown + fbd.m_lineCommentsShown + fbd.m_elementCommentsShown, 3);
}

// ---- Commands ----------------------------------------------------------------

TEST_F(ProjectOperations, CommandEnableRules) {
    // Built once for the whole test: the rules look at the document and the host each time they
    // are asked, so later changes take effect without building the list again.
    auto commands = MakeDocumentCommands(*doc, host);
    auto enabled = [&](int32_t id) {
        auto it = std::find_if(commands.begin(), commands.end(), [&](const auto& c) { return c.id == id; });
        EXPECT_NE(it, commands.end()) << id;
        return it->enabled();
    };
    using namespace DocumentCommandId;
    EXPECT_FALSE(enabled(CompileAll)) << "no program";
    EXPECT_FALSE(enabled(DocumentCommandId::PLabelAlias));
    doc->InsertNewProgram(-1, "a", 2);
    EXPECT_TRUE(enabled(CompileAll));
    // While syncUpdate is set, compiling, the alias command and the error check are all off, even
    // though a program exists.
    doc->syncUpdate = 1;
    EXPECT_FALSE(enabled(CompileAll));
    EXPECT_FALSE(enabled(DocumentCommandId::PLabelAlias));
    EXPECT_FALSE(enabled(ErrorCheck));
    doc->syncUpdate = 0;
    host.monitoring = true;
    EXPECT_FALSE(enabled(ErrorCheck));
    host.monitoring = false;
    EXPECT_TRUE(enabled(ErrorCheck));

    EXPECT_TRUE(enabled(Replace));
    // Simulation blocks Replace, which changes programs, but leaves Find available.
    host.simulating = true;
    EXPECT_FALSE(enabled(Replace));
    EXPECT_TRUE(enabled(Find));
    host.access = 0;
    EXPECT_FALSE(enabled(Find));
    EXPECT_FALSE(enabled(FindAlternate));
    EXPECT_FALSE(enabled(ListFind));
    EXPECT_FALSE(enabled(MemoryProgram));
    host.access = 1;
    EXPECT_TRUE(enabled(MemoryProgram));
    // A program's password state alone disables the memory program, with access still granted.
    doc->programs[0].program->m_passwordState = 1;
    EXPECT_FALSE(enabled(MemoryProgram));

    EXPECT_FALSE(enabled(ProjectInfo));
    host.path = "/p/x.zrc";
    EXPECT_TRUE(enabled(ProjectInfo));

    for (auto [code, on] : {std::pair{4609, true}, {4353, true}, {4096, true}, {1, false}, {152, false}})
        EXPECT_EQ((host.modelCode = code, enabled(FirmwareUpdate)), on) << code;
    EXPECT_TRUE(enabled(PurgeComments));
    EXPECT_TRUE(enabled(PasswordWizard));
}

TEST_F(ProjectOperations, MemoryProgramOpensOnlyAfterASuccessfulCompileAll) {
    auto commands = MakeDocumentCommands(*doc, host);
    // Calls run directly without asking enabled, so what is tested is the command's own compile
    // before the dialog.
    auto run = [&](int32_t id) {
        std::find_if(commands.begin(), commands.end(), [&](const auto& c) { return c.id == id; })->run();
    };
    AddEntry(*doc, ProgramKind::IL, MakeIL({"LD X0", "OUT Y0"}), "a");
    doc->programCapacity = 24000;
    run(DocumentCommandId::MemoryProgram);
    EXPECT_EQ(host.dialogs, std::vector<DocumentDialog>{DocumentDialog::MemoryProgram});
    // Makes the next compile fail; the dialog count then stays at 1.
    static_cast<CBooleanProgram&>(*doc->programs[0].program).hasErrors = 1;
    run(DocumentCommandId::MemoryProgram);
    EXPECT_EQ(host.dialogs.size(), 1u);
    run(DocumentCommandId::ListFind);
    // The find list command resets the earlier results as well as opening its dialog.
    EXPECT_EQ(host.findAllResets, 1);
    EXPECT_EQ(host.dialogs.back(), DocumentDialog::FindAll);
}

} // namespace
} // namespace qv
