// Synchronous update and the compare with the controller over the fake
// controller on a pty: the program count word as the compare reads it, the
// statement comparisons, the read of the controller's code, the on-line
// update a ladder compile plans (write, compare, change one rung, compile,
// the frames go out and the controller holds the project's code), its
// failures and its cancel, and the flash save that leaves the mode.
#include "SyncUpdateSupport.h"
#include "compile/CompileCommand.h"
#include "core/ladder/CLadderCell.h"
#include "core/ladder/CLadderRow.h"
#include "link/ProgramCompare.h"
#include "link/UpdateFrameSender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace qv::test {
namespace {

using Area = FakeController::Area;

// ---- The program count word ---------------------------------------------------------

struct CountCase {
    // The first four numbers are the inputs of the decoder; the rest is what it must give back.
    uint16_t word;
    int32_t family, version, firmware;
    int32_t programs;
    // Text id of the refusal, 0 where the word is accepted. A refused word also decodes to 0
    // programs, so each row fills in either programs or refusal.
    int32_t refusal;
    const char* limitText; // the limit 61496 carries, or ""
};

class CompareCount : public ::testing::TestWithParam<CountCase> {};

// The decoder is called directly with the row's numbers, so no controller is connected here.
TEST_P(CompareCount, DecodesTheWordOrRefusesIt) {
    UseProgramTransferEnvironment();
    const CountCase& c = GetParam();
    const CompareProgramCount count = DecodeCompareProgramCount(c.word, c.family, c.version, c.firmware);
    EXPECT_EQ(count.programs, c.programs);
    EXPECT_EQ(count.refusal, c.refusal);
    // The text and the id must agree: an accepted word carries no text, and a refused one has a
    // text to show.
    EXPECT_EQ(count.refusalText.empty(), c.refusal == 0);
    // The limit is searched for only where the row gives one. The row for 280 expects the same
    // refusal as 32 but leaves its limit unchecked.
    if (*c.limitText) {
        EXPECT_NE(count.refusalText.find(c.limitText), std::string::npos) << count.refusalText;
    }
}

// The accepted words show that several values can name one count: 3, 19 and 99 all give 3
// programs. Word 40 gives 17, but only where family, version and firmware allow it: with family 4
// and version 20, firmware 2010 is taken and 2009 is refused with the limit 8.
INSTANTIATE_TEST_SUITE_P(Words, CompareCount,
                         ::testing::Values(CountCase{3, 0, 25, 2500, 3, 0, ""},
                                           CountCase{19, 0, 25, 2500, 3, 0, ""},
                                           CountCase{99, 0, 25, 2500, 3, 0, ""},
                                           // 40 names 17 programs: only a controller that takes 24.
                                           CountCase{40, 4, 21, 0, 17, 0, ""},
                                           CountCase{40, 4, 20, 2010, 17, 0, ""},
                                           CountCase{40, 4, 20, 2009, 0, kTooManyProgramsText, "8"},
                                           CountCase{40, 5, 19, 1930, 17, 0, ""},
                                           CountCase{40, 0, 25, 2500, 0, kTooManyProgramsText, "8"},
                                           CountCase{12, 0, 25, 2500, 0, kBadProgramCountText, ""},
                                           CountCase{0, 0, 25, 2500, 0, kBadProgramCountText, ""},
                                           CountCase{32, 2, 25, 2500, 0, kTooManyProgramsText, "8"},
                                           // 256 and above: the flag values of a locked project.
                                           CountCase{256, 0, 25, 2500, 0, kBadProgramCountText, ""},
                                           CountCase{261, 0, 25, 2500, 0, kUnreadableCountText, ""},
                                           CountCase{280, 0, 25, 2500, 0, kTooManyProgramsText, ""}));

// ---- The statement comparisons ------------------------------------------------------

std::vector<TextEntry> Entries(std::initializer_list<std::pair<int32_t, const char*>> list) {
    std::vector<TextEntry> entries;
    // Each pair gives the word count and the text of one statement. The last member, extra, starts
    // at 0, so a 1 found there later was set by the comparison.
    for (const auto& [words, text] : list)
        entries.push_back({words, TextEntryKind::Statement, text, 0});
    return entries;
}

// Lifts the difference marks out of the entries, so that a whole list can be checked against one
// literal.
std::vector<int32_t> Marks(const std::vector<TextEntry>& entries) {
    std::vector<int32_t> marks;
    for (const TextEntry& e : entries)
        marks.push_back(e.extra);
    return marks;
}

// SameStatementLists only answers whether the lists agree, while MarkStatementDifferences gives
// the same answer and also writes 1 into extra of the differing entries, in both lists. The two
// are checked on the same data so that they cannot drift apart.
TEST(StatementComparison, BlanksAtTheEndsDoNotCountButWordsAndTextsDo) {
    // The blank after "OUT Y0" and the one before "END" are the only differences, and neither may
    // count.
    auto a = Entries({{1, "LD X0"}, {1, "OUT Y0 "}, {1, " END"}});
    auto b = Entries({{1, "LD X0"}, {1, "OUT Y0"}, {1, "END"}});
    EXPECT_TRUE(SameStatementLists(a, b));
    EXPECT_TRUE(MarkStatementDifferences(a, b));
    EXPECT_EQ(Marks(a), (std::vector<int32_t>{0, 0, 0}));

    // Position 1 has equal texts but 2 words against 1, and position 2 differs by a second blank
    // inside the text, which does count. Position 3 exists only in d, so d gets one mark more than
    // c.
    auto c = Entries({{1, "LD X0"}, {2, "OUT Y0"}, {1, "LD  X1"}});
    auto d = Entries({{1, "LD X0"}, {1, "OUT Y0"}, {1, "LD X1"}, {1, "END"}});
    EXPECT_FALSE(SameStatementLists(c, d));
    EXPECT_FALSE(MarkStatementDifferences(c, d));
    EXPECT_EQ(Marks(c), (std::vector<int32_t>{0, 1, 1}));
    EXPECT_EQ(Marks(d), (std::vector<int32_t>{0, 1, 1, 1}));

    // Same entries, one list longer: only the surplus is marked.
    auto e = Entries({{1, "LD X0"}});
    auto f = Entries({{1, "LD X0"}, {1, "END"}});
    EXPECT_FALSE(MarkStatementDifferences(e, f));
    EXPECT_EQ(Marks(e), (std::vector<int32_t>{0}));
    EXPECT_EQ(Marks(f), (std::vector<int32_t>{0, 1}));
}

// All three conditions must hold: the first argument true, the second one of the accepted values
// (0, 1 and 5 pass, 2 does not) and a ladder program. The kind -1 matches no program kind and is
// refused like IL.
TEST(StatementComparison, AvailabilityOfSynchronousUpdate) {
    EXPECT_TRUE(SyncUpdateAvailable(true, 0, ProgramKind::Ladder));
    EXPECT_TRUE(SyncUpdateAvailable(true, 1, ProgramKind::Ladder));
    EXPECT_TRUE(SyncUpdateAvailable(true, 5, ProgramKind::Ladder));
    EXPECT_FALSE(SyncUpdateAvailable(false, 0, ProgramKind::Ladder));
    EXPECT_FALSE(SyncUpdateAvailable(true, 2, ProgramKind::Ladder));
    EXPECT_FALSE(SyncUpdateAvailable(true, 0, ProgramKind::IL));
    EXPECT_FALSE(SyncUpdateAvailable(true, 0, -1));
}

// ---- Over the fake controller -------------------------------------------------------

const std::vector<std::string> kLadder = {"LD X000",  "OUT Y000", "LD X001",
                                          "OUT Y001", "LD X002",  "OUT Y002"};
// None of the three statements is an END, nor is there one in kLadder; the read test relies on
// this. The size of this list is also the surplus expected when the program is protected.
const std::vector<std::string> kIl = {"LD X010", "AND X011", "OUT Y010"};

// Gives each test a project of two programs, ladder first and IL second, that the fake controller
// already holds. The tests then change one side or the other. Those that send an update keep the
// order SyncOn, EditRung, Compile, SendOnlineUpdate, since each step uses what the one before left
// in the document or returned.
class SyncUpdateRig : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.Connect({}));
        AddTestProgram(t.doc, ProgramKind::Ladder, "MAIN", kLadder);
        AddTestProgram(t.doc, ProgramKind::IL, "SUB", kIl);
        // The ladder is made the active program because Ladder() and Compile() work on the active
        // one.
        t.doc.ActivateProgram(0);
        ASSERT_EQ(t.Write(), 1) << TransferErrorText(t.doc);
        // Set only after the write, so the write itself ran with the version that Connect gave the
        // fake.
        t.rig.Fake().SetVersion(25);
    }

    // The pointer is dereferenced unchecked: a ladder program has to be active, as SetUp leaves
    // it.
    CLadderProgram& Ladder() { return *t.doc.GetActiveLadderProgram(); }

    // Synchronous update on, as the command leaves it after an equal compare.
    void SyncOn() {
        // With no answers scripted, the host says yes or OK to each question, so the toggle runs
        // through to its end. Its outcome is read from the document, and the last text shown
        // explains a failure.
        ToggleSyncUpdate(t.doc, t.rig.state, host, t.progress);
        ASSERT_EQ(t.doc.syncUpdate, 1) << (host.shown.empty() ? "" : host.shown.back());
    }

    // The contact of X001 becomes X005 or, with a second contact X003
    // after it, the rung grows by one step; its network's rows are recorded
    // as edited and its compiled record dropped, as the editor does.
    void EditRung(bool addContact) {
        CLadderProgram& ladder = Ladder();
        for (int32_t r = 0; r < int32_t(ladder.rows.size()); ++r) {
            // A missing row ends the inner loop at once and the search goes on with the next row.
            const CLadderRow* row = ladder.GetRow(r);
            for (int32_t c = 0; row && c < row->CellCount(); ++c) {
                CLadderCell* cell = row->GetCellAt(c);
                if (!cell || cell->text != "X001") continue;
                if (addContact) {
                    CLadderCell* next = row->GetCellAt(c + 1);
                    // The new contact takes the place of a piece of horizontal line, so no other
                    // cell has to move. Without such a cell to the right of X001 the edit cannot
                    // be made.
                    ASSERT_TRUE(next && next->kind == CellHorizontalLine);
                    next->kind = CellOpenContact;
                    next->text = "X003";
                } else {
                    cell->text = "X005";
                }
                // The edited network leaves the compiled list for the
                // changed one.
                auto& compiled = ladder.compiledNetworks;
                for (auto it = compiled.begin(); it != compiled.end(); ++it) {
                    if (it->firstRow > r || r > it->lastRow) continue;
                    // The range is copied before the erase, which invalidates the iterator; the
                    // loop is left right after it for the same reason. If the contact lies in row
                    // 2 and the network covers rows 2 to 3, then {2, 3} becomes the one changed
                    // range.
                    ladder.networkRanges = {{it->firstRow, it->lastRow}};
                    compiled.erase(it);
                    break;
                }
                // Compile() passes these ranges on as the changed rows. A contact outside every
                // compiled network would leave it nothing to plan from. A fatal assertion in a
                // helper ends only the helper, so the calling test still runs on.
                ASSERT_FALSE(ladder.networkRanges.empty());
                return;
            }
        }
        // Reached when the search finds no X001, for instance on a second call after the contact
        // was renamed to X005.
        FAIL() << "no contact X001";
    }

    // The compile command's work with synchronous update on.
    CompileCommandResult Compile() {
        // Builds the context by hand from the document: the compile itself as a callback, the
        // mode, the rows EditRung recorded, and the controller's program sizes and END flag.
        // RunLadderCompile returns the plan that SendOnlineUpdate later sends; no frame is sent
        // from here.
        CompileCommandContext context;
        ProjectDocument* doc = &t.doc;
        context.compile = [doc](std::string& text) {
            const int32_t ok = doc->CompileActiveProgram();
            // The error text is handed over only on failure, and the tests print it through
            // result.errorText.
            if (!ok) text = doc->compileErrorText;
            return ok;
        };
        context.programCapacity = t.doc.programCapacity;
        context.syncUpdate = t.doc.syncUpdate;
        context.changedRows = Ladder().networkRanges;
        context.programPosition = t.doc.activeProgramIndex;
        context.controller = {t.doc.plcProgramSizes, t.doc.plcEndPresent};
        CompileCommandResult result = RunLadderCompile(Ladder(), context);
        // The result only says that the mode has to end; applying that to the document is left to
        // the caller.
        if (result.endSyncUpdate) t.doc.syncUpdate = 0;
        return result;
    }

    CompareOutcome Compare() { return CompareWithPlc(t.doc, t.rig.state, host, t.progress); }

    // Reads the fake's program memory directly, without a frame, so the check does not depend on
    // the read code under test. 0x8000 is where the code of the first program starts.
    std::vector<uint16_t> ControllerWords(size_t count) {
        return t.rig.Fake().Words(Area::Program, 0x8000, count);
    }

    ProgramTransferRig t;
    // Must stay below t: members are initialised in the order of their declaration, and the host
    // keeps a reference to t.doc.
    ScriptedSyncHost host{t.doc};
};

