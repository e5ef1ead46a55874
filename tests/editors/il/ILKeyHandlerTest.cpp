// Keys and double clicks of the IL view turned into commands and edits.
#include "editors/il/ILKeyHandler.h"

#include "controls/ListInputCodes.h"
#include "core/il/CBooleanProgram.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILSetValueRequest.h"
#include "editors/il/ILStatementEntry.h"
#include "support/ScriptedUiServices.h"
#include "tests/editors/il/FakeILEditorHost.h"
#include "tests/editors/il/FakeILKeyCommands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

// Drives the key handler against a fake host and a fake command log. Each member is built from
// those declared before it: the editor from the host, the commands from the editor, the entry from
// both and the handler from all three. The declaration order is therefore the construction order
// the references need.
class ILKeyHandlerTest : public ::testing::Test {
protected:
    ILKeyHandlerTest() {
        // Set before ShowProgram, because the tests count on the comment rows having items of
        // their own.
        host.program.commentsShown = 1;
        // The first character of each line picks its row kind, and inserting at RowCount()
        // appends, so the rows keep the order of this list.
        for (const char* line : {"*network", "LD X000", "OUT Y000", "<lamp"})
            host.program.InsertRow(host.program.RowCount(),
                                   line[0] == '*'   ? ILNewRow::BlockComment
                                   : line[0] == '<' ? ILNewRow::OutputComment
                                                    : ILNewRow::Statement,
                                   line);
        // Goes in at row 2, between LD X000 and OUT Y000, which moves the OUT row to item 3 and
        // the output comment to item 4.
        host.program.InsertRow(2, ILNewRow::DeviceComment, ";X000=start");
        editor.ShowProgram(false);
    }
    // Select adds to the set, so the old selection has to go first or the keys would act on
    // several items.
    void Select(int32_t item) {
        editor.Selection().DeselectAll();
        editor.Selection().Select(item);
    }

    test::ScriptedUiServices ui;
    test::FakeILEditorHost host;
    ILEditor editor{host};
    test::FakeILKeyCommands commands{editor};
    ILStatementEntry entry{editor, commands};
    ILKeyHandler keys{editor, entry, commands};
};

TEST_F(ILKeyHandlerTest, CtrlKeysRunTheirCommands) {
    const struct {
        uint32_t key;
        // The return value of OnKeyDown, kept apart from the log because the two can differ:
        // Ctrl+Delete runs "delete" and still returns false.
        bool used;
        std::vector<std::string> log;
    } cases[] = {
        {'Z', false, {}}, // nothing to undo yet
        {Vk::Insert, true, {"insert"}},
        {'A', true, {"selectAll"}},
        {'C', true, {"copy"}},
        {'V', true, {"paste"}},
        {'X', true, {"cut"}},
        {'Q', false, {}},
        {Vk::Delete, false, {"delete"}},
    };
    for (const auto& c : cases) {
        commands.log.clear();
        Select(1);
        EXPECT_EQ(keys.OnKeyDown(c.key, true), c.used) << c.key;
        EXPECT_EQ(commands.log, c.log) << c.key;
    }
    EXPECT_TRUE(host.postedCommands.empty());
    // Ctrl+N takes another route: it posts a command to the frame and does not go through the
    // command object, so the host's list is checked here.
    EXPECT_TRUE(keys.OnKeyDown('N', true));
    EXPECT_EQ(host.postedCommands, std::vector<uint32_t>{kILFrameNewProject});

    // With an action recorded Ctrl+Z undoes it.
    commands.log.clear();
    // One recorded action is enough to turn the same key from the unused 'Z' of the table above
    // into an undo.
    editor.RecordAction(ILUndoKind::Insert, 1, {host.program.Rows()[1]});
    EXPECT_TRUE(keys.OnKeyDown('Z', true));
    EXPECT_EQ(commands.log, std::vector<std::string>{"undo"});
}

