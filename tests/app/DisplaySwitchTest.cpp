#include "app/display/DisplaySwitch.h"

#include "RecordingSwitchFrame.h"

#include "compile/InstallCompileHooks.h"
#include "core/element/ElementTypeFactory.h"
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/ResourceStrings.h"
#include "core/sfc/CSFCProgram.h"
#include "document/CDeviceCommentTable.h"
#include "document/CNetworkNode.h"
#include "document/DeviceValueTable.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "document/ProjectTexts.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"
#include "support/SampleProjectTexts.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/sfc/SfcChartText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

using test::RecordingFrame;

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
    EXPECT_EQ(frame.calls,
              (std::vector<std::string>{"invalidate", "comments", "rebuild", "rebuild", "tree"}));
}

TEST_F(DisplaySwitchTest, WithoutAProjectThePrintSlotsAreStillConverted) {
    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    EXPECT_TRUE(SlotsConverted());
    EXPECT_EQ(frame.print.szHeader[0], ResourceString(61682));
}

// A project's texts: a program name, an IL comment row, a device comment, a
// P-label alias, the title, a document text, a print header, a device value
// table's name, an FBD line comment and an FBD block comment.
struct ProjectTexts {
    std::string name, row, comment, alias, title, documentText, header, table, lineComment, blockComment;

    // The sample texts in one script.
    static ProjectTexts In(const char* test::SampleText::*script) {
        using namespace test::sample;
        return {kConveyor.*script,           kInputStartRow.*script,      kThermalRelay.*script,
                kMotorSpeed.*script,         kTemperatureSetting.*script, kHighAlarmOutput.*script,
                kPageHeader.*script,         kTemperatureTable.*script,   kConveyorStart.*script,
                kEmergencyStopButton.*script};
    }
    static ProjectTexts Simplified() { return In(&test::SampleText::simplified); }
    static ProjectTexts Traditional() { return In(&test::SampleText::traditional); }
    bool operator==(const ProjectTexts&) const = default;
};

// The FBD program beside the IL one: one compiled network whose band holds
// the line comment and whose output block has the block comment, both
// repeated by its statement list.
CFBDNetwork& FbdNetworkOf(ProjectDocument& doc) {
    return static_cast<CFBDProgram&>(*doc.programs[1].program).m_networks.at(0);
}

void PutTexts(ProjectDocument& doc, PrintSettings& print, std::vector<DeviceValueTable>& tables,
              const ProjectTexts& t) {
    ASSERT_TRUE(doc.AddProgram(0, t.name, ProgramKind::IL));
    auto& il = static_cast<CBooleanProgram&>(*doc.programs[0].program);
    il.m_steps = {{1, 1, "LD X000", 0}, {-1, BoolRowBlockComment, t.row, 0}};
    ASSERT_TRUE(doc.AddProgram(1, "blocks", ProgramKind::FBD));
    auto& fbd = static_cast<CFBDProgram&>(*doc.programs[1].program);
    fbd.m_networks.clear();
    CFBDNetwork& network = fbd.m_networks.emplace_back();
    network.m_lineComments.emplace_back().SetText(t.lineComment);
    InstallCompileHooks();
    network.m_elements.push_back(CreateInstalledElementOfType(ElementType::Y));
    ASSERT_TRUE(network.m_elements[0]);
    network.m_elements[0]->SetComment(t.blockComment);
    network.m_statements = {{-1, TextEntryKind::LineComment, "*" + t.lineComment, 0},
                            {-1, TextEntryKind::ElementComment, "<" + t.blockComment, 0}};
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
    const CFBDNetwork& network = FbdNetworkOf(doc);
    const std::string lineComment = network.m_lineComments.at(0).GetText();
    const std::string blockComment = network.m_elements.at(0)->GetComment();
    EXPECT_EQ(network.m_statements.at(0).text, "*" + lineComment) << "the compiled list follows the band";
    EXPECT_EQ(network.m_statements.at(1).text, "<" + blockComment) << "and the block";
    return {doc.programs[0].name,
            row,
            doc.GetDeviceComments().GetComment("X000"),
            doc.aliases[0].alias,
            doc.title,
            doc.documentTexts[3],
            print.szHeader[0],
            tables[0].name,
            lineComment,
            blockComment};
}

