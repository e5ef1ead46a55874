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
#include "platform/ShownPath.h"
#include "support/SampleProjectTexts.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/sfc/SfcChartText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

using test::AsReadFromFile;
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

// A project's texts in one code page and script: a program name, an IL
// comment row, a device comment, a P-label alias, the title, a document
// text, a print header and a device value table's name.
struct ProjectTexts {
    std::string name, row, comment, alias, title, documentText, header, table, lineComment, blockComment;

    // The sample texts in one script, held in code page cp.
    static ProjectTexts In(std::string (test::SampleText::*script)(CodePage) const, CodePage cp) {
        using namespace test::sample;
        return {(kConveyor.*script)(cp),           (kInputStartRow.*script)(cp),
                (kThermalRelay.*script)(cp),       (kMotorSpeed.*script)(cp),
                (kTemperatureSetting.*script)(cp), (kHighAlarmOutput.*script)(cp),
                (kPageHeader.*script)(cp),         (kTemperatureTable.*script)(cp),
                (kConveyorStart.*script)(cp),      (kEmergencyStopButton.*script)(cp)};
    }
    static ProjectTexts Simplified(CodePage cp) { return In(&test::SampleText::Simplified, cp); }
    static ProjectTexts Traditional(CodePage cp) { return In(&test::SampleText::Traditional, cp); }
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
        // The project's texts alone, none of the interface's default slots.
        f.print.szHeader = f.print.szFooter = {"", "", ""};
        PutTexts(doc, f.print, f.tables, c.written);
        AsReadFromFile(doc, f);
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
    EXPECT_EQ(ui.shown[1], Format(ResourceString(64470).c_str(), 10))
        << "each FBD comment is counted once, not again for its compiled statement";

    ui.answers = {MsgBox::IdNo, MsgBox::IdOk};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    EXPECT_EQ(TextsOf(doc, frame.print, frame.tables), written);
    ASSERT_EQ(ui.shown.size(), 4u) << "each switch says what it left";
    EXPECT_EQ(ui.shown[3], ui.shown[1]);
    SetSystemCodePage(CodePage::Gbk936);
}

// A project of one device comment.
class OneCommentProject : public DisplaySwitchTest {
protected:
    void Open(CodePage system, const std::string& comment) {
        SetSystemCodePage(system);
        ASSERT_TRUE(doc.AddProgram(0, "main", ProgramKind::IL));
        doc.GetDeviceComments().SetComment("X000", comment);
        frame.print.szHeader = frame.print.szFooter = {"", "", ""};
        frame.doc = &doc;
        AsReadFromFile(doc, frame);
    }
    ~OneCommentProject() override { SetSystemCodePage(CodePage::Gbk936); }
    std::string Comment() { return doc.GetDeviceComments().GetComment("X000"); }

    ProjectDocument doc;
};

// Four characters do not tell a Big5 comment from a GBK one: the switch
// shows the comment in both readings, and the user's answer says which to
// take; Cancel changes nothing.
TEST_F(OneCommentProject, TextsThatDoNotTellTheirCodePageAreAskedAbout) {
    const std::string big5 = test::sample::kMotorSpeed.Traditional(CodePage::Big5_950);
    Open(CodePage::Gbk936, big5);
    ui.answers = {MsgBox::IdNo, MsgBox::IdCancel};
    EXPECT_FALSE(OnDisplaySwitch(frame));
    EXPECT_EQ(Comment(), big5);
    EXPECT_FALSE(doc.lastDisplaySwitch);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1],
              Format(ResourceString(64477).c_str(), "GBK", ShownPath(ToUtf8(big5, CodePage::Gbk936)).c_str(),
                     "Big5", ShownPath(test::sample::kMotorSpeed.traditional).c_str(), "GBK", "Big5"));

    ui.answers = {MsgBox::IdNo, MsgBox::IdNo};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    EXPECT_EQ(Comment(), test::sample::kMotorSpeed.Simplified(CodePage::Gbk936));
    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    EXPECT_EQ(Comment(), big5);
}

// In the traditional interface a project of the simplified one whose texts
// Big5 cannot hold keeps every text: the switch names them, and converts
// none, so that the file is never saved with texts of two code pages.
TEST_F(OneCommentProject, ASwitchIntoTheOtherCodePageThatCannotTakeEveryTextConvertsNone) {
    constexpr CodePage kGbk = CodePage::Gbk936;
    const std::string kana = FromUtf8("基本ポンプ", kGbk);
    Open(CodePage::Big5_950, kana);
    doc.GetDeviceComments().SetComment("X001", test::sample::kConveyorStart.Simplified(kGbk));
    doc.GetDeviceComments().SetComment("X002", test::sample::kThermalRelay.Simplified(kGbk));
    AsReadFromFile(doc, frame);
    ui.answers = {MsgBox::IdNo, MsgBox::IdOk};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    EXPECT_EQ(Comment(), kana);
    EXPECT_EQ(doc.GetDeviceComments().GetComment("X001"), test::sample::kConveyorStart.Simplified(kGbk));
    EXPECT_FALSE(doc.lastDisplaySwitch);
    EXPECT_EQ(std::count(frame.calls.begin(), frame.calls.end(), "modified"), 0);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1],
              Format(ResourceString(64478).c_str(), 1, "Big5", ShownPath(ToUtf8(kana, kGbk)).c_str()));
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
    EXPECT_EQ(il.m_steps[1].text, CBooleanProgram::MakeDeviceCommentText(
                                      "X000", test::sample::kThermalRelay.Traditional(CodePage::Gbk936)));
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