TEST_F(SyncUpdateRig, CompareOfTheWrittenProjectIsEqualAndReadsTheControllerSizes) {
    const CompareOutcome outcome = Compare();
    ASSERT_TRUE(outcome.show) << (host.shown.empty() ? "" : host.shown.back());
    EXPECT_TRUE(outcome.same);
    EXPECT_EQ(StepTexts(outcome.controllerStatements), StepTexts(outcome.projectStatements));
    EXPECT_TRUE(host.WasAsked(kCompileAllFirstText));
    // The list has one entry for each program slot of the controller, not one for each program of
    // the project, so its size stays the same with two programs in use.
    EXPECT_EQ(t.doc.plcProgramSizes.size(), size_t(kControllerProgramSlots));
    const std::vector<uint16_t> code = ProjectCodeWords(t.doc);
    // The sizes are counted in code words. Their sum over both programs has to match the words the
    // project's own statements convert to.
    EXPECT_EQ(t.doc.plcProgramSizes[0] + t.doc.plcProgramSizes[1], int32_t(code.size()));
    // A compare that finds both sides equal does not switch the mode on by itself; that is left to
    // ToggleSyncUpdate.
    EXPECT_EQ(t.doc.syncUpdate, 0);
}

TEST_F(SyncUpdateRig, CompareMarksAChangedStatementAndLeavesOutProtectedPrograms) {
    // Only the project changes. The controller keeps AND X011 from the write in SetUp, so exactly
    // one statement differs and both lists keep their length.
    t.doc.programs[1].program->m_steps[1].text = "AND X012";
    CompareOutcome outcome = Compare();
    ASSERT_TRUE(outcome.show);
    EXPECT_FALSE(outcome.same);
    const auto marked =
        std::count_if(outcome.controllerStatements.begin(), outcome.controllerStatements.end(),
                      [](const TextEntry& e) { return e.extra == 1; });
    EXPECT_EQ(marked, 1);

    // A protected program is left out of the project's list: the
    // controller's copy of it is then surplus.
    t.doc.programs[1].program->m_steps[1].text = "AND X011";
    t.doc.programs[1].program->m_passwordState = 1;
    outcome = Compare();
    ASSERT_TRUE(outcome.show);
    EXPECT_FALSE(outcome.same);
    // The sizes are unsigned, so a controller list shorter than the project's would wrap to a huge
    // number and fail here too.
    EXPECT_EQ(outcome.controllerStatements.size() - outcome.projectStatements.size(), kIl.size());
}