// A GBK project and a Big5 one, whichever the interface: one switch shows
// every text in the other script and moves the project into the other code
// page (byte rules measure there from then on), saying nothing, and the
// next switch gives every text back and the project its code page.
TEST_F(DisplaySwitchTest, TwoSwitchesGiveBackEveryTextOfTheProject) {
    constexpr CodePage kGbk = CodePage::Gbk936, kBig5 = CodePage::Big5_950;
    struct Case {
        const char* what;
        CodePage interface, project;
        ProjectTexts written, switched;
    };
    const Case cases[] = {
        {"simplified interface, a GBK project", kGbk, kGbk, ProjectTexts::Simplified(),
         ProjectTexts::Traditional()},
        {"simplified interface, a Big5 project", kGbk, kBig5, ProjectTexts::Traditional(),
         ProjectTexts::Simplified()},
        {"traditional interface, a GBK project", kBig5, kGbk, ProjectTexts::Simplified(),
         ProjectTexts::Traditional()},
    };
    for (const Case& c : cases) {
        SetSystemCodePage(c.interface);
        ProjectDocument doc;
        doc.textCodePage = c.project;
        RecordingFrame f;
        // The project's texts alone, none of the interface's default slots.
        f.print.szHeader = f.print.szFooter = {"", "", ""};
        PutTexts(doc, f.print, f.tables, c.written);
        f.doc = &doc;

        ui.answers = {MsgBox::IdNo};
        ui.shown.clear();
        EXPECT_TRUE(OnDisplaySwitch(f));
        EXPECT_EQ(TextsOf(doc, f.print, f.tables), c.switched) << c.what;
        EXPECT_EQ(doc.textCodePage, OtherCodePage(c.project)) << c.what;
        EXPECT_EQ(SystemCodePage(), OtherCodePage(c.project)) << c.what;
        EXPECT_EQ(f.calls, (std::vector<std::string>{"forget", "modified", "invalidate", "comments", "tree"}))
            << c.what;
        EXPECT_EQ(ui.shown.size(), 1u) << c.what << ": only the save question";

        ui.answers = {MsgBox::IdNo};
        EXPECT_TRUE(OnDisplaySwitch(f));
        EXPECT_EQ(TextsOf(doc, f.print, f.tables), c.written) << c.what;
        EXPECT_EQ(doc.textCodePage, c.project) << c.what;
    }
    SetSystemCodePage(kGbk);
}

// The device-comment rows of an IL program are made anew from the converted
// comments.
TEST_F(DisplaySwitchTest, DeviceCommentRowsFollowTheConvertedComments) {
    ProjectDocument doc;
    ASSERT_TRUE(doc.AddProgram(0, "main", ProgramKind::IL));
    auto& il = static_cast<CBooleanProgram&>(*doc.programs[0].program);
    il.m_steps = {{1, 1, "LD X000", 0}};
    doc.GetDeviceComments().SetComment("X000", test::sample::kThermalRelay.simplified);
    frame.doc = &doc;
    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    ASSERT_EQ(il.m_steps.size(), 2u);
    EXPECT_EQ(il.m_steps[1].text,
              CBooleanProgram::MakeDeviceCommentText("X000", test::sample::kThermalRelay.traditional));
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
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"invalidate", "comments", "tree"}));
    SetSystemCodePage(CodePage::Gbk936);
}

// The text's characters repeated, then 'x', to take exactly 'bytes' bytes
// once written in code page cp.
std::string FilledText(const char* utf8, CodePage cp, size_t bytes) {
    const size_t unit = EncodedLength(utf8, cp);
    std::string text;
    size_t length = 0;
    for (; length + unit <= bytes; length += unit)
        text += utf8;
    return text + std::string(bytes - length, 'x');
}

// What engineers write in each code page: Greek letters, the characters
// with several forms in the other script (发 干 后 里 面 台, 乾 麵 後 臺),
// and texts at their field's length (a 1999-byte device comment, a print
// slot's 99 bytes).
ProjectTexts EngineeringTexts(CodePage cp) {
    if (cp == CodePage::Gbk936)
        return {"电机α角",
                "*ΔT μs Ω 发干后",
                FilledText("发干后里面台α", cp, kMaxCommentBytes),
                "α轴",
                "R=10kΩ 10μs",
                "θ角度φ50孔",
                FilledText("热继电器后面", cp, kPrintSlotBytes - 1),
                "温度表发干",
                "里面台发干后α 输送线",
                "急停按钮后面"};
    return {"後面",
            "*臺北 ΔT μs Ω",
            FilledText("乾燥機麵包機後面α", cp, kMaxCommentBytes),
            "α軸",
            "R=10kΩ 10μs",
            "θ角度φ50孔",
            FilledText("臺北後面", cp, kPrintSlotBytes - 1),
            "麵包機後面",
            "乾燥機後面α 輸送線",
            "急停按鈕後面"};
}

