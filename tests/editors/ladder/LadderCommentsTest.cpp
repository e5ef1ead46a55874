// The comment tools and their display switches, the length limits of the
// three comments and the three comment edits.
#include "core/ladder/CLadderProgram.h"
#include "document/CDeviceCommentStore.h"
#include "editors/ladder/LadderCommentEditing.h"
#include "editors/ladder/LadderCommentTools.h"
#include "platform/CodePage.h"
#include "support/LadderEditHarness.h"
#include "support/LadderInvariants.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Rows = std::vector<std::string>;
// The empty last row in row-text form. Its six tokens stand for the step-number column (-1) and
// columns 0 to 4. Each rows table below ends with it, before and after the edit.
const char* const kLadderCommentsTrailing = ". . . . . .";

// ChooseCommentTool takes the current tool and returns the next one, so the caller keeps the tool
// while the program keeps the switches. Passing r.tool back in is what makes the second call a
// repeat choice, which returns to kToolSelect and turns the switch off.
TEST(LadderCommentTools, ATooltogglesItsSwitchUnlessAllCommentsAreShown) {
    CLadderProgram program;
    CommentToolResult r = ChooseCommentTool(program, kToolSelect, kToolElementComment);
    EXPECT_EQ(r.tool, kToolElementComment);
    EXPECT_EQ(program.commentDisplayFlags[kShowElementComments], 1);
    r = ChooseCommentTool(program, r.tool, kToolElementComment);
    EXPECT_EQ(r.tool, kToolSelect);
    EXPECT_EQ(program.commentDisplayFlags[kShowElementComments], 0);

    // Another tool while one is current: the new one shows its comments, the
    // old switch stays.
    r = ChooseCommentTool(program, kToolBlockComment, kToolOutputComment);
    EXPECT_EQ(r.tool, kToolOutputComment);
    EXPECT_EQ(program.commentDisplayFlags[kShowOutputComments], 1);
    EXPECT_EQ(CommentToolCursor(r.tool), 160);

    // Only part of the switches are on here, element off and output on. The toggle does not flip
    // them one by one: from a mixed state it turns all four on and returns 1, the new state.
    EXPECT_EQ(ToggleAllComments(program), 1);
    const auto all = program.commentDisplayFlags;
    EXPECT_EQ(all, (std::array<int32_t, 4>{1, 1, 1, 1}));
    // With everything shown, a tool can still be picked and dropped, but no switch moves and
    // picking it asks for no redraw. Clearing a switch here would break the all-shown state.
    for (int32_t tool : {kToolElementComment, kToolBlockComment, kToolOutputComment}) {
        r = ChooseCommentTool(program, kToolSelect, tool);
        EXPECT_EQ(r.tool, tool);
        EXPECT_FALSE(r.invalidate);
        r = ChooseCommentTool(program, tool, tool);
        EXPECT_EQ(r.tool, kToolSelect);
        EXPECT_EQ(program.commentDisplayFlags, all);
    }
    // From all on, the toggle clears all four. The output switch, which was on before everything
    // was shown, is not brought back.
    EXPECT_EQ(ToggleAllComments(program), 0);
    EXPECT_EQ(program.commentDisplayFlags, (std::array<int32_t, 4>{0, 0, 0, 0}));
}

// The limits count the bytes a comment is written in, in the project's code
// page: a Chinese character takes two (three in memory), so 25 of them fill
// an element comment and 450 a block comment, in either code page; a
// character the code page lacks counts the two it will take.
TEST(LadderCommentLimits, CountCodePageBytes) {
    const auto repeated = [](const std::string& text, int count) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += text;
        return out;
    };
    // The limits are 900 bytes for a block, 64 for an output and 50 for an element comment, with
    // errors 40, 41 and 39. Each is tried at the limit and one byte over: 25 two-byte characters
    // give 50 and pass, one more "a" gives 51 and error 39. Counted in memory, the 25 would come
    // to 75.
    struct Case {
        LadderCommentKind kind;
        std::string text;
        int32_t error;
    } cases[] = {
        {LadderCommentKind::Block, std::string(900, 'a'), 0},
        {LadderCommentKind::Block, std::string(901, 'a'), 40},
        {LadderCommentKind::Block, "注", 0},
        {LadderCommentKind::Output, std::string(64, 'a'), 0},
        {LadderCommentKind::Output, std::string(65, 'a'), 41},
        {LadderCommentKind::Output, repeated("注", 32), 0},
        {LadderCommentKind::Output, repeated("注", 32) + "a", 41},
        {LadderCommentKind::Element, std::string(50, 'a'), 0},
        {LadderCommentKind::Element, std::string(51, 'a'), 39},
        {LadderCommentKind::Element, repeated("马", 25), 0},
        {LadderCommentKind::Element, repeated("马", 25) + "a", 39},
        {LadderCommentKind::Block, repeated("注", 450), 0},
        {LadderCommentKind::Block, repeated("注", 450) + "a", 40},
    };
    const CodePage saved = SystemCodePage();
    for (const CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        SetSystemCodePage(cp);
        for (const Case& c : cases)
            EXPECT_EQ(CommentLengthError(c.kind, c.text), c.error)
                << c.text << (cp == CodePage::Gbk936 ? " GBK" : " Big5");
    }
    // The code page is shared state, so it must be put back for the tests that run later. The loop
    // uses EXPECT, which does not leave the function on a failed comparison, so this line is still
    // reached.
    SetSystemCodePage(saved);
}