TEST_F(ILKeyHandlerTest, OnlyListFindWorksWhileLockedMonitoredOrSimulated) {
    const struct {
        const char* state;
        bool monitoring;
        bool simulating;
        int32_t locked;
    } cases[] = {{"monitoring", true, false, 0}, {"simulating", false, true, 0}, {"locked", false, false, 1}};
    // Each case sets exactly one of the three states and resets the other two, so every state has
    // to block the keys by itself.
    for (const auto& c : cases) {
        host.monitoring = c.monitoring;
        host.simulating = c.simulating;
        host.program.m_passwordState = c.locked;
        Select(1);
        for (uint32_t key : {uint32_t(Vk::Delete), uint32_t('M'), uint32_t(Vk::Insert), uint32_t(Vk::Return)})
            EXPECT_FALSE(keys.OnKeyDown(key, false)) << c.state << key;
        EXPECT_FALSE(keys.OnKeyDown('C', true)) << c.state;
        EXPECT_TRUE(commands.log.empty()) << c.state;
        EXPECT_TRUE(host.statementOpenings.empty()) << c.state;
        EXPECT_EQ(editor.insertMode, 0) << c.state;
    }
    // The locked state of the last case is still in force here, so the find is seen to work under
    // the very lock that stopped the other keys.
    EXPECT_TRUE(keys.OnKeyDown('F', true));
    EXPECT_EQ(host.listFinds, 1);
}

TEST_F(ILKeyHandlerTest, InsertTogglesTheModeAndItsStatusText) {
    EXPECT_EQ(host.modeText, std::string("改写"));
    // Insert without Ctrl switches the mode, whereas Ctrl+Insert runs the insert command; only the
    // second argument tells them apart.
    EXPECT_TRUE(keys.OnKeyDown(Vk::Insert, false));
    EXPECT_EQ(editor.insertMode, 1);
    EXPECT_EQ(host.modeText, std::string("插入"));
    EXPECT_TRUE(keys.OnKeyDown(Vk::Insert, false));
    EXPECT_EQ(editor.insertMode, 0);
    EXPECT_EQ(host.modeText, std::string("改写"));
}

TEST_F(ILKeyHandlerTest, TypingStartsTheEditOfTheSelectedItemByItsKind) {
    // Items: 0 "*network", 1 LD X000, 2 ";X000=start", 3 OUT Y000, 4 "<lamp", 5 end.
    const struct {
        int32_t item;
        uint32_t key;
        // No value with an empty command means that the dialog opens without a text being set,
        // which differs from being given an empty text: on the end item Return does the first and
        // Space the second.
        std::optional<std::string> opening; // the entry dialog's text
        // The last number in the command is the item it works on, so "text 4 0" belongs to item 0.
        std::string command;                // or the command run instead
    } cases[] = {
        {5, 'M', "M", ""},
        {5, Vk::Space, "", ""},
        {5, Vk::Return, std::nullopt, ""},
        {1, Vk::Space, " ", ""},
        {1, Vk::Return, "LD X000", ""},
        {3, 'S', "S", ""},
        {0, 'K', std::nullopt, "text 4 0"},
        {2, Vk::Return, std::nullopt, "text 2 2"},
        {4, Vk::Space, std::nullopt, "text 3 4"},
    };
    for (const auto& c : cases) {
        host.statementOpenings.clear();
        commands.log.clear();
        Select(c.item);
        EXPECT_TRUE(keys.OnKeyDown(c.key, false)) << c.item << " " << c.key;
        if (c.command.empty()) {
            ASSERT_EQ(host.statementOpenings.size(), 1u) << c.item << " " << c.key;
            // The flag has to be compared separately, since value_or("") below makes an unset text
            // look the same as an empty one.
            EXPECT_EQ(host.statementTextSet.back(), c.opening.has_value()) << c.item << " " << c.key;
            EXPECT_EQ(host.statementOpenings.back(), c.opening.value_or("")) << c.item << " " << c.key;
        } else {
            EXPECT_EQ(commands.log, std::vector<std::string>{c.command}) << c.item << " " << c.key;
            EXPECT_TRUE(host.statementOpenings.empty());
        }
    }
    // Nothing selected, and keys that start nothing.
    host.statementOpenings.clear();
    commands.log.clear();
    // A typing key with no selection still counts as used although it opens nothing, while Down
    // and the digit 0 are reported as unused.
    editor.Selection().DeselectAll();
    EXPECT_TRUE(keys.OnKeyDown('M', false));
    Select(1);
    EXPECT_FALSE(keys.OnKeyDown(Vk::Down, false));
    EXPECT_FALSE(keys.OnKeyDown(Vk::Digit0, false));
    EXPECT_TRUE(host.statementOpenings.empty());
    EXPECT_TRUE(commands.log.empty());
}

TEST_F(ILKeyHandlerTest, TypedStatementGoesOnWithTheNextItem) {
    // Item 5 is the end item, so the typed statement is appended as row 5 and the end item moves
    // to 6. The selection follows it there, and row kind 0 confirms that item 6 is the end item
    // and not a statement.
    Select(5);
    host.statementAnswers = {std::string("LD X001")};
    keys.OnKeyDown('L', false);
    EXPECT_EQ(host.program.Rows().back().text, "LD X001");
    EXPECT_EQ(editor.FirstSelected(), 6);
    EXPECT_EQ(editor.GetItemRowKind(6), 0);
}