// A project of each code page is switched once, twice and a third time:
// every text is as it was. Saved after a switch and read again, it holds the
// switched texts in the other code page; the memory of the switch outlives
// a save, so the switch back still gives every text back.
TEST_F(DisplaySwitchTest, AProjectComesBackAfterASaveAndReopen) {
    for (const CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        SetSystemCodePage(cp);
        const ProjectTexts original = EngineeringTexts(cp);
        ProjectDocument doc;
        doc.mainProgramKind = ProgramKind::IL;
        ASSERT_EQ(doc.OnNewDocument(), 1);
        ASSERT_EQ(doc.textCodePage, cp);
        RecordingFrame f;
        f.print.Reset();
        PutTexts(doc, f.print, f.tables, original);
        f.doc = &doc;
        const auto switchTexts = [&] {
            ui.answers = {MsgBox::IdNo};
            EXPECT_TRUE(OnDisplaySwitch(f));
            return TextsOf(*f.doc, f.print, f.tables);
        };
        const ProjectTexts once = switchTexts();
        EXPECT_NE(once.comment, original.comment) << int(cp);
        EXPECT_LE(EncodedLength(once.header, OtherCodePage(cp)), kPrintSlotBytes - 1) << int(cp);
        EXPECT_EQ(switchTexts(), original) << int(cp);
        EXPECT_EQ(switchTexts(), once) << int(cp);

        test::TempDir dir;
        const std::string path = dir.File("plant.zrc");
        ASSERT_EQ(doc.WriteProjectFile(path, f.Records()), 1);
        ProjectDocument reopened;
        ProjectRecords read;
        ASSERT_EQ(reopened.ReadProjectFile(path, read), 1);
        EXPECT_EQ(reopened.textCodePage, OtherCodePage(cp)) << int(cp);
        EXPECT_EQ(TextsOf(reopened, read.printSettings, read.valueTables), once) << int(cp);
        EXPECT_EQ(switchTexts(), original) << int(cp);
    }
    SetSystemCodePage(CodePage::Gbk936);
}

// A comment typed into an SFC chart's ladder block while the project shows
// traditional characters is converted by the next switches like the others.
TEST_F(DisplaySwitchTest, ACommentTypedIntoAnSfcLadderBlockAfterASwitchIsConverted) {
    ProjectDocument doc;
    ASSERT_TRUE(doc.AddProgram(0, test::sample::kConveyor.simplified, ProgramKind::SFC));
    auto& sfc = static_cast<CSFCProgram&>(*doc.programs[0].program);
    auto block = std::make_unique<CLadderProgram>();
    CLadderProgram* ladder = block.get();
    ASSERT_EQ(ladder->InsertBlockComment(0, test::sample::kConveyorStart.simplified), 1);
    sfc.AddLadderBlock("", std::move(block));
    sfc.RebuildChart();
    frame.doc = &doc;
    const auto switchOnce = [&] {
        ui.answers = {MsgBox::IdNo};
        EXPECT_TRUE(OnDisplaySwitch(frame));
    };
    const auto holds = [&](const std::string& text) {
        for (const auto& row : ladder->rows)
            if (row->blockCommentText.find(text) != std::string::npos) return true;
        return false;
    };
    switchOnce();
    ASSERT_TRUE(holds(test::sample::kConveyorStart.traditional));
    ASSERT_EQ(ladder->InsertBlockComment(0, test::sample::kThermalRelay.simplified), 1);
    switchOnce();
    EXPECT_TRUE(holds(test::sample::kThermalRelay.simplified));
    switchOnce();
    EXPECT_TRUE(holds(test::sample::kThermalRelay.traditional));
    EXPECT_TRUE(holds(test::sample::kConveyorStart.traditional));
    SetSystemCodePage(CodePage::Gbk936);
}

// The texts of an SFC chart: the comment rows of a step's action ladder and
// of a transition's condition ladder, and the transition's own comment.
struct SfcChartTexts {
    std::string stepRow, transitionRow, transition;
    bool operator==(const SfcChartTexts&) const = default;
};

std::string BlockCommentOf(const CLadderProgram& ladder) {
    for (const auto& row : ladder.rows)
        if (row->kind == RowBlockComment) return row->blockCommentText;
    return {};
}

