/*
 * Checks the ladder editor's context help from the cell under the cursor to the page that opens. A
 * cell first yields an instruction key, the key is looked up in a topic table, and the topic goes
 * to a viewer together with the manual's path; a place without an instruction opens the whole
 * manual instead. The tests take the two lookups alone first and then the full path, with a
 * recording viewer standing in for a real one.
 */
#include "editors/ladder/InstructionHelp.h"

#include "core/ladder/CLadderProgram.h"
#include "support/LadderRowText.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::BuildRows;

// Records the request even when manualExists makes the call fail, so a test can tell what was
// asked for from what came of it.
struct RecordingViewer : ManualViewer {
    bool OpenManual(const std::string& path) override {
        opened.push_back(path);
        return manualExists;
    }
    bool ShowTopic(const std::string& path, const std::string& topic) override {
        topics.push_back(path + "::" + topic);
        return manualExists;
    }
    bool manualExists = true;
    std::vector<std::string> opened, topics;
};

TEST(InstructionHelp, KeyComesFromTheCellsInstruction) {
    CLadderProgram program;
    BuildRows(program,
              {". X:X0 /:X1 ^:X2 v:X3 I =:D>=#3 c:D0 C:D2 - (:Y0",
               ". B:DMOV#3 b:D0 E:D2 S:SET END - - (/:Y1 >:000", "L:P0 =:<>#3 c:K1 C:D0 . . . . . . ."});
    program.rows[1]->cells[4]->text = "SET S0"; // a one-cell instruction with its operand
    // The index counts the label cell as 0. A comparison's key is built from its operator: D>= at
    // index 6 gives DLD>=, and its last cell at index 8 gives the same key. Index 40 lies past the
    // row's eleven cells and gives an empty key.
    struct Case {
        int32_t row, index;
        const char* key;
    } cases[] = {
        {0, 1, "LD"},    {0, 2, "LDI"},  {0, 3, "LDP"},  {0, 4, "LDF"},  {0, 5, "INV"}, {0, 6, "DLD>="},
        {0, 8, "DLD>="}, {0, 10, "OUT"}, {1, 1, "DMOV"}, {1, 3, "DMOV"}, {1, 4, "SET"}, {1, 5, "END"},
        {1, 8, "OUTI"},  {2, 1, "LD<>"}, {2, 3, "LD<>"}, {0, 0, ""},     {0, 9, ""},    {1, 9, ""},
        {2, 0, ""},      {2, 5, ""},     {2, 40, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InstructionHelpKey(*program.rows[size_t(c.row)], c.index), c.key)
            << c.row << "," << c.index;
}

TEST(InstructionHelp, TopicsComeFromTheTable) {
    struct Case {
        const char* mnemonic;
        const char* topic;
    } cases[] = {
        {"NOP", "threechaper/threechaper.htm"},
        {"DLD>=", "F224-F249/F224-F230.htm#F224-F230"},
        {"DOR>=", "F240-F246.htm"},
        {"MOV", "F10-F19/F12.htm"},
        {"DCIMA", "F200-F213/F213.htm"},
        {"PG", "F156-F159/F156.htm"},
    };
    for (const Case& c : cases) {
        const char* topic = FindHelpTopic(c.mnemonic);
        // Must stop on null, because building a std::string from a null pointer is undefined.
        ASSERT_NE(topic, nullptr) << c.mnemonic;
        EXPECT_NE(std::string(topic).find(c.topic), std::string::npos) << c.mnemonic << ": " << topic;
    }
    EXPECT_EQ(FindHelpTopic("XYZ"), nullptr);
    EXPECT_EQ(FindHelpTopic(""), nullptr);
    // The lookup is case-sensitive: MOV has a topic, mov has none.
    EXPECT_EQ(FindHelpTopic("mov"), nullptr);
}

TEST(InstructionHelp, HelpKeyOpensTheManualOrItsPage) {
    CLadderProgram program;
    BuildRows(program,
              {"*block", ". X:X0 =:D>=#3 c:D0 C:D2 B:ABC#2 E:D0 - - - (:Y0", ". . . . . . . . . . ."});
    const std::string manual = "/opt/q/ProgrammingManual.chm";
    // Columns start after the label cell, so column 2 is cell 3, the comparison's middle operand
    // D0, and still leads to the comparison's page. ABC has a key but no topic, which opens
    // nothing, not even the whole manual.
    struct Case {
        const char* name;
        const CLadderProgram* program;
        int32_t row, column;
        std::vector<std::string> opened, topics;
    } cases[] = {
        {"comparison", &program, 1, 2, {}, {manual + "::F224-F249/F224-F230.htm#F224-F230"}},
        {"contact", &program, 1, 0, {}, {manual + "::threechaper/threechaper.htm#threechaper.2"}},
        {"instruction without a page", &program, 1, 4, {}, {}},
        {"line", &program, 1, 6, {manual}, {}},
        {"comment row", &program, 0, -2, {manual}, {}},
        {"empty cell", &program, 2, 3, {manual}, {}},
        {"past the row's end", &program, 1, 30, {manual}, {}},
        {"no cursor row", &program, -1, 0, {manual}, {}},
        {"column below -2", &program, 1, -3, {manual}, {}},
        {"row that does not exist", &program, 9, 0, {}, {}},
        {"no project", nullptr, 1, 0, {}, {}},
    };
    for (const Case& c : cases) {
        test::ScriptedUiServices ui;
        RecordingViewer viewer;
        ShowInstructionHelp(c.program, c.row, c.column, "/opt/q", viewer);
        EXPECT_EQ(viewer.opened, c.opened) << c.name;
        EXPECT_EQ(viewer.topics, c.topics) << c.name;
        EXPECT_TRUE(ui.shown.empty()) << c.name;
    }
}

TEST(InstructionHelp, MissingManualIsReported) {
    // On an empty cell (the whole manual) and on an instruction (its page).
    CLadderProgram program;
    BuildRows(program, {". X:X000 . . . . . . . . ."});
    // Column 1 is empty and column 0 holds the contact, so both viewer calls fail in turn, with
    // one message for either.
    for (const int32_t column : {1, 0}) {
        SCOPED_TRACE(column);
        test::ScriptedUiServices ui;
        RecordingViewer viewer;
        viewer.manualExists = false;
        ShowInstructionHelp(&program, 0, column, "/nowhere", viewer);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0], std::string("无法找到Help.chm"));
    }
}

} // namespace
} // namespace qv
