// The IL view's device replace: in the selected statement with its refusals,
// in the shown program as one undo action, a replace range, and in every
// program of a project (IL, ladder, SFC and FBD programs).
#include "editors/il/ILReplace.h"

#include "core/il/CBooleanProgram.h"
#include "core/services/CResTextService.h"
#include "core/services/CVorbixLib.h"
#include "core/services/ResourceStrings.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "document/CDeviceCommentStore.h"
#include "document/MessageText.h"
#include "document/ReplaceTarget.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILReplaceHost.h"
#include "editors/ladder/LadderUndoHistory.h"
#include "editors/ladder/ProgramReplaceUndo.h"
#include "editors/ladder/ReplaceAllReport.h"
#include "support/ScriptedUiServices.h"
#include "support/sfc/SfcChartText.h"
#include "tests/editors/il/FakeILEditorHost.h"
#include "tests/editors/ladder/LadderSearchFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace qv::test {
namespace {

// Looks the message up through the text service at run time, so the expectations follow the
// resource text instead of repeating it as a literal.
std::string ILReplaceErrorText(int32_t code) {
    return CResTextService::Instance()->FindBooleanErrStr(code);
}

// The shown program is an entry of the project's list (or a block outside
// it), and the grid rebuilds are counted.
class ProjectILHost : public FakeILEditorHost, public ILReplaceHost {
public:
    // Falls back to the base's own program while `shown` is null. Setting `shown` redirects Load
    // and Texts together, because both go through this method.
    CBooleanProgram* Program() override { return shown ? shown : &program; }
    void GridChanged(int32_t) override { ++gridChanges; }
    std::vector<ProgramEntry>* Programs() override { return list; }
    int32_t CurrentProgramIndex() override { return current; }
    // Holds the undo steps of programs changed while another one was shown. They wait here until
    // an undo of that program takes them over.
    ProgramUndoSteps* PendingUndo() override { return &pending; }

    ProgramUndoSteps pending;
    // Not owned. In the project tests it points at a program held by a list entry, or at a block
    // inside one.
    CBooleanProgram* shown = nullptr;
    // Not owned; null means there is no project, and an All request then still covers the shown
    // program.
    std::vector<ProgramEntry>* list = nullptr;
    int32_t current = -1;
    int32_t gridChanges = 0;
};

class ILReplaceTest : public ::testing::Test, public WithFakeVorbix {
protected:
    ILReplaceTest() {
        // The host and the program share one store, so a comment moved by a replace is the one the
        // comment rows are built from.
        host.comments = &comments;
        host.program.projectComments = &comments;
    }

    // The statements with their step counts, the device-comment rows built.
    void Load(const std::vector<std::string>& lines) {
        CBooleanProgram& program = *host.Program();
        // Set again here because Program() may be a list entry or an SFC block, which the
        // constructor did not wire to the store.
        program.projectComments = &comments;
        program.commentsShown = 1;
        program.Rows() = IlRows(lines, [](const std::string& s) { return GetVorbixLib().GetStepCount(s); });
        // Comment rows are inserted at this point, so a program row need not keep its index in
        // `lines`. With comments on D0 and D1, "MOV D0 D1", "END" becomes four rows and END moves
        // from 1 to 3.
        editor.ShowProgram(true);
    }
    // Takes a program row and converts it to the editor's item number; -1 leaves nothing selected.
    void SelectRow(int32_t row) {
        editor.Selection().DeselectAll();
        if (row >= 0) editor.Selection().Select(editor.RowToItem(row));
    }
    // Comment rows are included, so expected lists must name them with their leading semicolon.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const TextEntry& row : host.Program()->Rows())
            texts.push_back(row.text);
        return texts;
    }
    // Gives a fresh undo object on each call. The actions themselves outlive it, which is why
    // Undo().Undo() followed by Undo().Redo() works on the same action.
    ILUndo Undo() { return editor.UndoOfProgram(); }

