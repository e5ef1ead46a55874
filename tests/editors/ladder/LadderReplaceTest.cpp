// The ladder view's device replace: at the cursor, in the shown program and
// in all programs, each element checked in the form it is written, the
// comment copied or moved with the device, and the refusals.
#include "editors/ladder/LadderReplace.h"
#include "LadderSearchFixture.h"
#include "document/CDeviceCommentStore.h"
#include "document/ReplaceTarget.h"
#include "editors/fbd/FBDUndoHistory.h"
#include "editors/ladder/LadderUndoHistory.h"

#include <array>
#include <set>

namespace qv::test {
namespace {

struct ReplaceRig : SearchProject {
    LadderReplaceResult Replace(const char* oldDevice, const char* newDevice, int32_t scope) {
        LadderReplace replace(programs, kShown, Shown(), comments, [this](const std::string& statement) {
            checked.push_back(statement);
            return !refused.contains(statement);
        });
        return replace.Run(ReplaceRequest{1, oldDevice, newDevice}, scope);
    }
    std::vector<std::string> Rows(int32_t index) { return DescribeRows(Ladder(index)); }
    std::vector<std::string> IlTexts() {
        std::vector<std::string> texts;
        for (const TextEntry& row : IL().Rows())
            texts.push_back(row.text);
        return texts;
    }

