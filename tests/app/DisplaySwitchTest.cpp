#include "app/display/DisplaySwitch.h"

#include "core/il/CBooleanProgram.h"
#include "core/services/ResourceStrings.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"
#include "platform/CodePage.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A frame that records what the switch asks of it.
struct RecordingFrame : DisplaySwitchHost {
    bool SaveProject() override {
        calls.push_back("save");
        return saves;
    }
    ProjectDocument* GetProjectDoc() override { return doc; }
    PrintSettings& GetPrintSettings() override { return print; }
    int32_t ViewKind() const override { return viewKind; }
    void InvalidateFrame() override { calls.push_back("invalidate"); }
    void RebuildActiveViewList() override { calls.push_back("rebuild"); }
    void RebuildProjectTree() override { calls.push_back("tree"); }

    bool saves = true;
    ProjectDocument* doc = nullptr;
    PrintSettings print;
    int32_t viewKind = 1;
    std::vector<std::string> calls;
};

class DisplaySwitchTest : public ::testing::Test {
protected:
    DisplaySwitchTest() {
        frame.print.Reset();
        // A slot longer than its 100 bytes shows whether the slots were converted.
        frame.print.szFooter[2] = std::string(120, 'x');
    }
    bool SlotsConverted() const { return frame.print.szFooter[2].size() == kPrintSlotBytes - 1; }

    test::ScriptedUiServices ui;
    RecordingFrame frame;
};

TEST_F(DisplaySwitchTest, AsksBeforeSwitching) {
    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    EXPECT_EQ(ui.shown, (std::vector<std::string>{ResourceString(62884)}));
    EXPECT_EQ(ui.captions, (std::vector<std::string>{ResourceString(61480)}));
}

TEST_F(DisplaySwitchTest, TheAnswersToTheSaveQuestion) {
    using Calls = std::vector<std::string>;
    struct Case {
        const char* what;
        int answer;
        bool saves;
        bool switched;
        Calls calls;
    };
    const Case cases[] = {
        {"Cancel", MsgBox::IdCancel, true, false, {}},
        // No switches without saving: the project keeps its changes and
        // still counts as modified (the frame is never told otherwise).
        {"No", MsgBox::IdNo, true, true, {"invalidate", "tree"}},
        {"Yes, saved", MsgBox::IdYes, true, true, {"save", "invalidate", "tree"}},
        {"Yes, save failed", MsgBox::IdYes, false, false, {"save"}},
    };
    for (const Case& c : cases) {
        RecordingFrame f;
        f.print.Reset();
        f.print.szFooter[2] = std::string(120, 'x');
        f.saves = c.saves;
        ui.answers = {c.answer};
        EXPECT_EQ(OnDisplaySwitch(f), c.switched) << c.what;
        EXPECT_EQ(f.calls, c.calls) << c.what;
        EXPECT_EQ(f.print.szFooter[2].size(), c.switched ? kPrintSlotBytes - 1 : 120u) << c.what;
    }
}

TEST_F(DisplaySwitchTest, TheILListIsRebuiltTwice) {
    frame.viewKind = 0;
    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"invalidate", "rebuild", "rebuild", "tree"}));
}

TEST_F(DisplaySwitchTest, WithoutAProjectThePrintSlotsAreStillConverted) {
    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    EXPECT_TRUE(SlotsConverted());
    EXPECT_EQ(frame.print.szHeader[0], ResourceString(61682));
}

TEST_F(DisplaySwitchTest, EveryTextOfTheProjectKeepsItsValue) {
    ProjectDocument doc;
    ASSERT_TRUE(doc.AddProgram(0, FromUtf8("主程序", CodePage::Gbk936), ProgramKind::IL));
    ASSERT_TRUE(doc.AddProgram(1, "ladder", ProgramKind::Ladder));
    ASSERT_TRUE(doc.AddProgram(2, "blocks", ProgramKind::FBD));
    auto& il = static_cast<CBooleanProgram&>(*doc.programs[0].program);
    il.m_steps = {{1, 1, "LD X000", 0}, {-1, BoolRowBlockComment, FromUtf8("*启动", CodePage::Gbk936), 0}};
    doc.GetDeviceComments().SetComment("X000", FromUtf8("启动按钮", CodePage::Gbk936));
    doc.aliases = {{12, "START"}};
    const std::vector<TextEntry> rows = il.m_steps;
    const std::vector<PLabelAlias> aliases = doc.aliases;

    frame.doc = &doc;
    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    EXPECT_EQ(doc.programs[0].name, FromUtf8("主程序", CodePage::Gbk936));
    EXPECT_EQ(doc.programs[1].name, "ladder");
    EXPECT_EQ(il.m_steps, rows);
    EXPECT_EQ(doc.GetDeviceComments().GetComment("X000"), FromUtf8("启动按钮", CodePage::Gbk936));
    EXPECT_EQ(doc.aliases, aliases);
}

TEST(ConvertPrintSlots, ASlotStaysBelowItsHundredBytesWithoutAHalfCharacter) {
    PrintSettings print;
    print.Reset();
    const std::string chinese = FromUtf8("页", CodePage::Gbk936);
    print.szHeader[1] = std::string(98, 'a') + chinese;
    print.szFooter[0] = "short";
    ConvertPrintSlots(print);
    EXPECT_EQ(print.szHeader[1], std::string(98, 'a')) << "99 bytes would end inside the character";
    EXPECT_EQ(print.szFooter[0], "short");
}

} // namespace
} // namespace qv