TEST_F(SyncUpdateRig, CompareCancelledAtTheQuestionSendsNothing) {
    host.answers[kCompileAllFirstText] = MsgBox::IdCancel;
    // The write in SetUp has already left frames in the list, so the check is that their number
    // does not grow.
    const size_t frames = t.rig.Fake().Frames().size();
    EXPECT_FALSE(Compare().show);
    EXPECT_EQ(t.rig.Fake().Frames().size(), frames);
}

TEST_F(SyncUpdateRig, ReadOfAProgramUsesTheFamilysPieces) {
    ControllerCodeRead read;
    ASSERT_EQ(ReadProgramForCompare(t.doc, t.rig.state, t.progress, read), 1);
    // The whole list is searched, SetUp's write included. The count of two therefore also relies
    // on the write sending no frame of function 0x66.
    std::vector<uint16_t> counts;
    for (const FakeController::Frame& f : t.rig.Fake().Frames())
        if (f.Function() == 0x66) counts.push_back(f.Count());
    // Family 0 reads in pieces of 120 words: each program here fits one.
    EXPECT_EQ(counts.size(), 2u);
    // The piece asks for exactly the length of the program, not for a full 120 words.
    EXPECT_EQ(int32_t(counts[0]), read.programSizes[0]);
    EXPECT_EQ(EndsWithEndStatement(read.statements), 0);
}