TEST_F(ILKeyHandlerTest, DoubleClickEditsOfflineAndOffersTheValueOnline) {
    Select(3);
    keys.OnLButtonDblClk();
    EXPECT_EQ(host.statementOpenings, std::vector<std::string>{"OUT Y000"});
    Select(0);
    keys.OnLButtonDblClk();
    EXPECT_EQ(commands.log, std::vector<std::string>{"text 4 0"});

    host.simulating = true;
    editor.RefreshList(0, 0);
    Select(3);
    keys.OnLButtonDblClk();
    ASSERT_EQ(host.setValueRequests.size(), 1u);
    EXPECT_EQ(host.setValueRequests[0].bitDevice, "Y000");
    // Still the one opening from the offline double click: online the value request takes the
    // place of the entry dialog.
    EXPECT_EQ(host.statementOpenings.size(), 1u);

    // Simulation is still on, so the unchanged request count shows that the lock wins over the
    // online state.
    host.program.m_passwordState = 1;
    keys.OnLButtonDblClk();
    EXPECT_EQ(host.setValueRequests.size(), 1u);
}

TEST(ILSetValueRequestTest, FirstDeviceWithAValueAndTheInstructionWidth) {
    const struct {
        std::vector<std::string> cells; // columns 0 to 8
        // A request needs an operand that has a value. In DMOV K1 D10 the constant is passed over
        // and D10 is offered, CJ P5 has nothing to offer, and T0 fills both the bit and the word
        // field. An empty step cell is accepted, but "4a" is not.
        bool offered;
        const char* bit;
        const char* word;
        int32_t width;
    } cases[] = {
        {{"0", "LD", "X000"}, true, "X000", "", 0},      {{"12", "OUT", "T0", "K50"}, true, "T0", "T0", 0},
        {{"", "DMOV", "K1", "D10"}, true, "", "D10", 1}, {{"4", "DEMOV", "D0", "D2"}, true, "", "D0", 2},
        {{"4", "MOV", "K1", "Z0"}, true, "", "Z0", 0},   {{"4", "CJ", "P5"}, false, "", "", 0},
        {{"4", "MOV", "", "D0"}, false, "", "", 0}, // the statement ends at the first empty cell
        {{"4a", "LD", "X000"}, false, "", "", 0},        {{"*comment"}, false, "", "", 0},
    };
    for (const auto& c : cases) {
        ILGridModel grid;
        grid.InsertItem(0);
        for (size_t column = 0; column < c.cells.size(); ++column)
            grid.SetCell(0, int32_t(column), c.cells[column]);
        const std::optional<SetValueRequest> request = SetValueRequestOfItem(grid, 0);
        ASSERT_EQ(request.has_value(), c.offered) << c.cells[0] << " " << c.cells.back();
        // The fields below exist only when a request was returned; the assertion above has already
        // confirmed that its absence was expected.
        if (!request) continue;
        EXPECT_EQ(request->bitDevice, c.bit) << c.cells[1];
        EXPECT_EQ(request->wordDevice, c.word) << c.cells[1];
        EXPECT_EQ(request->widthFlag, c.width) << c.cells[1];
    }
}

TEST(ILSetValueRequestTest, ValueItemTakesTheMnemonicOfTheStatementAbove) {
    ILGridModel grid;
    // Item 3 has no mnemonic of its own. The search has to pass the output comment and the device
    // comment to reach DMOV in item 0, and that mnemonic is what gives D2 the width flag 1.
    const std::vector<std::vector<std::string>> items = {
        {"0", "DMOV", "D0", "D2"}, {"", "", ";D0=count"}, {"", "<moved"}, {"", "(D2"}};
    for (size_t i = 0; i < items.size(); ++i) {
        grid.InsertItem(int32_t(i));
        for (size_t column = 0; column < items[i].size(); ++column)
            grid.SetCell(int32_t(i), int32_t(column), items[i][column]);
    }
    const std::optional<SetValueRequest> request = SetValueRequestOfItem(grid, 3);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->mnemonic, "DMOV");
    EXPECT_EQ(request->wordDevice, "D2");
    EXPECT_EQ(request->widthFlag, 1);
}

} // namespace
} // namespace qv
