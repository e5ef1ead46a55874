/*
 * Drives the key assignment logic without a window: the fixture sets the edited row, passes in a
 * typed text and checks the return value, the text handed back, the rows cleared and the working
 * table. A key that another row holds, or one that is reserved, brings up a message, which the
 * scripted services record and answer. Edits stay in the working table until TakeResult carries
 * them into the result, so a dialog left without OK gives back the table it was given.
 */
#include "hotkeys/HotKeyAssignment.h"

#include "core/services/ResourceStrings.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

namespace Row {
// Rows counted from 0 in the default table, where OpenContact has F9, Coil has Ctrl+F11 and
// HorizontalLine has F5. The expected texts below rest on these defaults.
enum : int32_t { OpenContact = 0, Coil = 4, HorizontalLine = 6 };
}

class HotKeyAssignmentTest : public ::testing::Test {
protected:
    // Types text into row's current-key cell and leaves it.
    int32_t Type(int32_t row, std::string text) {
        // ParseKeyText works on the row in m_nEditRow, so the row has to be set first. It returns
        // 1 when a message came up and 0 otherwise, and may replace typed with the text the cell
        // is to show.
        keys.m_nEditRow = row;
        typed = std::move(text);
        return keys.ParseKeyText(typed, cleared);
    }

    test::ScriptedUiServices ui;
    // The arguments are the current, the default and the reserved keys, in this order.
    HotKeyAssignment keys{DefaultHotKeyTable(), DefaultHotKeyTable(), ReservedHotKeyTable()};
    std::string typed;
    std::vector<int32_t> cleared;
};

TEST_F(HotKeyAssignmentTest, RowsShowNumberToolCurrentAndDefaultKey) {
    HotKeyTable current = DefaultHotKeyTable();
    current[1] = {1, 1, 'Q'};
    // This adds row 14, one past the tools' rows 0 to 13. The row count follows the current table
    // and not the defaults.
    current.push_back({0, 0, 'Z'});
    const HotKeyAssignment longer(current, DefaultHotKeyTable(), ReservedHotKeyTable());
    ASSERT_EQ(longer.RowCount(), 15);
    EXPECT_EQ(HotKeyAssignment::NumberText(0), "1");
    // The name's string id follows the row: 62932 + 13 gives 62945 for the last tool.
    EXPECT_EQ(HotKeyAssignment::ToolNameText(0), ResourceString(62932));
    EXPECT_EQ(HotKeyAssignment::ToolNameText(13), ResourceString(62945));
    EXPECT_EQ(HotKeyAssignment::DefaultKeyText(5), "Ctrl+F12");
    EXPECT_EQ(longer.CurrentKeyText(1), "Ctrl+Shift+Q");
    // Rows after the fourteen tools have neither a tool nor a default key.
    EXPECT_EQ(HotKeyAssignment::ToolNameText(14), "");
    EXPECT_EQ(HotKeyAssignment::DefaultKeyText(14), "");
    EXPECT_EQ(longer.CurrentKeyText(14), "Z");
}

TEST_F(HotKeyAssignmentTest, TakingAKeyInUseFromAnotherRow) {
    // F9 belongs to OpenContact by default. Yes moves it to Coil, empties OpenContact's entry and
    // lists that row in cleared, so that its cell can be emptied too. The return value is still 1,
    // because a message was shown.
    ui.answers = {MsgBox::IdYes};
    EXPECT_EQ(Type(Row::Coil, "F9"), 1);
    EXPECT_EQ(ui.shown, (std::vector<std::string>{ResourceString(HotKeyMessage::InUse)}));
    EXPECT_EQ(typed, "F9");
    EXPECT_EQ(cleared, (std::vector<int32_t>{Row::OpenContact}));
    EXPECT_EQ(keys.m_working[Row::Coil], (HotKeyEntry{0, 0, 120}));
    EXPECT_EQ(keys.m_working[Row::OpenContact], kNoHotKey);
    EXPECT_EQ(keys.m_bMessageShown, 1);
    // Leaving the cell again with the text handed back takes it quietly.
    EXPECT_EQ(keys.ParseKeyText(typed, cleared), 0);
    EXPECT_EQ(keys.m_bMessageShown, 0);
    // Until this call only m_working has the change.
    keys.TakeResult();
    EXPECT_EQ(keys.m_result[Row::OpenContact], kNoHotKey);
}