TEST_F(SyncUpdateRig, AWordThatDoesNotDecodeFailsTheRead) {
    // Overwrites the start of the first program's code in the fake, past the project, so the
    // frames themselves are still answered normally and the failure comes from decoding.
    t.rig.Fake().SetWords(Area::Program, 0x8000, {0xFFFF, 0xFFFF, 0xFFFF});
    ControllerCodeRead read;
    EXPECT_EQ(ReadProgramForCompare(t.doc, t.rig.state, t.progress, read), 0);
    EXPECT_EQ(TransferErrorText(t.doc), ResourceString(kBadProgramCodeText));
}

// A reply with fewer data than asked fails the read with its text, so the
// compare never judges the missing words (the count word, a program's
// directory record or a piece of its code).
TEST_F(SyncUpdateRig, AReplyShortOfItsDataFailsTheRead) {
    // The frames of one clean read, to find each case's frame in the next.
    ControllerCodeRead read;
    // Frames are numbered from the connect on, so this is the index of the first frame the clean
    // read sends.
    const size_t first = t.rig.Fake().Frames().size();
    ASSERT_EQ(ReadProgramForCompare(t.doc, t.rig.state, t.progress, read), 1);
    // A copy, because the reads in the loop below add more frames to the fake's list.
    const auto frames = t.rig.Fake().Frames();
    const struct {
        const char* name;
        uint8_t function;
        uint16_t address;
    } cases[] = {
        {"count word", 0x6B, 0xF080}, {"directory record", 0x6B, 0xF000}, {"code piece", 0x66, 0x8000}};
    for (const auto& c : cases) {
        // Finds the frame in the clean read and uses its distance from first. If the clean read
        // started at frame 40 and the wanted frame was number 47, the distance is 7; a read that
        // starts at frame 60 then has to fail at 67. This works because each read repeats the same
        // order of frames up to the fault.
        size_t at = first;
        // The address is needed as well as the function, since the count word and the directory
        // record are both read with 0x6B.
        while (at < frames.size() &&
               !(frames[at].Function() == c.function && frames[at].Address() == c.address))
            ++at;
        ASSERT_LT(at, frames.size()) << c.name;
        // The same frame of the next read, which starts where the fake stands now.
        t.rig.Fake().FailFrame(t.rig.Fake().Frames().size() + (at - first), FakeController::Fault::ShortData);
        EXPECT_EQ(ReadProgramForCompare(t.doc, t.rig.state, t.progress, read), 0) << c.name;
        EXPECT_EQ(TransferErrorText(t.doc), ResourceString(kCompareReadFailedText)) << c.name;
    }
}

