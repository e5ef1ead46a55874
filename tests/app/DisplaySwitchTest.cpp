#include "app/display/DisplaySwitch.h"

#include "core/il/CBooleanProgram.h"
#include "core/services/ResourceStrings.h"
#include "document/DeviceValueTable.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "support/SampleProjectTexts.h"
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
    void ForgetEditHistories() override { calls.push_back("forget"); }
    void ShowDeviceCommentsAnew() override { calls.push_back("comments"); }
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
        {"No", MsgBox::IdNo, true, true, {"invalidate", "comments", "tree"}},
        {"Yes, saved", MsgBox::IdYes, true, true, {"save", "invalidate", "comments", "tree"}},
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
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"invalidate", "comments", "rebuild", "rebuild", "tree"}));
}

TEST_F(DisplaySwitchTest, WithoutAProjectThePrintSlotsAreStillConverted) {
    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    EXPECT_TRUE(SlotsConverted());
    EXPECT_EQ(frame.print.szHeader[0], ResourceString(61682));
}

// A project's texts in one code page and script: a program name, an IL
// comment row, a device comment, a P-label alias, the title, a document
// text, a print header and a device value table's name.
struct ProjectTexts {
    std::string name, row, comment, alias, title, documentText, header, table;

    // The sample texts in one script, held in code page cp.
    static ProjectTexts In(std::string (test::SampleText::*script)(CodePage) const, CodePage cp) {
        using namespace test::sample;
        return {(kConveyor.*script)(cp),          (kInputStartRow.*script)(cp), (kThermalRelay.*script)(cp),
                (kMotorSpeed.*script)(cp),        (kTemperatureSetting.*script)(cp),
                (kHighAlarmOutput.*script)(cp),   (kPageHeader.*script)(cp),
                (kTemperatureTable.*script)(cp)};
    }
    static ProjectTexts Simplified(CodePage cp) { return In(&test::SampleText::Simplified, cp); }
    static ProjectTexts Traditional(CodePage cp) { return In(&test::SampleText::Traditional, cp); }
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
    std::string row;
    for (const TextEntry& entry : il.m_steps)
        if (entry.kind == BoolRowBlockComment) row = entry.text;
    return {doc.programs[0].name, row, doc.GetDeviceComments().GetComment("X000"),
            doc.aliases[0].alias, doc.title,          doc.documentTexts[3],
            print.szHeader[0],    tables[0].name};
}

// Each interface with a project of its own and one of the other Chinese
// interface: one switch shows the same words in the other script (or reads
// the other interface's project in this one's), saying nothing, and the
// next switch gives every text back byte for byte.
TEST_F(DisplaySwitchTest, TwoSwitchesGiveBackEveryTextOfTheProject) {
    constexpr CodePage kGbk = CodePage::Gbk936, kBig5 = CodePage::Big5_950;
    struct Case {
        const char* what;
        CodePage system;
        ProjectTexts written, switched;
    };
    const Case cases[] = {
        {"simplified interface, its own project", kGbk, ProjectTexts::Simplified(kGbk),
         ProjectTexts::Traditional(kGbk)},
        {"simplified interface, a traditional project", kGbk, ProjectTexts::Traditional(kBig5),
         ProjectTexts::Simplified(kGbk)},
        {"traditional interface, a simplified project", kBig5, ProjectTexts::Simplified(kGbk),
         ProjectTexts::Traditional(kBig5)},
    };
    for (const Case& c : cases) {
        SetSystemCodePage(c.system);
        ProjectDocument doc;
        RecordingFrame f;
        f.print.Reset();
        PutTexts(doc, f.print, f.tables, c.written);
        f.doc = &doc;

        ui.answers = {MsgBox::IdNo};
        ui.shown.clear();
        EXPECT_TRUE(OnDisplaySwitch(f));
        EXPECT_EQ(TextsOf(doc, f.print, f.tables), c.switched) << c.what;
        EXPECT_EQ(f.calls, (std::vector<std::string>{"forget", "modified", "invalidate", "comments", "tree"}))
            << c.what;
        EXPECT_EQ(ui.shown.size(), 1u) << c.what << ": only the save question";

        ui.answers = {MsgBox::IdNo};
        EXPECT_TRUE(OnDisplaySwitch(f));
        EXPECT_EQ(TextsOf(doc, f.print, f.tables), c.written) << c.what;
    }
    SetSystemCodePage(kGbk);
}

// In the traditional interface a project of its own has no simplified form
// that 950 can hold: its texts stay, the switch says how many, and the next
// switch leaves them as well.
TEST_F(DisplaySwitchTest, TextsThatCouldNotComeBackAreLeftAndCounted) {
    SetSystemCodePage(CodePage::Big5_950);
    ProjectDocument doc;
    const ProjectTexts written = ProjectTexts::Traditional(CodePage::Big5_950);
    PutTexts(doc, frame.print, frame.tables, written);
    frame.print.szHeader[1] = frame.print.szHeader[2] = "";
    frame.print.szFooter = {"", "", ""};
    frame.doc = &doc;
    ui.answers = {MsgBox::IdNo, MsgBox::IdOk};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    EXPECT_EQ(TextsOf(doc, frame.print, frame.tables), written);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1], Format(ResourceString(64470).c_str(), 8));

    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    EXPECT_EQ(TextsOf(doc, frame.print, frame.tables), written);
    SetSystemCodePage(CodePage::Gbk936);
}

// The device-comment rows of an IL program are made anew from the converted
// comments.
TEST_F(DisplaySwitchTest, DeviceCommentRowsFollowTheConvertedComments) {
    ProjectDocument doc;
    ASSERT_TRUE(doc.AddProgram(0, "main", ProgramKind::IL));
    auto& il = static_cast<CBooleanProgram&>(*doc.programs[0].program);
    il.m_steps = {{1, 1, "LD X000", 0}};
    doc.GetDeviceComments().SetComment("X000", test::sample::kThermalRelay.Simplified(CodePage::Gbk936));
    frame.doc = &doc;
    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    ASSERT_EQ(il.m_steps.size(), 2u);
    EXPECT_EQ(il.m_steps[1].text,
              CBooleanProgram::MakeDeviceCommentText("X000",
                                                     test::sample::kThermalRelay.Traditional(CodePage::Gbk936)));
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
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"invalidate", "comments", "tree"}));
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