    CDeviceCommentStore comments;
    std::vector<std::string> checked;
    std::set<std::string> refused;
};

class LadderReplaceTest : public ::testing::Test, public WithFakeVorbix, public ReplaceRig {};

struct AtCursorCase {
    const char* name;
    int32_t row, column;
    const char* oldDevice;
    const char* newDevice;
    int32_t scope;
    const char* refuse; // a statement the library refuses, or ""
    int32_t message;    // 0 when replaced
    bool snapshot;
    const char* rowAfter;  // DescribeRow of the cursor row afterwards ("" = unchanged)
    const char* validated; // the statement checked, or ""
};

TEST_F(LadderReplaceTest, ReplacesInTheElementAtTheCursor) {
    constexpr int32_t kCannot = LadderReplaceMessage::CannotReplace,
                      kInvalid = LadderReplaceMessage::InvalidDevice;
    const AtCursorCase cases[] = {
        {"a contact", 0, 0, "X000", "X001", 0, "", 0, true, ". X:X001 X:M0 - (:Y000", "LD X001"},
        {"D1 in MOV D1 D10 stays out of D10", 3, 1, "D1", "D5", 0, "", 0, true, ". X:X001 B:MOV b:D5 E:D10",
         "MOV D5 D10"},
        {"the cursor on the box's operand cell", 3, 2, "D1", "D5", 0, "", 0, true,
         ". X:X001 B:MOV b:D5 E:D10", "MOV D5 D10"},
        {"the comparison's operand", 1, 0, "D2", "D4", 0, "", 0, true, ". =:D>= c:D0 C:D4 (:Y001",
         "DLD>= D0 D4"},
        {"an index register", 4, 1, "V0", "Z1", 0, "", 0, true, ". X:X002 B:MOV b:K4M0 E:D10Z1",
         "MOV K4M0 D10Z1"},
        {"typed in lower case", 0, 3, "y0", "y7", 0, "", 0, true, ". X:X000 X:M0 - (:Y007", "OUT Y007"},
        {"the element does not use it", 0, 0, "M0", "M1", 0, "", kCannot, true, "", ""},
        {"the library refuses", 0, 0, "X000", "X001", 0, "LD X001", kCannot, true, "", "LD X001"},
        {"the cursor on a comment row", 2, -2, "X000", "X001", 0, "", kInvalid, false, "", ""},
        {"no device", 0, 0, "K1", "X001", 0, "", kInvalid, false, "", ""},
        {"a scope that replaces nothing", 0, 0, "X000", "X001", 0x400, "", 0, true, "", ""},
    };
    for (const AtCursorCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReplaceRig fresh;
        fresh.PutCursor(fresh.Shown(), c.row, c.column);
        if (*c.refuse) fresh.refused.insert(c.refuse);
        const std::string before = DescribeRow(*fresh.Shown().GetRow(c.row));
        const LadderReplaceResult result = fresh.Replace(c.oldDevice, c.newDevice, c.scope);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.takeSnapshot, c.snapshot);
        EXPECT_EQ(DescribeRow(*fresh.Shown().GetRow(c.row)), *c.rowAfter ? std::string(c.rowAfter) : before);
        EXPECT_EQ(fresh.checked,
                  *c.validated ? std::vector<std::string>{c.validated} : std::vector<std::string>{});
        EXPECT_EQ(fresh.Shown().cursorRow, c.row);
    }
}

TEST_F(LadderReplaceTest, AnElementHoldingTheDeviceTwiceIsWrittenAsChecked) {
    BuildRows(Shown(), {". X:X000 B:MOV b:D0 E:D0 (:Y0"});
    PutCursor(Shown(), 0, 1);
    EXPECT_EQ(Replace("D0", "D1", 0).message, 0);
    EXPECT_EQ(checked, std::vector<std::string>{"MOV D1 D1"});
    EXPECT_EQ(DescribeRow(*Shown().GetRow(0)), ". X:X000 B:MOV b:D1 E:D1 (:Y0");
}

TEST_F(LadderReplaceTest, TheRewriteStaysInsideTheElement) {
    // The contact right after the box holds the old device too: it is an
    // element of its own, checked on its own and here refused.
    BuildRows(Shown(), {". B:MOV b:K1 E:D0 X:D0", ". X:X0 (:Y0"});
    PutCursor(Shown(), 1, 0);
    refused.insert("LD D9");
    const LadderReplaceResult result = Replace("D0", "D9", ReplaceParam::InProgram);
    EXPECT_EQ(result.replaced, 1);
    EXPECT_EQ(DescribeRow(*Shown().GetRow(0)), ". B:MOV b:K1 E:D9 X:D0");
    EXPECT_EQ(checked, (std::vector<std::string>{"MOV K1 D9", "LD D9"}));
}

// Keeping comments never copies an empty one: an old device without a
// comment leaves the new device's comment as it was, at the cursor, in the
// shown program and in all programs.
TEST_F(LadderReplaceTest, AnEmptyCommentNeverOverwritesOne) {
    const struct {
        const char* what;
        int32_t scope;
    } cases[] = {
        {"at the cursor", ReplaceParam::KeepComments},
        {"in the program", ReplaceParam::InProgram | ReplaceParam::KeepComments},
        {"in all programs", ReplaceParam::All | ReplaceParam::KeepComments},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReplaceRig fresh;
        fresh.comments.SetComment("X001", "new device's own");
        fresh.PutCursor(fresh.Shown(), 0, 0);
        const LadderReplaceResult result = fresh.Replace("X000", "X001", c.scope);
        EXPECT_EQ(result.message, 0);
        EXPECT_GE(result.replaced, 1);
        EXPECT_EQ(fresh.comments.GetComment("X001"), "new device's own");
    }
}

TEST_F(LadderReplaceTest, CommentsAreCopiedAtTheCursorAndMovedByReplaceAll) {
    comments.SetComment("X000", "start");
    comments.SetComment("X001", "old text");
    PutCursor(Shown(), 0, 0);
    ASSERT_EQ(Replace("X000", "X001", ReplaceParam::KeepComments).message, 0);
    EXPECT_EQ(comments.GetComment("X001"), "start");
    EXPECT_EQ(comments.GetComment("X000"), "start");
    EXPECT_EQ(Shown().GetRow(0)->GetCellAt(0)->commentText, "start");

    comments.SetComment("X002", "third");
    Replace("X002", "X003", ReplaceParam::All | ReplaceParam::KeepComments);
    EXPECT_EQ(comments.GetComment("X003"), "third");
    EXPECT_EQ(comments.GetComment("X002"), "");

    // An old device without a comment leaves the new one's comment alone.
    comments.SetComment("M1", "kept");
    Replace("M0", "M1", ReplaceParam::All | ReplaceParam::KeepComments);
    EXPECT_EQ(comments.GetComment("M1"), "kept");

    // Without the keep flag no comment changes.
    Replace("X003", "X004", ReplaceParam::All);
    EXPECT_EQ(comments.GetComment("X004"), "");
    EXPECT_EQ(comments.GetComment("X003"), "third");
}

// The shown program's undo takes back its own devices only: after it no
// device a program uses has lost its comment, and a comment typed after the
// replace outlives the undo and the redo.
TEST_F(LadderReplaceTest, UndoOfAReplaceLeavesEveryUsedDeviceItsComment) {
    using Comments = std::array<std::string, 2>; // of the old and the new device
    constexpr int32_t kAll = ReplaceParam::All, kInProgram = ReplaceParam::InProgram;
    const struct {
        const char* what;
        const char* from;
        const char* to;
        int32_t scope;
        const char* typed; // given the comment "typed" after the replace, or ""
        Comments undone, redone;
    } cases[] = {
        // X000 stands in the shown program, the other ladder program and the
        // IL program: the undo takes the replace back in all of them.
        {"all programs", "X000", "X030", kAll, "", {"start", "own"}, {"", "start"}},
        {"all, typed after", "X000", "X030", kAll, "X000", {"typed", "own"}, {"typed", "start"}},
        // D20 only in the IL program: the shown program's undo takes it back there.
        {"all, not shown", "D20", "D21", kAll, "", {"start", "own"}, {"", "start"}},
        {"program", "X000", "X030", kInProgram, "", {"start", "own"}, {"start", "start"}},
        {"program, typed after", "X000", "X030", kInProgram, "X030", {"start", "typed"}, {"start", "typed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReplaceRig rig;
        rig.comments.SetComment(c.from, "start");
        rig.comments.SetComment(c.to, "own");
        LadderUndoHistory history;
        history.TakeSnapshot(rig.Shown());
        const std::vector<std::string> before = rig.Rows(kShown);
        // The IL program's statements (its comment rows follow the comments).
        auto ilStatements = [&rig] {
            std::vector<std::string> texts;
            for (const std::string& text : rig.IlTexts())
                if (text.empty() || text[0] != ';') texts.push_back(text);
            return texts;
        };
        const std::vector<std::string> ilBefore = ilStatements();
        LadderReplaceResult result = rig.Replace(c.from, c.to, c.scope | ReplaceParam::KeepComments);
        ASSERT_GE(result.replaced, 1);
        const bool all = c.scope == kAll;
        EXPECT_EQ(result.otherPrograms != nullptr, all);
        history.TakeSnapshot(rig.Shown(), std::move(result.commentChanges), std::move(result.otherPrograms));
        const std::vector<std::string> after = rig.Rows(kShown);
        const std::vector<std::string> il = ilStatements();
        if (*c.typed) rig.comments.SetComment(c.typed, "typed");
        auto comments = [&rig, &c] {
            return Comments{rig.comments.GetComment(c.from), rig.comments.GetComment(c.to)};
        };

        ASSERT_TRUE(history.Undo(rig.Shown(), &rig.comments));
        EXPECT_EQ(rig.Rows(kShown), before);
        EXPECT_EQ(ilStatements(), all ? ilBefore : il);
        EXPECT_EQ(comments(), c.undone);
        ASSERT_TRUE(history.Redo(rig.Shown(), &rig.comments));
        EXPECT_EQ(rig.Rows(kShown), after);
        EXPECT_EQ(ilStatements(), il);
        EXPECT_EQ(comments(), c.redone);
    }
}

TEST_F(LadderReplaceTest, ReplaceInProgramRewritesEveryValidElementAndKeepsTheCursor) {
    PutCursor(Shown(), 4, 0);
    refused.insert("MOV K4M0 D3V0");
    // D1 becomes D3 in the MOV of row 3; X000 nowhere else; the other programs stay.
    LadderReplaceResult result = Replace("D1", "D3", ReplaceParam::InProgram);
    EXPECT_EQ(result.replaced, 1);
    EXPECT_TRUE(result.takeSnapshot);
    EXPECT_EQ(Rows(kShown)[3], ". X:X001 B:MOV b:D3 E:D10");
    EXPECT_EQ(Rows(kOther)[1], ". B:MOV b:D1 E:D30");
    EXPECT_EQ(IlTexts()[2], "MOV D1 D20");
    EXPECT_EQ(Shown().cursorRow, 4);
    EXPECT_EQ(Shown().cursorColumn, 0);

    // D10 is used twice; the refused element is passed over without a message.
    result = Replace("D10", "D3", ReplaceParam::InProgram);
    EXPECT_EQ(result.message, 0);
    EXPECT_EQ(result.replaced, 1);
    EXPECT_EQ(Rows(kShown)[3], ". X:X001 B:MOV b:D3 E:D3");
    EXPECT_EQ(Rows(kShown)[4], ". X:X002 B:MOV b:K4M0 E:D10V0");

    EXPECT_EQ(Replace("D77", "D78", ReplaceParam::InProgram).replaced, 0);
}

TEST_F(LadderReplaceTest, ReplaceAllReachesEveryProgramAndRecountsIlSteps) {
    comments.SetComment("D1", "counter");
    const LadderReplaceResult result = Replace("D1", "D300", ReplaceParam::All | ReplaceParam::KeepComments);
    EXPECT_EQ(result.replaced, 4);
    EXPECT_EQ(IlTexts(), (std::vector<std::string>{"LD X000", "OUT Y000", "MOV D300 D20", ";D300=counter"}));
    EXPECT_EQ(IL().Rows()[2].stepCount, GetVorbixLib().GetStepCount("MOV D300 D20"));
    EXPECT_EQ(Rows(kShown)[3], ". X:X001 B:MOV b:D300 E:D10");
    EXPECT_EQ(Rows(kOther)[1], ". B:MOV b:D300 E:D30");
    int32_t network = 0, element = 0;
    EXPECT_TRUE(Fbd().FindElement("D300", 1, network, element));
    EXPECT_FALSE(Fbd().FindElement("D1", 1, network, element));
    EXPECT_EQ(Fbd().m_networks[size_t(network)].m_compiled, 0);
}

// A device block of an FBD program holds its device as its own text, not in
// an operand: Replace All rewrites it too when the block can hold the new
// device, and leaves it otherwise.
TEST_F(LadderReplaceTest, ReplaceAllRewritesTheDeviceOfAnFbdDeviceBlock) {
    const struct {
        const char* oldDevice;
        const char* newDevice;
        std::vector<std::string> blocks; // the FBD device blocks afterwards
        int32_t replaced;
    } cases[] = {
        {"X010", "X013", {"X013", "Y010", "X011"}, 1},
        {"Y010", "Y012", {"X010", "Y012", "X011"}, 1},
        {"X011", "M5", {"X010", "Y010", "X011"}, 0},   // an X block holds only X
        {"Y010", "Y400", {"X010", "Y010", "X011"}, 0}, // no such output
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.oldDevice) + ">" + c.newDevice);
        ReplaceRig rig;
        rig.comments.SetComment(c.oldDevice, "pump");
        for (CFBDNetwork& network : rig.Fbd().m_networks)
            network.m_compiled = 1;
        rig.Replace(c.oldDevice, c.newDevice, ReplaceParam::All | ReplaceParam::KeepComments);
        std::vector<std::string> blocks;
        int32_t changed = 0;
        for (const CFBDNetwork& network : rig.Fbd().m_networks) {
            for (const auto& element : network.m_elements)
                if (element->IsDeviceBlock()) blocks.push_back(element->m_mnemonic);
            if (network.m_compiled == 0) ++changed;
        }
        EXPECT_EQ(blocks, c.blocks);
        EXPECT_EQ(changed > 0, c.replaced > 0);
        EXPECT_EQ(rig.comments.GetComment(c.newDevice), c.replaced ? "pump" : "");
    }
}

// The FBD view's undo history sees what a replace from another view
// changed, even in networks that were not compiled before, and the FBD
// program's current position stays.
TEST_F(LadderReplaceTest, AnFbdReplaceOutlivesTheFbdViewsNextUndo) {
    CFBDProgram& fbd = Fbd();
    for (CFBDNetwork& network : fbd.m_networks)
        network.m_compiled = 0;
    FBDUndoHistory history;
    history.SaveUndo(fbd); // an earlier edit in the FBD view
    fbd.m_currentNetwork = 0;
    fbd.m_currentElement = 0;
    ASSERT_EQ(Replace("D1", "D300", ReplaceParam::All).replaced, 4);
    EXPECT_EQ(fbd.m_currentNetwork, 0);
    EXPECT_EQ(fbd.m_currentElement, 0);

    // The FBD view deletes another block of the replaced network, then undoes that.
    int32_t network = 0, element = 0;
    ASSERT_TRUE(fbd.FindElement("D300", 1, network, element));
    history.SaveUndo(fbd);
    fbd.m_networks[size_t(network)].RemoveElement(element == 0 ? 1u : 0u);
    ASSERT_TRUE(history.Undo(fbd));
    EXPECT_TRUE(fbd.FindElement("D300", 1, network, element));
    EXPECT_FALSE(fbd.FindElement("D1", 1, network, element));
}

TEST_F(LadderReplaceTest, IlCommentRowsAreRebuiltForTheNewDevices) {
    IL().Rows() = IlRows({"LD X000", ";X000=start", "OUT Y000"});
    comments.SetComment("X001", "next");
    Replace("X000", "X001", ReplaceParam::All);
    EXPECT_EQ(IlTexts(), (std::vector<std::string>{"LD X001", ";X001=next", "OUT Y000"}));
}

} // namespace
} // namespace qv::test