TEST_F(HotKeyAssignmentTest, KeepingTheOldKeyWhenTheKeyIsInUse) {
    // Shift+F9 is the default of row 10. No leaves both rows as they were and puts Coil's own key
    // text back into typed.
    ui.answers = {MsgBox::IdNo};
    EXPECT_EQ(Type(Row::Coil, "Shift+F9"), 1);
    EXPECT_EQ(typed, "Ctrl+F11");
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(keys.m_working, DefaultHotKeyTable());
}

TEST_F(HotKeyAssignmentTest, TypedKeys) {
    struct Case {
        const char* text;
        int32_t result;
        HotKeyEntry stored; // the edited row's entry afterwards
        const char* shownText;
        int32_t message; // 0 for none
    };
    const HotKeyEntry coilDefault{0, 1, 122};
    // A text that is no key, such as "a", empties the entry without a message and stays in the
    // cell as typed. A reserved key is refused instead: the entry keeps Ctrl with 122 and the text
    // goes back to Ctrl+F11.
    const Case cases[] = {
        {"Ctrl+Shift+Q", 0, {1, 1, 'Q'}, "Ctrl+Shift+Q", 0},
        {"7", 0, {0, 0, '7'}, "7", 0},
        {"a", 0, kNoHotKey, "a", 0},
        {"Space", 0, kNoHotKey, "Space", 0},
        {"", 0, kNoHotKey, "", 0},
        {"Ctrl+F11", 0, coilDefault, "Ctrl+F11", 0}, // its own key
        {"Ctrl+S", 1, coilDefault, "Ctrl+F11", HotKeyMessage::Reserved},
        {"F1", 1, coilDefault, "Ctrl+F11", HotKeyMessage::Reserved},
        {"Shift+F2", 1, coilDefault, "Ctrl+F11", HotKeyMessage::Reserved},
    };
    for (const Case& c : cases) {
        // Each case has to start from Coil's default key, since an earlier case may have changed
        // or emptied the entry.
        keys = HotKeyAssignment(DefaultHotKeyTable(), DefaultHotKeyTable(), ReservedHotKeyTable());
        ui.shown.clear();
        EXPECT_EQ(Type(Row::Coil, c.text), c.result) << c.text;
        EXPECT_EQ(keys.m_working[Row::Coil], c.stored) << c.text;
        EXPECT_EQ(typed, c.shownText) << c.text;
        EXPECT_EQ(keys.m_bMessageShown, c.message ? 1 : 0) << c.text;
        EXPECT_EQ(ui.shown, c.message ? std::vector<std::string>{ResourceString(c.message)}
                                      : std::vector<std::string>{})
            << c.text;
    }
}

TEST_F(HotKeyAssignmentTest, RestoreDefaultsKeepsTheRowsAndCancelKeepsTheResult) {
    HotKeyTable current = DefaultHotKeyTable();
    current[Row::HorizontalLine] = {0, 0, 'H'};
    current.push_back({0, 0, 'Z'});
    HotKeyAssignment longer(current, DefaultHotKeyTable(), ReservedHotKeyTable());
    longer.RestoreDefaults();
    ASSERT_EQ(longer.RowCount(), 15);
    EXPECT_EQ(longer.CurrentKeyText(Row::HorizontalLine), "F5");
    EXPECT_EQ(longer.CurrentKeyText(14), "") << "a row beyond the defaults loses its key";
    // Without OK the result is the table the dialog was given.
    EXPECT_EQ(longer.m_result, current);
}

TEST_F(HotKeyAssignmentTest, ACheckWithoutAnEditedRowChangesNothing) {
    // Rows -1 and 14 lie just outside 0 to 13. F9 is in use by row 0, so the absence of a message
    // shows that the row is checked before the key.
    EXPECT_EQ(Type(-1, "F9"), 0);
    EXPECT_EQ(Type(14, "F9"), 0);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(keys.m_working, DefaultHotKeyTable());
}

} // namespace
} // namespace qv