    ScriptedUiServices ui;
    CDeviceCommentStore comments;
    ProjectILHost host;
    // Members are initialised in declaration order, so this must stay after `host` and before
    // `replace`, which takes references to both.
    ILEditor editor{host};
    // The validator reads this set when it is called, so a test can fill it after the fixture is
    // built.
    std::set<std::string> refused;
    std::vector<std::string> checked;
    // The validator sees the statement as it would read after the replace, and true accepts it. To
    // refuse D0 to D10 in "MOV D0 D1", the set must therefore hold "MOV D10 D1".
    ILReplace replace{editor, host, [this](const std::string& statement) {
                          checked.push_back(statement);
                          return !refused.contains(statement);
                      }};
};

struct SelectedCase {
    const char* name;
    int32_t row; // the selected program row, -1 for none
    const char* oldDevice;
    const char* newDevice;
    const char* refuse;   // a statement the validator refuses, or ""
    int32_t error;        // the IL error text shown, -1 for none
    const char* rowAfter; // the row's text afterwards ("" = unchanged)
    bool recorded;        // an undo action 5 was recorded
};

TEST_F(ILReplaceTest, ReplaceInTheSelectedStatement) {
    // No device has a comment in this test, so Load adds no rows and the row numbers in the cases
    // are positions in this list.
    const std::vector<std::string> lines = {"LD X000",      "MOV K4M0 D10", "MOV D0 D1", "*network",
                                            "ASC AB D0 D0", "CJ P3",        "END"};
    // The grid shows CJ P3 as CJ MOTOR; the program keeps the label.
    host.aliases = {{3, "MOTOR"}};
    // Two kinds of "nothing changed" are told apart. M0 within K4M0 is left alone without a
    // message, while D5, absent from "MOV D0 D1", gives DeviceNotUsed. Short names are brought to
    // full form first: x0 finds X000 and x1 is written as X001.
    const SelectedCase cases[] = {
        {"nothing selected", -1, "D0", "D10", "", -1, "", false},
        {"an operand", 2, "D0", "D10", "", -1, "MOV D10 D1", true},
        {"typed in lower case and short", 0, "x0", "x1", "", -1, "LD X001", true},
        {"every whole operand", 2, "D1", "D0", "", -1, "MOV D0 D0", true},
        {"only inside a composite operand", 1, "M0", "M1", "", -1, "", false},
        {"the statement does not use it", 2, "D5", "D6", "", ILReplaceError::DeviceNotUsed, "", false},
        {"a comment row", 3, "D0", "D10", "", ILReplaceError::DeviceNotUsed, "", false},
        {"a K constant", 2, "D0", "K5", "", ILReplaceError::NoDevice, "", false},
        {"the validator refuses", 2, "D0", "D10", "MOV D10 D1", ILReplaceError::StatementRefused, "", false},
        {"the text of ASC is one operand", 4, "D0", "D7", "", -1, "ASC AB D0 D7", true},
        {"a label shown by its alias", 5, "P3", "P4", "", -1, "CJ P4", true},
    };
    for (const SelectedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloaded for each case, since an earlier one may have rewritten the row: "MOV D0 D1" is
        // used by several cases and must start unchanged in each.
        Load(lines);
        ui.shown.clear();
        refused = {c.refuse};
        SelectRow(c.row);
        const std::vector<std::string> before = Texts();
        replace.OnReplace(ReplaceRequest{1, c.oldDevice, c.newDevice}, 0);
        EXPECT_EQ(ui.shown, c.error < 0 ? std::vector<std::string>{}
                                        : std::vector<std::string>{ILReplaceErrorText(c.error)});
        std::vector<std::string> expected = before;
        if (*c.rowAfter) expected[size_t(c.row)] = c.rowAfter;
        EXPECT_EQ(Texts(), expected);
        // UndoKind gives -1 when no action is recorded, so a refused or skipped replace must leave
        // no undo behind.
        EXPECT_EQ(Undo().UndoKind(), c.recorded ? int32_t(ILUndoKind::Replace) : -1);
        // A request that ends without an error keeps the row selected, even when it changed
        // nothing, as with M0 in K4M0.
        if (c.row >= 0 && c.error < 0) {
            EXPECT_EQ(editor.FirstSelected(), editor.RowToItem(c.row));
        }
        // Drops this case's action, so that a later case expecting -1 does not find it.
        host.program.undoRecords.clear();
    }
}