TEST_F(SyncUpdateRig, SynchronousUpdateGoesOnOnlyWhenTheProjectIsTheControllers) {
    SyncOn();
    EXPECT_TRUE(host.WasAsked(kCompareFirstText));
    // Has to be checked before the second half: the host keeps every question asked, and the
    // toggles below do raise this one.
    EXPECT_FALSE(host.WasAsked(kProjectDiffersText));
    EXPECT_EQ(host.compiles, 1);

    // A different project: the user declines the read from the controller.
    t.doc.syncUpdate = 0;
    // The change stays in place for the rest of the test. The host's read only counts the call and
    // returns readSucceeds, so the project still differs at each later toggle and the question
    // comes up again.
    t.doc.programs[1].program->m_steps[1].text = "AND X012";
    host.answers[kProjectDiffersText] = MsgBox::IdCancel;
    ToggleSyncUpdate(t.doc, t.rig.state, host, t.progress);
    EXPECT_EQ(t.doc.syncUpdate, 0);
    EXPECT_EQ(host.reads, 0);

    // Agrees: the mode stays on when the read succeeds, not when it fails.
    host.answers[kProjectDiffersText] = MsgBox::IdOk;
    ToggleSyncUpdate(t.doc, t.rig.state, host, t.progress);
    EXPECT_EQ(t.doc.syncUpdate, 1);
    // Switched off by hand so that the next toggle starts from the mode being off.
    t.doc.syncUpdate = 0;
    host.readSucceeds = false;
    ToggleSyncUpdate(t.doc, t.rig.state, host, t.progress);
    EXPECT_EQ(t.doc.syncUpdate, 0);
}