// I0 and K10 have the same letter-and-digits shape as X000, yet they give an empty string. A match
// on shape alone would therefore be wrong.
TEST(LadderCommentEditing, FirstDeviceOperand) {
    struct Case {
        const char* text;
        const char* device;
    } cases[] = {
        {"X000", "X000"}, {"MOV", ""}, {"D10", "D10"}, {"K10", ""}, {"I0", ""}, {"", ""}, {"T0", "T0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstDeviceOperand(c.text), c.device) << c.text;
}

// A dialog runner that answers from a script and records what it was shown.
struct ScriptedDialog {
    // An empty optional plays the part of Cancel. A default-constructed ScriptedDialog therefore
    // cancels.
    std::optional<std::string> answer;
    std::vector<CommentDialogRequest> requests;
    // The returned runner captures this, so the ScriptedDialog has to outlive it. The request is
    // recorded before the answer is returned, which lets a cancelled dialog be inspected too.
    CommentDialogRunner Runner() {
        return [this](const CommentDialogRequest& r) {
            requests.push_back(r);
            return answer;
        };
    }
};

// The typed text is trimmed, then goes to two places that must agree: the store under the device
// name, and the cell's own commentText.
TEST(LadderCommentEditing, ElementCommentsGoToTheDeviceStore) {
    CDeviceCommentStore store;
    store.SetComment("X000", "old");
    CLadderCell cell(nullptr);
    cell.kind = CellOpenContact;
    cell.text = "X000";

    ScriptedDialog dialog{std::string("  start  ")};
    EXPECT_EQ(EditElementComment(cell, store, dialog.Runner()), 1);
    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(dialog.requests[0].device, "X000");
    EXPECT_EQ(dialog.requests[0].comment, "old");
    EXPECT_EQ(store.GetComment("X000"), "start");
    EXPECT_EQ(cell.commentText, "start");

    dialog.answer.reset(); // Cancel
    EXPECT_EQ(EditElementComment(cell, store, dialog.Runner()), 0);
    EXPECT_EQ(store.GetComment("X000"), "start");

    // These texts hold no device, so the edit returns 0 before the dialog is run. The script has
    // an answer ready, and the empty request list shows that it was never asked for.
    for (const char* text : {"I0", "K5", ""}) {
        CLadderCell other(nullptr);
        other.text = text;
        ScriptedDialog none{std::string("x")};
        EXPECT_EQ(EditElementComment(other, store, none.Runner()), 0) << text;
        EXPECT_TRUE(none.requests.empty()) << text;
    }
}

class LadderCommentEdits : public ::testing::Test {
protected:
    void SetUp() override { program.SetEditListener(&listener); }
    CLadderProgram program{ProgramSfcBlock};
    test::RecordingEditListener listener;
};

TEST_F(LadderCommentEdits, BlockComments) {
    struct Case {
        const char* what;
        Rows rows;
        int32_t row;
        bool insertMode;
        const char* typed; // null: not started by a key
        // The text the dialog opens with. A typed "a" replaces the existing text with "a" and a
        // blank replaces it with nothing, while "Enter" or no key at all keeps the text of the
        // comment on the row.
        const char* preset;
        Rows expected;
    } cases[] = {
        {"a new one before the network",
         {". X:X0 - - - (:Y0", kLadderCommentsTrailing},
         0,
         false,
         nullptr,
         "",
         {"* new", ". X:X0 - - - (:Y0", kLadderCommentsTrailing}},
        {"an existing one rewritten",
         {"* old one", ". X:X0 - - - (:Y0", kLadderCommentsTrailing},
         0,
         false,
         nullptr,
         "old one",
         {"* new", ". X:X0 - - - (:Y0", kLadderCommentsTrailing}},
        {"insert mode keeps the existing one",
         {"* old", ". X:X0 - - - (:Y0", kLadderCommentsTrailing},
         0,
         true,
         "Enter",
         "old",
         {"* new", "* old", ". X:X0 - - - (:Y0", kLadderCommentsTrailing}},
        {"a typed key starts the text",
         {". X:X0 - - - (:Y0", kLadderCommentsTrailing},
         0,
         false,
         "a",
         "a",
         {"* new", ". X:X0 - - - (:Y0", kLadderCommentsTrailing}},
        {"a typed blank starts empty",
         {"* old", ". X:X0 - - - (:Y0", kLadderCommentsTrailing},
         0,
         false,
         " ",
         "",
         {"* new", ". X:X0 - - - (:Y0", kLadderCommentsTrailing}},
    };
    for (const Case& c : cases) {
        // The program belongs to the fixture and is edited by the previous case, so each case
        // rebuilds its rows.
        test::BuildEditableProgram(program, c.rows);
        ScriptedDialog dialog{std::string(" new ")};
        // The edit gets a pointer, and null means something other than an empty string. The string
        // therefore lives in a local that outlasts the call, and its address is passed only when
        // the case has a key.
        const std::string typed = c.typed ? c.typed : "";
        EXPECT_EQ(EditBlockComment(program, c.row, c.insertMode, c.typed ? &typed : nullptr, dialog.Runner()),
                  1)
            << c.what;
        ASSERT_EQ(dialog.requests.size(), 1u) << c.what;
        EXPECT_EQ(dialog.requests[0].comment, c.preset) << c.what;
        EXPECT_EQ(test::DescribeRows(program), c.expected) << c.what;
        EXPECT_LADDER_CONSISTENT(program);
        EXPECT_EQ(test::CheckGroupsMatchRows(program), "") << c.what;
    }
}

// The cursor may stand on the output's row or on the comment's own row. With "<old" on row 0 and
// the output on row 1, either row leads to the same single "<new".
TEST_F(LadderCommentEdits, OutputCommentsReplaceTheOneAboveTheOutput) {
    struct Case {
        const char* what;
        Rows rows;
        int32_t row;
        Rows expected;
    } cases[] = {
        {"a new one",
         {". X:X0 - - - (:Y0", kLadderCommentsTrailing},
         0,
         {"<new", ". X:X0 - - - (:Y0", kLadderCommentsTrailing}},
        {"not stacked on an existing one",
         {"<old", ". X:X0 - - - (:Y0", kLadderCommentsTrailing},
         1,
         {"<new", ". X:X0 - - - (:Y0", kLadderCommentsTrailing}},
        {"edited on its own row",
         {"<old", ". X:X0 - - - (:Y0", kLadderCommentsTrailing},
         0,
         {"<new", ". X:X0 - - - (:Y0", kLadderCommentsTrailing}},
    };
    for (const Case& c : cases) {
        test::BuildEditableProgram(program, c.rows);
        ScriptedDialog dialog{std::string("new")};
        EXPECT_EQ(EditOutputComment(program, c.row, nullptr, dialog.Runner()), 1) << c.what;
        EXPECT_EQ(test::DescribeRows(program), c.expected) << c.what;
        EXPECT_LADDER_CONSISTENT(program);
        EXPECT_EQ(test::CheckGroupsMatchRows(program), "") << c.what;
    }
    // Cancel changes nothing.
    test::BuildEditableProgram(program, {"<old", ". X:X0 - - - (:Y0", kLadderCommentsTrailing});
    // Taken before the call, because the state after a cancel has to match it exactly.
    const std::string before = test::ProgramState(program);
    ScriptedDialog cancel;
    EXPECT_EQ(EditOutputComment(program, 0, nullptr, cancel.Runner()), 0);
    // The existing text is offered even though the dialog is then cancelled. If the dialog had not
    // run, at(0) would throw and fail the test.
    EXPECT_EQ(cancel.requests.at(0).comment, "old");
    EXPECT_EQ(test::ProgramState(program), before);
}

} // namespace
} // namespace qv