TEST_F(ILReplaceTest, SelectedReplaceRecountsStepsRebuildsCommentRowsAndUndoes) {
    comments.SetComment("D0", "PRESS");
    comments.SetComment("D1", "TARGET");
    Load({"MOV D0 D1", "END"});
    ASSERT_EQ(Texts(), (std::vector<std::string>{"MOV D0 D1", ";D0=PRESS", ";D1=TARGET", "END"}));
    host.program.Rows()[0].stepCount = 1; // a stale count is not kept
    SelectRow(0);
    replace.OnReplace(ReplaceRequest{1, "D0", "D7"}, 0);
    // D7 has no comment, so the D0 comment row disappears rather than being renamed, and END moves
    // up from row 3 to row 2.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"MOV D7 D1", ";D1=TARGET", "END"}));
    EXPECT_EQ(host.program.Rows()[0].stepCount, GetVorbixLib().GetStepCount("MOV D7 D1"));
    EXPECT_EQ(comments.GetComment("D0"), "PRESS"); // not kept: stays with D0
    Undo().Undo();
    // The undo brings back the comment row as well as the statement, so the row count returns from
    // three to four.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"MOV D0 D1", ";D0=PRESS", ";D1=TARGET", "END"}));
}

// The comment moves once, as its characters.
TEST_F(ILReplaceTest, KeepingCommentsMovesTheCommentOnce) {
    struct Case {
        const char* name;
        int32_t mode;
    };
    // The mode is a set of flags. With neither InProgram nor All set, the request applies to the
    // selected statement.
    for (const Case& c : {Case{"selected statement", ReplaceParam::KeepComments},
                          Case{"shown program", ReplaceParam::InProgram | ReplaceParam::KeepComments},
                          Case{"all programs", ReplaceParam::All | ReplaceParam::KeepComments}}) {
        SCOPED_TRACE(c.name);
        // The previous case left the comment on D9, so the store has to start empty again.
        comments.Clear();
        comments.SetComment("D0", "馬達運轉");
        // Two statements use D0, so the wider modes change both. Moving the comment once per
        // changed statement could put D0's by then empty comment over the one on D9.
        Load({"MOV D0 D1", "ADD D0 D2 D3", "END"});
        SelectRow(0);
        replace.OnReplace(ReplaceRequest{1, "D0", "D9"}, c.mode);
        EXPECT_EQ(comments.GetComment("D9"), "馬達運轉");
        EXPECT_EQ(comments.GetComment("D0"), "");
        EXPECT_EQ(Texts()[1], ";D9=馬達運轉");
    }
}

TEST_F(ILReplaceTest, ReplaceInProgramIsOneActionOverExactlyTheChangedRows) {
    comments.SetComment("D10", "LEVEL");
    // D10 is already used by "MOV D5 D10". An undo that simply turned D10 back into D0 would
    // damage that row, so the action has to know which rows it changed.
    const std::vector<std::string> lines = {"LD X000",  "MOV D0 D1",    "MOV D5 D10",
                                            "*network", "ADD D0 D0 D2", "MOV K4M0 D0",
                                            "BAD D0",   "MOV D0 D3",    "END"};
    Load(lines);
    // Index 7 counts the comment row Load puts after "MOV D5 D10": that row is 3, the network
    // comment 4, ADD 5, "MOV K4M0 D0" 6 and "BAD D0" 7.
    host.program.Rows()[7].extra = 1; // BAD D0, marked invalid: never rewritten
    const std::vector<std::string> original = Texts();
    // Makes the validator refuse the last MOV. In program mode that row is passed over without an
    // error text and the others are still replaced.
    refused = {"MOV D10 D3"};
    host.gridChanges = 0;
    replace.OnReplace(ReplaceRequest{1, "d0", "d10"}, ReplaceParam::InProgram);
    // A comment row is built per commented operand, so "ADD D10 D10 D2" is followed by two equal
    // rows.
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"LD X000", "MOV D10 D1", ";D10=LEVEL", "MOV D5 D10", ";D10=LEVEL",
                                        "*network", "ADD D10 D10 D2", ";D10=LEVEL", ";D10=LEVEL",
                                        "MOV K4M0 D10", ";D10=LEVEL", "BAD D0", "MOV D0 D3", "END"}));
    EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(kILReplaceFinishedText)});
    // Three statements change, yet the grid is rebuilt once for the whole pass.
    EXPECT_EQ(host.gridChanges, 1);
    EXPECT_EQ(host.program.undoRecords.size(), 1u);
    EXPECT_EQ(Undo().UndoKind(), int32_t(ILUndoKind::ReplaceAll));

    // The row that used D10 before the replace keeps it.
    host.gridChanges = 0;
    Undo().Undo();
    EXPECT_EQ(Texts(), original);
    EXPECT_EQ(host.gridChanges, 1);
    Undo().Redo();
    // After the redo "MOV D10 D1" has its own comment row at 2, which puts "MOV D5 D10" at 3
    // instead of 2.
    EXPECT_EQ(Texts()[3], "MOV D5 D10");
    EXPECT_EQ(Texts()[1], "MOV D10 D1");
}