TEST_F(SyncUpdateRig, CancelledInstructionTableOrQuestionLeavesTheModeOff) {
    host.tableAccepted = false;
    ToggleSyncUpdate(t.doc, t.rig.state, host, t.progress);
    EXPECT_EQ(t.doc.syncUpdate, 0);
    // The table is accepted again so that the second toggle gets as far as the question, which
    // then stops it.
    host.tableAccepted = true;
    host.answers[kCompareFirstText] = MsgBox::IdCancel;
    ToggleSyncUpdate(t.doc, t.rig.state, host, t.progress);
    EXPECT_EQ(t.doc.syncUpdate, 0);
    // Covers both toggles: each was given up before the project was compiled.
    EXPECT_EQ(host.compiles, 0);
}

struct RungChange {
    const char* name;
    bool longer; // a contact is added
};

// The rig already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class SyncUpdateChange : public SyncUpdateRig, public ::testing::WithParamInterface<RungChange> {};

// Follows one edit the whole way: the compile plans the update, the frames go out in a fixed
// order, and the controller's memory, the recorded sizes and a fresh compare all have to agree
// with the project afterwards.
TEST_P(SyncUpdateChange, CompiledRungReachesTheControllerAndCompareStaysEqual) {
    SyncOn();
    EditRung(GetParam().longer);
    const CompileCommandResult result = Compile();
    ASSERT_EQ(result.ok, 1) << result.messageId << " " << result.errorText;
    ASSERT_EQ(result.sendUpdate, 1);
    EXPECT_EQ(result.plan.Longer(), GetParam().longer);

    const size_t first = t.rig.Fake().Frames().size();
    const UpdateSendResult sent = SendOnlineUpdate(t.doc, t.rig.state, result.plan, t.progress);
    ASSERT_EQ(sent.ok, 1) << sent.message;
    EXPECT_EQ(sent.message, ResourceString(kUpdateWrittenText));
    EXPECT_EQ(t.doc.syncUpdate, 1);
    // A rung that grew needs two more frames, 0x6B and 0x6A, ahead of the three that any change
    // sends.
    const std::vector<uint8_t> expected = GetParam().longer
                                              ? std::vector<uint8_t>{0x6B, 0x6A, 0x67, 0x69, 0x68}
                                              : std::vector<uint8_t>{0x67, 0x69, 0x68};
    std::vector<uint8_t> functions;
    const auto frames = t.rig.Fake().Frames();
    for (size_t i = first; i < frames.size(); ++i) {
        // The opening 0x6B is told apart by its address. Dropping every 0x6B would also hide the
        // one that belongs to a longer update.
        const FakeController::Frame& f = frames[i];
        // The transfer open reads the mask word and the model first.
        if (f.Function() == 0x03 || (f.Function() == 0x6B && f.Address() == 0xF0EB)) continue;
        functions.push_back(f.Function());
    }
    EXPECT_EQ(functions, expected);

    // Taken after the compile, so these are the words of the edited rung. The whole code is
    // compared, which also shows that the IL program behind a longer ladder was moved up intact.
    const std::vector<uint16_t> code = ProjectCodeWords(t.doc);
    EXPECT_EQ(ControllerWords(code.size()), code);
    EXPECT_EQ(t.doc.plcProgramSizes[0] + t.doc.plcProgramSizes[1], int32_t(code.size()));
    // The controller's directory holds the new length as well.
    EXPECT_EQ(t.rig.Fake().Word(Area::Data, 0xF000) & 0xFF, t.doc.plcProgramSizes[0] >> 8);

    const CompareOutcome again = Compare();
    ASSERT_TRUE(again.show);
    EXPECT_TRUE(again.same);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Rungs, SyncUpdateChange,
                         ::testing::Values(RungChange{"SameLength", false}, RungChange{"Longer", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SyncUpdateRig, AFailedUpdateEndsTheMode) {
    SyncOn();
    EditRung(false);
    const CompileCommandResult result = Compile();
    ASSERT_EQ(result.sendUpdate, 1);
    // 0x69 is the middle one of the three frames of a same-length change, so the failure comes
    // after 0x67 has already gone out.
    t.rig.Fake().FailFunction(0x69, 0, FakeController::Fault::WrongFunction);
    const UpdateSendResult sent = SendOnlineUpdate(t.doc, t.rig.state, result.plan, t.progress);
    EXPECT_EQ(sent.ok, 0);
    EXPECT_EQ(sent.message, ResourceString(kUpdateFailedText));
    EXPECT_EQ(t.doc.syncUpdate, 0);
}

TEST_F(SyncUpdateRig, CancelBeforeTheFirstFrameSendsNothingAndEndsTheMode) {
    SyncOn();
    EditRung(false);
    const CompileCommandResult result = Compile();
    ASSERT_EQ(result.sendUpdate, 1);
    const size_t first = t.rig.Fake().Frames().size();
    // Set before the call, so the sender finds the request at its first look. Not even the opening
    // reads of the mask word and the model may go out.
    std::atomic<bool> cancel{true};
    const UpdateSendResult sent = SendOnlineUpdate(t.doc, t.rig.state, result.plan, t.progress, &cancel);
    EXPECT_TRUE(sent.cancelled);
    EXPECT_EQ(t.rig.Fake().Frames().size(), first);
    // The edit has not reached the controller, so the two sides no longer agree and the mode
    // cannot stay on.
    EXPECT_EQ(t.doc.syncUpdate, 0);
}

// ---- Leaving the mode: the flash save ---------------------------------------------

struct FlashCase {
    const char* name;
    int32_t family;
    uint16_t version;
    int answer; // to 62803
    // Whether the question is expected at all; where it is not, the answer above has no effect.
    bool asked;
    size_t saves;
    // 1 also where no save was needed, as in the rows with 0 saves that were not asked. Only the
    // declined question gives 0.
    int32_t result;
};

class FlashSave : public ::testing::TestWithParam<FlashCase> {};

TEST_P(FlashSave, SavesWhereTheControllerNeedsIt) {
    const FlashCase& c = GetParam();
    ProgramTransferRig t;
    ASSERT_TRUE(t.Connect({c.family, c.version}));
    ScriptedSyncHost host(t.doc);
    host.answers[kStopForFlashText] = c.answer;
    // Set directly, because this test writes no program that a compare could find equal.
    t.doc.syncUpdate = 1;
    FlashSaveOptions options;
    options.step = std::chrono::milliseconds(1);
    EXPECT_EQ(SaveProgramToFlash(t.doc, t.rig.state, host, t.progress, options), c.result);
    // The mode ends in each row, even where the user declines the save.
    EXPECT_EQ(t.doc.syncUpdate, 0);
    EXPECT_EQ(host.WasAsked(kStopForFlashText), c.asked);
    EXPECT_EQ(t.rig.Fake().FlashSaves(), c.saves);
    // The version is kept in tenths: 23 is shown as 2.3 and 11 as 1.1.
    const std::string version = ResourceString(kVersionLabelText) + std::to_string(c.version / 10) + "." +
                                std::to_string(c.version % 10);
    // The label may come with any of the updates, so all of them are searched, not just the last.
    bool paneSet = false;
    for (const ProgressUpdate& u : t.Updates())
        paneSet = paneSet || (u.statusPane == kVersionPane && u.statusText == version);
    EXPECT_TRUE(paneSet);
    // A controller that saved was stopped first.
    if (c.saves) {
        EXPECT_FALSE(t.rig.Fake().Running());
    }
}

// Family 0 is asked at version 23 but not at 11, and family 5 is not asked at 23 either. The
// declined row differs from Family0 only in its answer.
INSTANTIATE_TEST_SUITE_P(Controllers, FlashSave,
                         ::testing::Values(FlashCase{"OldFamily0", 0, 11, MsgBox::IdYes, false, 0, 1},
                                           FlashCase{"Family0", 0, 23, MsgBox::IdYes, true, 1, 1},
                                           FlashCase{"Declined", 0, 23, MsgBox::IdNo, true, 0, 0},
                                           FlashCase{"Family5", 5, 23, MsgBox::IdYes, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlashSaveFault, AFlashReplyThatNeverComesIsReported) {
    ProgramTransferRig t;
    ASSERT_TRUE(t.Connect({0, 23}));
    ScriptedSyncHost host(t.doc);
    // No answer is scripted, so the host agrees to the stop and the save gets as far as its 0x6C
    // frames, where the reply is held back.
    t.rig.Fake().FailFunction(0x6C, 1, FakeController::Fault::NoReply);
    FlashSaveOptions options;
    options.step = std::chrono::milliseconds(1);
    // Bounds the wait for the missing reply, so the test ends soon after 200 ms.
    options.replyTimeoutMs = 200;
    EXPECT_EQ(SaveProgramToFlash(t.doc, t.rig.state, host, t.progress, options), 0);
    EXPECT_TRUE(host.WasShown(kFlashFailedText));
}

} // namespace
} // namespace qv::test