// The text's characters repeated, then 'x', to fill exactly 'bytes' bytes of
// code page cp.
std::string FilledText(const char* utf8, CodePage cp, size_t bytes) {
    const std::string unit = FromUtf8(utf8, cp);
    std::string text;
    while (text.size() + unit.size() <= bytes)
        text += unit;
    return text + std::string(bytes - text.size(), 'x');
}

// What engineers write, in each Chinese interface: Greek letters, kana (936
// only: 950 has none), the characters with several forms in the other script
// (发 干 后 里 面 台), and texts at their field's length (a 1999-byte device
// comment, a print slot's 99 bytes, a value table's 10).
ProjectTexts EngineeringTexts(CodePage cp) {
    if (cp == CodePage::Gbk936)
        return {FromUtf8("电机α角", cp),
                FromUtf8("*ΔT μs Ω モータ发干后", cp),
                FilledText("发干后里面台α", cp, kMaxCommentBytes),
                FromUtf8("α轴", cp),
                FromUtf8("R=10kΩ 10μs", cp),
                FromUtf8("θ角度φ50孔", cp),
                FilledText("热继电器后面", cp, kPrintSlotBytes - 1),
                FromUtf8("温度表发干", cp),
                FromUtf8("里面台发干后α 输送线", cp),
                FromUtf8("急停按钮后面", cp)};
    return {FromUtf8("後面", cp),
            FromUtf8("*臺北 ΔT μs Ω", cp),
            FilledText("乾燥機麵包機後面α", cp, kMaxCommentBytes),
            FromUtf8("α軸", cp),
            FromUtf8("R=10kΩ 10μs", cp),
            FromUtf8("θ角度φ50孔", cp),
            FilledText("臺北後面", cp, kPrintSlotBytes - 1),
            FromUtf8("麵包機後面", cp),
            FromUtf8("乾燥機後面α 輸送線", cp),
            FromUtf8("急停按鈕後面", cp)};
}

// In each Chinese interface its own project is switched once, twice and a
// third time, saved, read again and switched: every text is as it was, byte
// for byte, although the reader knows nothing of the switches.
TEST_F(DisplaySwitchTest, AProjectComesBackAfterASaveAndReopen) {
    for (const CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        SetSystemCodePage(cp);
        const ProjectTexts original = EngineeringTexts(cp);
        ProjectDocument doc;
        doc.mainProgramKind = ProgramKind::IL;
        ASSERT_EQ(doc.OnNewDocument(), 1);
        RecordingFrame f;
        f.print.Reset();
        PutTexts(doc, f.print, f.tables, original);
        f.doc = &doc;
        const auto switchTexts = [&] {
            ui.answers = {MsgBox::IdNo, MsgBox::IdOk};
            EXPECT_TRUE(OnDisplaySwitch(f));
            return TextsOf(*f.doc, f.print, f.tables);
        };
        const ProjectTexts once = switchTexts();
        EXPECT_NE(once.comment, original.comment) << int(cp);
        EXPECT_EQ(switchTexts(), original) << int(cp);
        EXPECT_EQ(switchTexts(), once) << int(cp);

        test::TempDir dir;
        const std::string path = dir.File("plant.zrc");
        ProjectRecords records;
        records.printSettings = f.print;
        records.valueTables = f.tables;
        ASSERT_EQ(doc.WriteProjectFile(path, records), 1);
        ProjectDocument reopened;
        ProjectRecords read;
        ASSERT_EQ(reopened.ReadProjectFile(path, read), 1);
        f.doc = &reopened;
        f.print = read.printSettings;
        f.tables = read.valueTables;
        ASSERT_EQ(TextsOf(reopened, f.print, f.tables), once) << int(cp);
        EXPECT_EQ(switchTexts(), original) << int(cp);
    }
    SetSystemCodePage(CodePage::Gbk936);
}

// A project of the traditional interface switched in the simplified one and
// saved there is the simplified interface's own: the next switch shows its
// texts in traditional characters of 936, never as Big5 bytes read as 936.
TEST_F(DisplaySwitchTest, ASavedProjectSwitchesWithinTheInterfacesCodePage) {
    ProjectDocument doc;
    PutTexts(doc, frame.print, frame.tables, ProjectTexts::Traditional(CodePage::Big5_950));
    AsReadFromFile(doc, frame);
    frame.doc = &doc;
    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    EXPECT_EQ(TextsOf(doc, frame.print, frame.tables), ProjectTexts::Simplified(CodePage::Gbk936));
    ForgetSwitchIntoOtherCodePage(doc);
    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    EXPECT_EQ(TextsOf(doc, frame.print, frame.tables), ProjectTexts::Traditional(CodePage::Gbk936));
}