TEST_F(ILReplaceTest, AReplaceRangeSendsOneRequestPerPair) {
    Load({"MOV D0 D100", "MOV D1 D101", "MOV D2 D102", "END"});
    // Both devices advance together, giving D0 to D10, D1 to D11 and D2 to D12, each sent as a
    // separate request.
    const int32_t sent =
        SendReplaceSeries(ReplaceRequest{1, "D0", "D10"}, 3,
                          [this](const ReplaceRequest& r) { replace.OnReplace(r, ReplaceParam::InProgram); });
    EXPECT_EQ(sent, 3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"MOV D10 D100", "MOV D11 D101", "MOV D12 D102", "END"}));
    EXPECT_EQ(ui.shown, std::vector<std::string>(3, ResourceString(kILReplaceFinishedText)));
    Undo().Undo();
    // Each pair is its own action and the latest one replaces the one before. A single undo gives
    // back D12 to D2, and nothing is left to undo for the first two pairs.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"MOV D10 D100", "MOV D11 D101", "MOV D2 D102", "END"}));
    EXPECT_FALSE(Undo().CanUndo());
}

TEST_F(ILReplaceTest, NothingReplacedRecordsNothingButStillReports) {
    Load({"MOV D0 D1", "END"});
    SelectRow(0);
    // Leaves an action and the text "MOV D5 D1" for the requests below to start from.
    replace.OnReplace(ReplaceRequest{1, "D0", "D5"}, 0);
    ASSERT_TRUE(Undo().CanUndo());
    for (const char* newDevice : {"K5", "D0"}) {
        SCOPED_TRACE(newDevice);
        ui.shown.clear();
        replace.OnReplace(ReplaceRequest{1, "D5", newDevice}, ReplaceParam::InProgram);
        EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(kILReplaceFinishedText)});
    }
    // The text equals the loaded one again. Undoing the first request would therefore show D0,
    // while undoing the latest shows D5, which tells the two apart.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"MOV D0 D1", "END"}));
    // D5 -> K5 was skipped, D5 -> D0 replaced: undo takes that back.
    Undo().Undo();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"MOV D5 D1", "END"}));
}

TEST_F(ILReplaceTest, NoRequestRunsWhileTheProgramMayNotBeEdited) {
    Load({"MOV D0 D1", "END"});
    SelectRow(0);
    host.monitoring = true;
    EXPECT_FALSE(replace.OnReplaceDialog());
    replace.OnReplace(ReplaceRequest{1, "D0", "D5"}, ReplaceParam::InProgram);
    // Monitoring is switched off before the password state is set, so each condition has to block
    // a request by itself.
    host.monitoring = false;
    host.program.m_passwordState = 1;
    replace.OnReplace(ReplaceRequest{1, "D0", "D5"}, 0);
    EXPECT_EQ(host.program.Rows()[0].text, "MOV D0 D1");
    // A blocked request ends silently, without even the finished message that a program replace
    // shows when it changes nothing.
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ILReplaceTest, TheDialogCommandKeepsOnlyTheFirstSelectedItem) {
    Load({"LD X000", "OUT Y000", "END"});
    editor.Selection().Select(1);
    editor.Selection().Select(2);
    editor.Selection().SetRangeOrigin(1);
    EXPECT_TRUE(replace.OnReplaceDialog());
    EXPECT_EQ(editor.Selection().Selected(), (std::set<int32_t>{0}));
    EXPECT_EQ(editor.Selection().RangeOrigin(), -1);
}

