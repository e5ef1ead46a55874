// What the view does with find and replace requests: the messages it shows,
// the program it makes current, the redraws and the undo snapshot of a
// replace, and the list-find window it opens.
#include "editors/ladder/LadderSearchCommands.h"
#include "LadderSearchFixture.h"
#include "core/services/ResourceStrings.h"
#include "document/CDeviceCommentStore.h"
#include "document/ReplaceTarget.h"
#include "support/ScriptedUiServices.h"

namespace qv::test {
namespace {

class RecordingHost : public LadderSearchHost {
public:
    RecordingHost(std::vector<ProgramEntry>& list, int32_t shownIndex, CLadderProgram& shown)
        : list(list), shownIndex(shownIndex), shown(shown) {}

    std::vector<ProgramEntry>* Programs() override { return &list; }
    int32_t ShownProgramIndex() override { return shownIndex; }
    CLadderProgram* ShownProgram() override { return &shown; }
    CDeviceCommentStore& DeviceComments() override { return comments; }
    void RedrawShownProgram() override { calls.push_back("redraw"); }
    void ActivateProgram(int32_t index) override { calls.push_back("activate " + std::to_string(index)); }
    void ShowHit(const LadderFindResult& hit) override {
        calls.push_back("show " + std::to_string(hit.kind) + " " + std::to_string(hit.row) + "," +
                        std::to_string(hit.column));
    }
    void TakeUndoSnapshot(DeviceCommentChanges, std::shared_ptr<ProgramReplaceUndo>) override {
        calls.push_back("snapshot");
    }
    void OpenFindAllWindow(const std::string& preset) override { calls.push_back("find all " + preset); }

    std::vector<ProgramEntry>& list;
    int32_t shownIndex;
    CLadderProgram& shown;
    CDeviceCommentStore comments;
    std::vector<std::string> calls;
};

std::string Text(int32_t id) {
    return "#" + std::to_string(id);
}

bool AcceptsAll(const std::string&) {
    return true;
}

class LadderSearchCommandsTest : public ::testing::Test, public WithFakeVorbix, public SearchProject {
protected:
    LadderSearchCommandsTest() { SetResourceStringProvider(Text); }
    ~LadderSearchCommandsTest() override { SetResourceStringProvider({}); }

    RecordingHost host{programs, kShown, Shown()};
    LadderSearchCommands commands{host, AcceptsAll};
    ScriptedUiServices ui;
};

TEST_F(LadderSearchCommandsTest, AFindShowsItsHitOrItsMessage) {
    PutCursor(Shown(), 0, 0);
    commands.OnFind(FindRequest{1, "D1"});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"show 1 3,2"}));
    EXPECT_TRUE(ui.shown.empty());

    host.calls.clear();
    commands.OnFind(FindRequest{1, "Y002"});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"redraw", "activate 2", "show 1 0,1"}));

    host.calls.clear();
    PutCursor(Shown(), 0, 0);
    commands.OnFind(FindRequest{2, "X001"});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"show 1 3,0"}));

    host.calls.clear();
    commands.OnFind(FindRequest{1, "D999"});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"redraw"}));
    commands.OnFind(FindRequest{1, "K1"});
    commands.OnFind(FindRequest{11, "NOPE"});
    EXPECT_EQ(ui.shown, (std::vector<std::string>{Text(61484), Text(61483), Text(62799)}));
}

// A replace at the cursor past its device checks is an undo step; a replace
// over the program or all programs is one only when it rewrote something in
// the shown program (the other programs keep their parts for their own
// undo), so that the next Undo takes back the last real edit.
TEST_F(LadderSearchCommandsTest, AReplaceEndsWithAnUndoSnapshotUnlessRefusedOrItRewroteNothing) {
    PutCursor(Shown(), 0, 0);
    commands.OnReplace(ReplaceRequest{1, "X000", "X005"}, 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"redraw", "snapshot"}));

    host.calls.clear();
    commands.OnReplace(ReplaceRequest{1, "M7", "M8"}, 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"snapshot"}));
    EXPECT_EQ(ui.shown, (std::vector<std::string>{Text(61485)}));

    host.calls.clear();
    commands.OnReplace(ReplaceRequest{1, "M7", "K8"}, ReplaceParam::All);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(ui.shown.back(), Text(61483));

    const struct {
        const char* oldDevice;
        int32_t scope;
        std::vector<std::string> calls;
    } overPrograms[] = {
        {"M77", ReplaceParam::InProgram, {}},
        {"M77", ReplaceParam::All | ReplaceParam::KeepComments, {}},
        {"D1", ReplaceParam::InProgram, {"redraw", "snapshot"}},
        // Only another program holds Y002.
        {"Y002", ReplaceParam::All, {"redraw"}},
    };
    for (const auto& c : overPrograms) {
        SCOPED_TRACE(c.oldDevice);
        host.calls.clear();
        commands.OnReplace(ReplaceRequest{1, c.oldDevice, "M78"}, c.scope);
        EXPECT_EQ(host.calls, c.calls);
    }
}

TEST_F(LadderSearchCommandsTest, ListFindOpensTheWindowWithTheDeviceAtTheCursor) {
    PutCursor(Shown(), 3, 1);
    commands.OnListFindAtCursor();
    PutCursor(Shown(), 2, -2);
    commands.OnListFindAtCursor();
    Shown().cursorRow = 40;
    commands.OnListFindAtCursor();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"find all D1", "find all "}));
}

} // namespace
} // namespace qv::test