// A comment typed into an SFC chart's ladder block while the project shows
// traditional characters is converted by the next switches like the others.
TEST_F(DisplaySwitchTest, ACommentTypedIntoAnSfcLadderBlockAfterASwitchIsConverted) {
    constexpr CodePage kGbk = CodePage::Gbk936;
    ProjectDocument doc;
    ASSERT_TRUE(doc.AddProgram(0, test::sample::kConveyor.Simplified(kGbk), ProgramKind::SFC));
    auto& sfc = static_cast<CSFCProgram&>(*doc.programs[0].program);
    auto block = std::make_unique<CLadderProgram>();
    CLadderProgram* ladder = block.get();
    ASSERT_EQ(ladder->InsertBlockComment(0, test::sample::kConveyorStart.Simplified(kGbk)), 1);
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
    ASSERT_TRUE(holds(test::sample::kConveyorStart.Traditional(kGbk)));
    ASSERT_EQ(ladder->InsertBlockComment(0, test::sample::kThermalRelay.Simplified(kGbk)), 1);
    switchOnce();
    EXPECT_TRUE(holds(test::sample::kThermalRelay.Simplified(kGbk)));
    switchOnce();
    EXPECT_TRUE(holds(test::sample::kThermalRelay.Traditional(kGbk)));
    EXPECT_TRUE(holds(test::sample::kConveyorStart.Traditional(kGbk)));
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
// program's texts, gives them back byte for byte, and counts those it leaves.
TEST_F(DisplaySwitchTest, TheTextsOfAnSfcProgramsStepsAndTransitionsSwitch) {
    constexpr CodePage kGbk = CodePage::Gbk936, kBig5 = CodePage::Big5_950;
    using test::sample::kHighAlarmOutput, test::sample::kInputStartRow, test::sample::kThermalRelay;
    const auto texts = [&](std::string (test::SampleText::*script)(CodePage) const, CodePage cp) {
        return SfcChartTexts{(kInputStartRow.*script)(cp), (kThermalRelay.*script)(cp),
                             (kHighAlarmOutput.*script)(cp)};
    };
    const auto simplified = [&](CodePage cp) { return texts(&test::SampleText::Simplified, cp); };
    const auto traditional = [&](CodePage cp) { return texts(&test::SampleText::Traditional, cp); };
    struct Case {
        const char* what;
        CodePage system;
        SfcChartTexts written, switched;
        size_t left;
    };
    const Case cases[] = {
        {"simplified interface, its own project", kGbk, simplified(kGbk), traditional(kGbk), 0},
        // 950 holds no simplified form of these: all three are left and said.
        {"traditional interface, its own project", kBig5, traditional(kBig5), traditional(kBig5), 3},
    };
    for (const Case& c : cases) {
        SetSystemCodePage(c.system);
        ProjectDocument doc;
        RecordingFrame f; // with empty print slots: the chart's texts are all the project has
        f.doc = &doc;
        CSFCChart& chart = AddSfcChart(doc, c.written);
        const SfcChartTexts written = TextsOf(chart);

        ui.answers = {MsgBox::IdNo, MsgBox::IdOk};
        ui.shown.clear();
        EXPECT_TRUE(OnDisplaySwitch(f));
        const SfcChartTexts switched = TextsOf(chart);
        EXPECT_NE(switched.stepRow.find(c.switched.stepRow), std::string::npos) << c.what;
        EXPECT_NE(switched.transitionRow.find(c.switched.transitionRow), std::string::npos) << c.what;
        EXPECT_EQ(switched.transition, c.switched.transition) << c.what;
        if (c.left == 0) {
            EXPECT_EQ(ui.shown.size(), 1u) << c.what << ": only the save question";
        } else {
            ASSERT_EQ(ui.shown.size(), 2u) << c.what;
            EXPECT_EQ(ui.shown[1], Format(ResourceString(64470).c_str(), int(c.left))) << c.what;
        }

        ui.answers = {MsgBox::IdNo, MsgBox::IdOk};
        EXPECT_TRUE(OnDisplaySwitch(f));
        EXPECT_EQ(TextsOf(chart), written) << c.what;
    }
    SetSystemCodePage(kGbk);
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
    const std::string chinese = FromUtf8("页", CodePage::Gbk936);
    print.szHeader[1] = std::string(98, 'a') + chinese;
    print.szFooter[0] = "short";
    ConvertPrintSlots(print);
    EXPECT_EQ(print.szHeader[1], std::string(98, 'a')) << "99 bytes would end inside the character";
    EXPECT_EQ(print.szFooter[0], "short");
}

} // namespace
} // namespace qv