// A project of an IL program, two ladder programs and an FBD program, with
// the shown IL program as its last entry.
class ILReplaceProjectTest : public ILReplaceTest, public SearchProject {
protected:
    // The index the shown program gets when it is appended, so the base project must supply
    // exactly four entries before it.
    static constexpr int32_t kShownIL = 4;

    ILReplaceProjectTest() {
        programs.push_back({ProgramKind::IL, std::make_unique<CBooleanProgram>(), "il", kShownIL});
        // Points at the object the entry's unique_ptr owns, so it stays valid if the vector
        // reallocates. The cast is unchecked and relies on the entry being an IL program.
        host.shown = &static_cast<CBooleanProgram&>(*programs[kShownIL].program);
        host.list = &programs;
        host.current = kShownIL;
    }
};

TEST_F(ILReplaceProjectTest, ReplaceAllReachesEveryProgram) {
    comments.SetComment("D1", "SPEED");
    Load({"LD X000", "MOV D1 D2", "END"});
    replace.OnReplace(ReplaceRequest{1, "D1", "D5"}, ReplaceParam::All | ReplaceParam::KeepComments);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"LD X000", "MOV D5 D2", ";D5=SPEED", "END"}));
    EXPECT_EQ(Undo().UndoKind(), int32_t(ILUndoKind::ReplaceAll));
    const std::vector<TextEntry>& other = IL().Rows();
    // Stops the test before rows 2 and 3 are indexed. The fourth row is the comment row, rebuilt
    // here although this program is not shown.
    ASSERT_EQ(other.size(), 4u);
    EXPECT_EQ(other[2].text, "MOV D5 D20");
    EXPECT_EQ(other[2].stepCount, GetVorbixLib().GetStepCount("MOV D5 D20"));
    EXPECT_EQ(other[3].text, ";D5=SPEED");
    // A program that is not shown gets no action of its own at this point; its steps wait in the
    // host's pending list.
    EXPECT_TRUE(IL().undoRecords.empty());
    EXPECT_EQ(DescribeRows(Ladder(kShown))[3], ". X:X001 B:MOV b:D5 E:D10");
    EXPECT_EQ(DescribeRows(Ladder(kOther))[1], ". B:MOV b:D5 E:D30");
    int32_t network = 0, element = 0;
    EXPECT_TRUE(Fbd().FindElement("D5", 1, network, element));
    EXPECT_FALSE(Fbd().FindElement("D1", 1, network, element));
    EXPECT_EQ(comments.GetComment("D5"), "SPEED");
    EXPECT_EQ(comments.GetComment("D1"), "");
    // One report names every program changed with its places, in list order.
    ASSERT_EQ(ui.shown.size(), 1u);
    std::string places;
    for (auto [index, count] : {std::pair{kIL, 1}, {kShown, 1}, {kOther, 1}, {kFbd, 1}, {kShownIL, 1}})
        places += (places.empty() ? "" : ", ") +
                  FormatMessageArgs(ReplaceAllText::ProgramPlaces, {programs[size_t(index)].name, count});
    EXPECT_EQ(ui.shown[0], FormatMessageText(ReplaceAllText::Changed, places));
}

TEST_F(ILReplaceProjectTest, ReplaceAllReachesTheDeviceOfAnFbdDeviceBlock) {
    Load({"LD X010", "OUT Y000", "END"});
    replace.OnReplace(ReplaceRequest{1, "X010", "X013"}, ReplaceParam::All);
    EXPECT_EQ(Texts()[0], "LD X013");
    int32_t network = 0, element = 0;
    ASSERT_TRUE(Fbd().FindElement("X013", 1, network, element));
    const CElement& block = *Fbd().m_networks[size_t(network)].m_elements[size_t(element)];
    EXPECT_TRUE(block.IsDeviceBlock());
    // A device block carries its device in the mnemonic, so a replace that looked at operands
    // alone would miss it.
    EXPECT_EQ(block.m_mnemonic, "X013");
    EXPECT_FALSE(Fbd().FindElement("X010", 1, network, element));
}