// An SFC program of one initial step, step S20 and two transitions, with the
// texts in S20's ladder, T0's ladder and T0's comment.
CSFCChart& AddSfcChart(ProjectDocument& doc, const SfcChartTexts& texts) {
    EXPECT_TRUE(doc.AddProgram(0, "chart", ProgramKind::SFC));
    CSFCChart& chart = *static_cast<CSFCProgram&>(*doc.programs[0].program).GetChart();
    EXPECT_TRUE(test::ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S20\n5: T1\n6: |\n7: J0\n"));
    EXPECT_EQ(chart.GetLadderBlockAt(4, 1)->InsertBlockComment(0, texts.stepRow), 1);
    EXPECT_EQ(chart.GetLadderBlockAt(2, 1)->InsertBlockComment(0, texts.transitionRow), 1);
    chart.GetElement(2, 1)->SetComment(texts.transition);
    return chart;
}

SfcChartTexts TextsOf(const CSFCChart& chart) {
    return {BlockCommentOf(*chart.GetLadderBlockAt(4, 1)), BlockCommentOf(*chart.GetLadderBlockAt(2, 1)),
            chart.GetElement(2, 1)->GetComment()};
}

// The ladders of an SFC program's steps and transitions hold most of its
// logic and its comments: the switch converts them as it converts every other
// program's texts and gives them back.
TEST_F(DisplaySwitchTest, TheTextsOfAnSfcProgramsStepsAndTransitionsSwitch) {
    using test::sample::kHighAlarmOutput, test::sample::kInputStartRow, test::sample::kThermalRelay;
    const auto texts = [&](const char* test::SampleText::*script) {
        return SfcChartTexts{kInputStartRow.*script, kThermalRelay.*script, kHighAlarmOutput.*script};
    };
    struct Case {
        const char* what;
        CodePage project;
        SfcChartTexts written, switched;
    };
    const Case cases[] = {
        {"a GBK project", CodePage::Gbk936, texts(&test::SampleText::simplified),
         texts(&test::SampleText::traditional)},
        {"a Big5 project", CodePage::Big5_950, texts(&test::SampleText::traditional),
         texts(&test::SampleText::simplified)},
    };
    for (const Case& c : cases) {
        ProjectDocument doc;
        doc.textCodePage = c.project;
        RecordingFrame f; // with empty print slots: the chart's texts are all the project has
        f.doc = &doc;
        CSFCChart& chart = AddSfcChart(doc, c.written);
        const SfcChartTexts written = TextsOf(chart);

        ui.answers = {MsgBox::IdNo};
        ui.shown.clear();
        EXPECT_TRUE(OnDisplaySwitch(f));
        const SfcChartTexts switched = TextsOf(chart);
        EXPECT_NE(switched.stepRow.find(c.switched.stepRow), std::string::npos) << c.what;
        EXPECT_NE(switched.transitionRow.find(c.switched.transitionRow), std::string::npos) << c.what;
        EXPECT_EQ(switched.transition, c.switched.transition) << c.what;
        EXPECT_EQ(ui.shown.size(), 1u) << c.what << ": only the save question";

        ui.answers = {MsgBox::IdNo};
        EXPECT_TRUE(OnDisplaySwitch(f));
        EXPECT_EQ(TextsOf(chart), written) << c.what;
    }
    SetSystemCodePage(CodePage::Gbk936);
}

// The IL blocks of an SFC chart keep undo records of their own: the switch
// empties them with those of the IL programs.
TEST(ForgetEditRecords, TheILBlocksOfAnSfcChartForgetTheirRecords) {
    ProjectDocument doc;
    ASSERT_TRUE(doc.AddProgram(0, "chart", ProgramKind::SFC));
    ASSERT_TRUE(doc.AddProgram(1, "list", ProgramKind::IL));
    auto& sfc = static_cast<CSFCProgram&>(*doc.programs[0].program);
    auto block = std::make_unique<CBooleanProgram>();
    CBooleanProgram* il = block.get();
    sfc.AddILBlock("", std::move(block));
    sfc.RebuildChart();
    auto& list = static_cast<CBooleanProgram&>(*doc.programs[1].program);
    for (CBooleanProgram* program : {il, &list}) {
        program->undoRecords.push_back(std::make_unique<ILEditRecord>());
        program->redoRecords.push_back(std::make_unique<ILEditRecord>());
    }
    doc.ForgetEditRecords();
    for (CBooleanProgram* program : {il, &list}) {
        EXPECT_TRUE(program->undoRecords.empty());
        EXPECT_TRUE(program->redoRecords.empty());
    }
}

TEST(ConvertPrintSlots, ASlotStaysBelowItsHundredBytesWithoutAHalfCharacter) {
    PrintSettings print;
    print.Reset();
    print.szHeader[1] = std::string(98, 'a') + "页";
    print.szFooter[0] = "short";
    ConvertPrintSlots(print);
    EXPECT_EQ(print.szHeader[1], std::string(98, 'a')) << "99 bytes would end inside the character";
    EXPECT_EQ(print.szFooter[0], "short");
}

} // namespace
} // namespace qv
