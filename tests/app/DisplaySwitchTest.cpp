#include "app/display/DisplaySwitch.h"

#include "core/il/CBooleanProgram.h"
#include "core/services/ResourceStrings.h"
#include "document/DeviceValueTable.h"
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
    std::vector<DeviceValueTable>& GetValueTables() override { return tables; }
    int32_t ViewKind() const override { return viewKind; }
    void MarkProjectModified() override { calls.push_back("modified"); }
    void InvalidateFrame() override { calls.push_back("invalidate"); }
    void RebuildActiveViewList() override { calls.push_back("rebuild"); }
    void RebuildProjectTree() override { calls.push_back("tree"); }

    bool saves = true;
    ProjectDocument* doc = nullptr;
    PrintSettings print;
    std::vector<DeviceValueTable> tables;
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

// A project's texts in one code page: a program name, an IL comment row,
// a device comment, a P-label alias, the title, a document text, a print
// header and a device value table's name.
struct ProjectTexts {
    std::string name, row, comment, alias, title, documentText, header, table;

    static ProjectTexts In(CodePage cp) {
        return {FromUtf8("主控程序", cp), FromUtf8("*開始", cp),    FromUtf8("開始按鈕", cp),
                FromUtf8("主程序", cp),   FromUtf8("工程標題", cp), FromUtf8("說明", cp),
                FromUtf8("頁首", cp),     FromUtf8("溫度表", cp)};
    }
    bool operator==(const ProjectTexts&) const = default;
};

void PutTexts(ProjectDocument& doc, PrintSettings& print, std::vector<DeviceValueTable>& tables,
              const ProjectTexts& t) {
    ASSERT_TRUE(doc.AddProgram(0, t.name, ProgramKind::IL));
    auto& il = static_cast<CBooleanProgram&>(*doc.programs[0].program);
    il.m_steps = {{1, 1, "LD X000", 0}, {-1, BoolRowBlockComment, t.row, 0}};
    doc.GetDeviceComments().SetComment("X000", t.comment);
    doc.aliases = {{12, t.alias}};
    doc.title = t.title;
    doc.documentTexts[3] = t.documentText;
    print.szHeader[0] = t.header;
    tables = {DeviceValueTable{t.table}};
}

ProjectTexts TextsOf(ProjectDocument& doc, const PrintSettings& print,
                     const std::vector<DeviceValueTable>& tables) {
    const auto& il = static_cast<const CBooleanProgram&>(*doc.programs[0].program);
    return {doc.programs[0].name, il.m_steps[1].text, doc.GetDeviceComments().GetComment("X000"),
            doc.aliases[0].alias, doc.title,          doc.documentTexts[3],
            print.szHeader[0],    tables[0].name};
}

// A project saved where texts are held in 936 (the simplified and the
// English interface) and opened where they are held in 950 (the
// traditional one), and the other way round: the file is read as it always
// was, the switch makes its texts read right, and the next switch puts them
// back.
TEST_F(DisplaySwitchTest, AProjectOfTheOtherCodePageReadsRightAfterOneSwitch) {
    for (const CodePage written : {CodePage::Gbk936, CodePage::Big5_950}) {
        const CodePage opened = written == CodePage::Gbk936 ? CodePage::Big5_950 : CodePage::Gbk936;
        const ProjectTexts asWritten = ProjectTexts::In(written);
        SetSystemCodePage(opened);
        ProjectDocument doc;
        RecordingFrame f;
        f.print.Reset();
        PutTexts(doc, f.print, f.tables, asWritten);
        f.doc = &doc;

        ui.answers = {MsgBox::IdNo};
        EXPECT_TRUE(OnDisplaySwitch(f));
        EXPECT_EQ(TextsOf(doc, f.print, f.tables), ProjectTexts::In(opened)) << int(written);
        EXPECT_EQ(ToUtf8(doc.programs[0].name), "主控程序");
        EXPECT_EQ(f.calls, (std::vector<std::string>{"modified", "invalidate", "tree"}));

        ui.answers = {MsgBox::IdNo};
        EXPECT_TRUE(OnDisplaySwitch(f));
        EXPECT_EQ(TextsOf(doc, f.print, f.tables), asWritten) << int(written);
    }
    SetSystemCodePage(CodePage::Gbk936);
}

TEST_F(DisplaySwitchTest, ACharacterTheOtherCodePageLacksBecomesAQuestionMark) {
    SetSystemCodePage(CodePage::Big5_950);
    ProjectDocument doc;
    ASSERT_TRUE(doc.AddProgram(0, "main", ProgramKind::IL));
    frame.tables = {DeviceValueTable{FromUtf8("温度表", CodePage::Gbk936)}};
    frame.doc = &doc;
    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    EXPECT_EQ(frame.tables[0].name, "?" + FromUtf8("度表", CodePage::Big5_950));
    SetSystemCodePage(CodePage::Gbk936);
}

TEST_F(DisplaySwitchTest, TextsWithoutChineseStayAndTheProjectStaysUnmodified) {
    ProjectDocument doc;
    ASSERT_TRUE(doc.AddProgram(0, "ladder", ProgramKind::Ladder));
    ASSERT_TRUE(doc.AddProgram(1, "blocks", ProgramKind::FBD));
    doc.aliases = {{12, "START"}};
    frame.tables = {DeviceValueTable{"T1"}};
    frame.print.szHeader = {"Page", "", "Plant"};
    frame.print.szFooter = {"", "footer", ""};
    frame.doc = &doc;
    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    EXPECT_EQ(doc.programs[0].name, "ladder");
    EXPECT_EQ(doc.aliases[0].alias, "START");
    EXPECT_EQ(frame.tables[0].name, "T1");
    EXPECT_EQ(frame.print.szHeader[0], "Page");
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"invalidate", "tree"}));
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