// After a Replace All each program's own undo takes back its part (the
// shown program's at once, the others' once their editor takes the steps
// kept for them), and its redo makes it again; a program edited since keeps
// its text and is named.
TEST_F(ILReplaceProjectTest, EachProgramsUndoGivesBackItsOwnPart) {
    // Covers the programs that are not shown. The shown one is compared separately through Texts,
    // so its undo can be checked to leave the rest alone.
    struct Snapshot {
        std::vector<std::string> il, shownLadder, otherLadder;
        bool fbdOld = false, fbdNew = false;
        bool operator==(const Snapshot&) const = default;
    };
    auto take = [this] {
        Snapshot s;
        for (const TextEntry& row : IL().Rows())
            s.il.push_back(row.text);
        s.shownLadder = DescribeRows(Ladder(kShown));
        s.otherLadder = DescribeRows(Ladder(kOther));
        int32_t network = 0, element = 0;
        s.fbdOld = Fbd().FindElement("X010", 1, network, element);
        s.fbdNew = Fbd().FindElement("X013", 1, network, element);
        return s;
    };
    Load({"LD X010", "MOV D1 D2", "END"});
    // Gives this program and the other ladder program an X010, so that each has a part to take
    // back.
    IL().Rows() = IlRows({"LD X010", "OUT Y000"});
    BuildRows(Ladder(kOther), {". X:X010 (:Y002", ". B:MOV b:D1 E:D30"});
    const Snapshot before = take();
    const std::vector<std::string> shownBefore = Texts();
    replace.OnReplace(ReplaceRequest{1, "X010", "X013"}, ReplaceParam::All);
    const Snapshot after = take();
    const std::vector<std::string> shownAfter = Texts();
    // Without a real change in each program the undo comparisons below would pass while proving
    // nothing.
    ASSERT_NE(after.il, before.il);
    ASSERT_NE(after.otherLadder, before.otherLadder);
    ASSERT_TRUE(after.fbdNew);

    // The shown program's undo: its own rows only.
    Undo().Undo();
    EXPECT_EQ(Texts(), shownBefore);
    EXPECT_EQ(take(), after);
    Undo().Redo();
    EXPECT_EQ(Texts(), shownAfter);

    // The other IL program: its undo action.
    ILUndo::AdoptPendingSteps(IL(), host.pending);
    FakeILEditorHost otherHost;
    ILEditor otherEditor{otherHost};
    ILUndo otherUndo(IL(), otherEditor);
    EXPECT_EQ(otherUndo.UndoKind(), int32_t(ILUndoKind::ReplaceAll));
    otherUndo.Undo();
    EXPECT_EQ(take().il, before.il);
    otherUndo.Redo();
    EXPECT_EQ(take().il, after.il);

    // The FBD program keeps one step for its view.
    EXPECT_EQ(host.pending.Take(&Fbd()).size(), 1u);

    // The other ladder program, edited after the replace: it stays as it is
    // and the message names it.
    ui.shown.clear();
    // X014 is neither the old device nor the new one, so the current rows no longer match what the
    // replace left and the steps cannot be applied.
    BuildRows(Ladder(kOther), {". X:X014 (:Y002", ". B:MOV b:D1 E:D30"});
    const std::vector<std::string> edited = DescribeRows(Ladder(kOther));
    LadderUndoHistory ladder;
    ladder.StartWithSteps(Ladder(kOther), host.pending.Take(&Ladder(kOther)));
    EXPECT_EQ(DescribeRows(Ladder(kOther)), edited);
    EXPECT_EQ(ui.shown.front(), FormatMessageText(kReplaceUndoPartialText, programs[kOther].name));
    // Adopting and taking both remove steps, so after the IL, FBD and ladder programs have had
    // theirs nothing may remain.
    EXPECT_TRUE(host.pending.Empty());
}

TEST_F(ILReplaceProjectTest, AConstantIsLeftToTheValidatorOutsideTheShownProgram) {
    Load({"MOV D1 D2", "END"});
    // The shown program refuses a K constant as the new device, while the other programs ask the
    // validator about the finished statement, and "MOV K5 D20" passes.
    replace.OnReplace(ReplaceRequest{1, "D1", "K5"}, ReplaceParam::All);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"MOV D1 D2", "END"}));
    EXPECT_EQ(IL().Rows()[2].text, "MOV K5 D20");
    EXPECT_EQ(IL().Rows()[2].stepCount, GetVorbixLib().GetStepCount("MOV K5 D20"));
    EXPECT_EQ(DescribeRows(Ladder(kOther))[1], ". B:MOV b:K5 E:D30");
    // The shown program kept everything: no undo action of it; the other
    // IL program's undo takes its part back.
    EXPECT_FALSE(Undo().CanUndo());
    ILUndo::AdoptPendingSteps(IL(), host.pending);
    FakeILEditorHost otherHost;
    ILEditor otherEditor{otherHost};
    ILUndo(IL(), otherEditor).Undo();
    EXPECT_EQ(IL().Rows()[2].text, "MOV D1 D20");
    EXPECT_EQ(IL().Rows()[2].stepCount, GetVorbixLib().GetStepCount("MOV D1 D20"));
}

TEST_F(ILReplaceProjectTest, TheShownProgramIsReplacedOnceWhereverItIs) {
    struct Case {
        const char* name;
        int32_t current;
    };
    // The shown program remains an entry of the list in both cases; what varies is whether the
    // current index points to it. It must not be handled once as the shown program and again as an
    // entry.
    for (const Case& c : {Case{"outside the list", -1}, Case{"its entry current", kShownIL}}) {
        SCOPED_TRACE(c.name);
        host.current = c.current;
        Load({"MOV D1 D2", "END"});
        host.program.undoRecords.clear();
        replace.OnReplace(ReplaceRequest{1, "D1", "D5"}, ReplaceParam::All);
        replace.OnReplace(ReplaceRequest{1, "D5", "D6"}, ReplaceParam::All);
        EXPECT_EQ(Texts()[0], "MOV D6 D2");
        EXPECT_EQ(Undo().UndoKind(), int32_t(ILUndoKind::ReplaceAll));
        // One step goes back from D6 to D5, not to D1, since the second request's action is the
        // one kept.
        Undo().Undo();
        EXPECT_EQ(Texts()[0], "MOV D5 D2");
    }
}

TEST_F(ILReplaceTest, AnIlBlockShownReplacesInTheLadderBlocksOfItsSfcProgram) {
    std::vector<ProgramEntry> list;
    auto sfc = std::make_unique<CSFCProgram>();
    CSFCChart& chart = *sfc->GetChart();
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n4: S10\n7: IL\n10: IL\n"));
    BuildRows(*chart.GetLadderBlockAt(4, 1), {". B:MOV b:D1 E:D10"});
    CBooleanProgram& otherBlock = *chart.GetElement(10, 1)->GetILBlock();
    otherBlock.Rows() = IlRows({"MOV D1 D3"});
    // A copy, not a reference, so the comparison at the end can detect a change in the block.
    const std::vector<TextEntry> otherBefore = otherBlock.Rows();
    // The view shows the IL block of row 7; the SFC program is current.
    host.shown = chart.GetElement(7, 1)->GetILBlock();
    list.push_back({ProgramKind::SFC, std::move(sfc), "sfc", 0});
    host.list = &list;
    host.current = 0;
    // Must follow the assignment to `shown`, because Load writes its rows into whatever Program()
    // returns.
    Load({"MOV D1 D2", "END"});
    replace.OnReplace(ReplaceRequest{1, "D1", "D5"}, ReplaceParam::All);
    EXPECT_EQ(Texts()[0], "MOV D5 D2");
    EXPECT_EQ(DescribeRows(*chart.GetLadderBlockAt(4, 1)), std::vector<std::string>{". B:MOV b:D5 E:D10"});
    // The IL block of row 10 keeps D1 although it belongs to the same SFC program: an All request
    // from a shown IL block reaches the ladder block but not the sibling IL block.
    EXPECT_EQ(otherBlock.Rows(), otherBefore);
}

} // namespace
} // namespace qv::test
