// The display switch reads each text in the code page of where it came from,
// through OnDisplaySwitch and the project file: a project written by one
// Chinese interface, read in the other, with texts typed there afterwards
// (through the comment store, as document texts and as a value table's
// name), switched, saved, read again and switched again. Every text reads
// as the user saw it when typing it (in the script the switch shows), and
// the saved file holds one code page.
#include "app/display/DisplaySwitch.h"

#include "RecordingSwitchFrame.h"

#include "core/services/ResourceStrings.h"
#include "document/CNetworkNode.h"
#include "document/DeviceValueTable.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/ShownPath.h"
#include "support/ProjectFileMark.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qv {
namespace {

constexpr CodePage kGbk = CodePage::Gbk936, kBig5 = CodePage::Big5_950;

// A text as the user sees it (UTF-8) where it was written or typed, and as it
// reads after the switch.
struct Seen {
    const char* before;
    const char* after;
};

std::vector<std::string> Befores(const std::vector<Seen>& texts) {
    std::vector<std::string> utf8;
    for (const Seen& text : texts)
        utf8.push_back(text.before);
    return utf8;
}

std::vector<std::string> Afters(const std::vector<Seen>& read, const std::vector<Seen>& typed) {
    std::vector<std::string> utf8;
    for (const auto* texts : {&read, &typed})
        for (const Seen& text : *texts)
            utf8.push_back(text.after);
    return utf8;
}

// The places of a small project that hold its texts: the program's name, the
// title, a value table's name, the CANopen master's name, a print header,
// then device comments from X000 on. Texts typed later go, in turn, into a
// document text, the name of a new value table, the description, and device
// comments from X100 on.
class ProjectOfAnotherInterface : public ::testing::Test {
protected:
    ~ProjectOfAnotherInterface() override { SetSystemCodePage(kGbk); }

    // Writes the project as the interface of code page 'written' does.
    void Write(CodePage written, const std::vector<std::string>& utf8) {
        SetSystemCodePage(written);
        ProjectDocument project;
        ASSERT_TRUE(project.AddProgram(0, "main", ProgramKind::IL));
        ProjectRecords records;
        records.canNodes = {MakeMasterNode()};
        records.printSettings.szHeader = records.printSettings.szFooter = {"", "", ""};
        std::vector<std::string*> places = {&project.programs[0].name, &project.title,
                                            &records.valueTables.emplace_back().name,
                                            &records.canNodes[0].name, &records.printSettings.szHeader[0]};
        for (size_t i = 0; i < utf8.size(); ++i) {
            const std::string text = FromUtf8(utf8[i], written);
            if (i < places.size())
                *places[i] = text;
            else
                project.GetDeviceComments().SetComment(Device(0, i - places.size()), text);
        }
        m_readCount = utf8.size();
        ASSERT_EQ(project.WriteProjectFile(path, records), 1);
    }

    // Opens the file in the interface of code page 'system'.
    void Open(CodePage system) {
        SetSystemCodePage(system);
        doc = std::make_unique<ProjectDocument>();
        ProjectRecords records;
        ASSERT_EQ(doc->ReadProjectFile(path, records), 1);
        frame.TakeRecords(records);
        frame.doc = doc.get();
    }

    // The user types the texts, each into its place.
    void Type(const std::vector<std::string>& utf8) {
        m_typedCount = utf8.size();
        for (size_t i = 0; i < utf8.size(); ++i) {
            const std::string text = FromUtf8(utf8[i], SystemCodePage());
            if (i == 0)
                doc->documentTexts[4] = text;
            else if (i == 1)
                frame.tables.push_back(DeviceValueTable{text});
            else if (i == 2)
                doc->description = text;
            else
                doc->GetDeviceComments().SetComment(Device(100, i - 3), text);
        }
    }

    // Every text of the project as the interface shows it.
    std::vector<std::string> Shown() { return Utf8(Texts()); }
    std::vector<std::string> Utf8(const std::vector<std::string>& texts) {
        std::vector<std::string> utf8;
        for (const std::string& text : texts)
            utf8.push_back(ToUtf8(text, SystemCodePage()));
        return utf8;
    }
    // Every text of the project, read and typed, in their places' order.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts = {doc->programs[0].name, doc->title, frame.tables[0].name,
                                          frame.nodes[0].name, frame.print.szHeader[0]};
        texts.resize(m_readCount);
        for (size_t i = 5; i < m_readCount; ++i)
            texts[i] = doc->GetDeviceComments().GetComment(Device(0, i - 5));
        for (size_t i = 0; i < m_typedCount; ++i) {
            if (i == 0)
                texts.push_back(doc->documentTexts[4]);
            else if (i == 1)
                texts.push_back(frame.tables.at(1).name);
            else if (i == 2)
                texts.push_back(doc->description);
            else
                texts.push_back(doc->GetDeviceComments().GetComment(Device(100, i - 3)));
        }
        return texts;
    }

    // The display switch, without saving first; the message of what it left
    // is answered.
    void Switch() {
        ui.answers = {MsgBox::IdNo, MsgBox::IdOk};
        ASSERT_TRUE(OnDisplaySwitch(frame));
    }

    // Saves the project where it was read from, as the main frame does, and
    // reads it again.
    void SaveAndReopen() {
        frame.path = path;
        ASSERT_TRUE(frame.SaveProject());
        frame.path.clear();
        Open(SystemCodePage());
    }

    static std::string Device(int32_t first, size_t n) { return "X" + std::to_string(first + int32_t(n)); }
    std::string FileBytes() const {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(path, bytes));
        return bytes;
    }

    test::TempDir dir;
    const std::string path = dir.File("plant.zrc");
    test::ScriptedUiServices ui;
    test::RecordingFrame frame;
    std::unique_ptr<ProjectDocument> doc;

private:
    size_t m_readCount = 0, m_typedCount = 0;
};

// A project of each code page, made in the other interface, with texts typed
// (pasted) into it there before the switch: words of both scripts, signs,
// Greek and kana, and the words a misreading once rewrote. The switch reads
// the project's texts in the file's code page and the typed ones as they
// were typed; saved, the file holds them all in one code page; read again
// they read the same, and two more switches give every byte back. The GBK
// project holds 反馈, 硅片 and 么, which a weighing took for Big5: they go
// into Big5 with the others.
TEST_F(ProjectOfAnotherInterface, TextsTypedBeforeTheSwitchReadAsTyped) {
    struct Case {
        const char* what;
        CodePage written, system;
        std::vector<Seen> read, typed;
        size_t left;
    };
    const Case cases[] = {
        {"a simplified project in the traditional interface",
         kGbk,
         kBig5,
         {{"输送线启动", "輸送線啟動"},
          {"电机过载报警", "電機過載報警"},
          {"温度表", "溫度表"},
          {"主站", "主站"},
          {"页首", "頁首"},
          {"热继电器", "熱繼電器"},
          {"反馈", "反饋"},
          {"硅片", "硅片"},
          // 麼 would come back as 幺: 么 goes into Big5 as it is, and is
          // counted as left.
          {"么", "么"},
          {"输出", "輸出"}},
         {{"啟動", "啟動"},
          {"暫停", "暫停"},
          {"警報", "警報"},
          {"收成", "收成"},
          {"次數", "次數"},
          {"乾燥機", "乾燥機"},
          {"±5", "±5"},
          {"θ角度", "θ角度"},
          {"溫度", "溫度"},
          {"臺北", "臺北"}},
         1},
        {"a traditional project in the simplified interface",
         kBig5,
         kGbk,
         {{"主控程序", "主控程序"},
          {"開始按鈕", "开始按钮"},
          {"溫度表", "温度表"},
          {"主站", "主站"},
          {"頁首", "页首"},
          {"溫度設定上限報警輸出", "温度设定上限报警输出"},
          {"熱繼電器", "热继电器"}},
         {{"100Ω", "100Ω"},
          {"10μs", "10μs"},
          {"输出", "输出"},
          {"红灯", "红灯"},
          {"归零", "归零"},
          {"准备", "准备"},
          {"电脑", "电脑"},
          {"显示", "显示"},
          {"モータ", "モータ"},
          {"α轴", "α轴"},
          {"±5", "±5"},
          {"溫度", "温度"}},
         0},
        // The typed texts' bytes are the project's, or lie inside its texts
        // (3次 is Big5's 33 A6 B8, GBK's 3Ω; 數 is GBK's 计): each stands in
        // a place of its own, and is what the user typed there. The euro
        // sign is one byte in GBK and two in Big5: a comment takes it.
        {"texts typed with the bytes of the project's texts",
         kGbk,
         kBig5,
         {{"主程序", "主程序"},
          {"电阻值", "電阻值"},
          {"温度表", "溫度表"},
          {"主站", "主站"},
          {"页首", "頁首"},
          {"100Ω", "100Ω"},
          {"10μs", "10μs"},
          {"50°C", "50°C"},
          {"计", "計"},
          {"单价5€", "單價5€"}},
         {{"3次", "3次"}, {"5米", "5米"}, {"0～10V", "0～10V"}, {"數", "數"}},
         0},
        // One word that both scripts write alike keeps no traditional
        // project traditional.
        {"台北 among traditional words in the simplified interface",
         kBig5,
         kGbk,
         {{"準備", "准备"},
          {"電腦", "电脑"},
          {"顯示", "显示"},
          {"停止", "停止"},
          {"手動", "手动"},
          {"台北", "台北"},
          {"輸送帶馬達", "输送带马达"}},
         {},
         0},
    };
    for (const Case& c : cases) {
        Write(c.written, Befores(c.read));
        Open(c.system);
        Type(Befores(c.typed));
        ui.shown.clear();
        Switch();
        const std::vector<std::string> switched = Afters(c.read, c.typed);
        EXPECT_EQ(Shown(), switched) << c.what;
        if (c.left == 0) {
            EXPECT_EQ(ui.shown.size(), 1u) << c.what << ": nothing left";
        } else {
            ASSERT_EQ(ui.shown.size(), 2u) << c.what;
            EXPECT_EQ(ui.shown[1], Format(ResourceString(64470).c_str(), int(c.left))) << c.what;
        }

        SaveAndReopen();
        EXPECT_EQ(Shown(), switched) << c.what << ": the file reads as the project did";
        const std::vector<std::string> reopened = Texts();
        Switch();
        Switch();
        EXPECT_EQ(Texts(), reopened) << c.what;
    }
}

// The texts typed into a project of the other code page are saved with it
// before any switch: they go into the file in the project's code page with
// their characters, and the project keeps showing them as typed. Read again
// in the same interface, the file reads in one code page: the switch shows
// every text, the typed ones as they were typed; read in the interface that
// made the project, every text reads right at once.
TEST_F(ProjectOfAnotherInterface, TypedTextsGoIntoTheFileInTheProjectsCodePage) {
    const std::vector<Seen> read = {{"输送线启动", "輸送線啟動"},
                                    {"电机过载报警", "電機過載報警"},
                                    {"温度表", "溫度表"},
                                    {"主站", "主站"},
                                    {"页首", "頁首"},
                                    {"反馈", "反饋"}};
    const std::vector<Seen> typed = {{"啟動", "啟動"}, {"暫停", "暫停"}, {"乾燥機", "乾燥機"},
                                     {"次數", "次數"}, {"±5", "±5"},     {"θ角度", "θ角度"},
                                     {"100Ω", "100Ω"}, {"溫度", "溫度"}};
    Write(kGbk, Befores(read));
    Open(kBig5);
    Type(Befores(typed));
    ui.shown.clear();
    SaveAndReopen();
    EXPECT_TRUE(ui.shown.empty()) << "GBK holds every typed character: nothing to ask";
    // The typed texts are the file's now, in GBK.
    std::vector<std::string> inGbk;
    for (const std::string& text : Texts())
        inGbk.push_back(ToUtf8(text, kGbk));
    EXPECT_EQ(inGbk,
              (std::vector<std::string>{"输送线启动", "电机过载报警", "温度表", "主站", "页首", "反馈",
                                        "啟動", "暫停", "乾燥機", "次數", "±5", "θ角度", "100Ω", "溫度"}));
    Switch();
    EXPECT_EQ(Shown(), Afters(read, typed));

    Open(kGbk);
    std::vector<std::string> asMade = Befores(read);
    for (const Seen& text : typed)
        asMade.push_back(text.before);
    EXPECT_EQ(Shown(), asMade);
}

// Texts typed into a project of the other code page that it has no
// characters for: the save says so and names them as the user sees them,
// before anything is saved. No goes back with nothing saved; Yes converts
// the whole project into this interface's code page first, then saves it.
TEST_F(ProjectOfAnotherInterface, ASaveThatCannotKeepOneCodePageAsksFirst) {
    const std::vector<Seen> read = {{"主控程序", "主控程序"}, {"開始按鈕", "开始按钮"},
                                    {"溫度表", "温度表"},     {"主站", "主站"},
                                    {"頁首", "页首"},         {"熱繼電器", "热继电器"}};
    const std::vector<Seen> typed = {{"100Ω", "100Ω"}, {"输出", "输出"}, {"红灯", "红灯"}, {"α轴", "α轴"}};
    Write(kBig5, Befores(read));
    const std::string written = FileBytes();
    Open(kGbk);
    Type(Befores(typed));

    ui.shown.clear();
    ui.answers = {MsgBox::IdNo};
    frame.path = path;
    EXPECT_FALSE(frame.SaveProject());
    EXPECT_EQ(FileBytes(), written) << "nothing saved";
    ASSERT_EQ(ui.shown.size(), 1u);
    // In the order the project holds them: comments before the description,
    // the value tables after the document's texts.
    EXPECT_EQ(ui.shown[0],
              Format(ResourceString(64479).c_str(), "Big5", 3, "Big5",
                     (ShownPath("α轴") + "\n" + ShownPath("红灯") + "\n" + ShownPath("输出")).c_str(),
                     "GBK"));

    ui.answers = {MsgBox::IdYes, MsgBox::IdOk};
    EXPECT_TRUE(frame.SaveProject());
    frame.path.clear();
    EXPECT_EQ(Shown(), Afters(read, typed)) << "converted, as the switch converts it";
    Open(kGbk);
    EXPECT_EQ(Shown(), Afters(read, typed)) << "saved in GBK";
}

// Where the project's texts are too few to tell their code page and texts
// were typed beside them, the save asks which reading is right, as the
// switch asks, once for the project; read as Big5, the typed 温度 has no
// characters there and the save says so.
TEST_F(ProjectOfAnotherInterface, ASaveAsksOnceWhereTheTextsDoNotTellTheirCodePage) {
    Write(kBig5, {"main", "Plant", "T1", "Master", "", "電機"});
    test::ForgetTextCodePageMark(path); // a file of another writer
    Open(kGbk);
    Type({"温度"});
    frame.path = path;
    ui.shown.clear();
    ui.answers = {MsgBox::IdNo, MsgBox::IdNo};
    EXPECT_FALSE(frame.SaveProject());
    ASSERT_EQ(ui.shown.size(), 2u);
    const std::string read = FromUtf8("電機", kBig5);
    EXPECT_EQ(ui.shown[0], Format(ResourceString(64477).c_str(), "GBK", ShownPath(ToUtf8(read, kGbk)).c_str(),
                                  "Big5", ShownPath("電機").c_str(), "GBK", "Big5"));
    EXPECT_EQ(ui.shown[1],
              Format(ResourceString(64479).c_str(), "Big5", 1, "Big5", ShownPath("温度").c_str(), "GBK"));
    ui.answers = {MsgBox::IdNo};
    EXPECT_FALSE(frame.SaveProject());
    ASSERT_EQ(ui.shown.size(), 3u) << "decided once";
    EXPECT_EQ(ui.shown[2], ui.shown[1]);
}

// A Big5 project spelling a name both ways Taiwan does, switched in the
// simplified interface: both take one form in GBK, and the next switch gives
// each its own characters back. The same for 后退 and 後退 of a GBK project
// in the traditional interface, and for a Big5 溫度 typed there beside the
// project's GBK 温度.
TEST_F(ProjectOfAnotherInterface, TwoTextsOfOneFormEachComeBack) {
    struct Case {
        const char* what;
        CodePage written, system;
        std::vector<Seen> read, typed;
        // The typed texts after the switch back, in the file's code page.
        std::vector<const char*> typedBack;
    };
    const Case cases[] = {
        {"臺北 and 台北 of a Big5 project in the simplified interface",
         kBig5,
         kGbk,
         {{"臺北", "台北"},
          {"台北", "台北"},
          {"臺中", "台中"},
          {"台中", "台中"},
          {"主站", "主站"},
          {"臺北市", "台北市"},
          {"台北市", "台北市"}},
         {},
         {}},
        {"后退 and 後退 of a GBK project in the traditional interface",
         kGbk,
         kBig5,
         {{"后退", "後退"},
          {"後退", "後退"},
          {"温度", "溫度"},
          {"主站", "主站"},
          {"输送线启动", "輸送線啟動"}},
         {{"溫度", "溫度"}},
         {"溫度"}},
    };
    for (const Case& c : cases) {
        Write(c.written, Befores(c.read));
        Open(c.system);
        const std::vector<std::string> asRead = Texts();
        Type(Befores(c.typed));
        Switch();
        EXPECT_EQ(Shown(), Afters(c.read, c.typed)) << c.what;
        Switch();
        std::vector<std::string> back = Texts();
        std::vector<std::string> typedBack(back.begin() + std::ptrdiff_t(asRead.size()), back.end());
        back.resize(asRead.size());
        EXPECT_EQ(back, asRead) << c.what << ": each text its own characters";
        std::vector<std::string> expected;
        for (const char* text : c.typedBack)
            expected.push_back(FromUtf8(text, c.written));
        EXPECT_EQ(typedBack, expected) << c.what;
    }
}

// Texts of one form after a switch, each given back its own characters by
// the next switch by its place: comments cleared between the two switches
// move no text's characters onto another.
TEST_F(ProjectOfAnotherInterface, AnEditBetweenTwoSwitchesMovesNoTextOntoAnother) {
    // X3 臺北, X4 台北, X7 後退, X10 后退.
    Write(kBig5,
          {"main", "Plant", "T1", "Master", "", "", "", "", "臺北", "台北", "", "", "後退", "", "", "后退"});
    Open(kGbk);
    const auto comment = [&](const char* device) { return doc->GetDeviceComments().GetComment(device); };
    Switch();
    for (const char* device : {"X3", "X4"})
        EXPECT_EQ(ToUtf8(comment(device), kGbk), "台北") << device;
    for (const char* device : {"X7", "X10"})
        EXPECT_EQ(ToUtf8(comment(device), kGbk), "后退") << device;
    doc->GetDeviceComments().SetComment("X3", "");
    doc->GetDeviceComments().SetComment("X7", "");
    Switch();
    EXPECT_EQ(comment("X4"), FromUtf8("台北", kBig5));
    EXPECT_EQ(comment("X10"), FromUtf8("后退", kBig5));
    EXPECT_EQ(comment("X3"), "");
}

// A switch into Big5 that meets characters Big5 lacks converts nothing and
// names the texts as the user sees them: the project's in the reading of
// its own code page, the typed ones in the interface's.
TEST_F(ProjectOfAnotherInterface, ARefusedSwitchNamesTextsAsTheUserSeesThem) {
    Write(kGbk, {"停止", "完成", "温度表", "主站", "页首", "基本ポンプ"});
    Open(kBig5);
    Type({"手動", "停止", "完成", "共用"});
    ui.answers = {MsgBox::IdNo, MsgBox::IdOk};
    ASSERT_TRUE(OnDisplaySwitch(frame));
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1], Format(ResourceString(64478).c_str(), 1, "Big5", ShownPath("基本ポンプ").c_str()));
    EXPECT_EQ(Shown()[5], ToUtf8(FromUtf8("基本ポンプ", kGbk), kBig5)) << "nothing converted";
}

// Where the project's texts do not tell their code page, the question shows
// the texts whose two readings differ, whole: a long comment of ASCII with a
// few Chinese characters at its end is shown with them, never cut before
// them, and one that reads alike in both is not shown.
TEST_F(ProjectOfAnotherInterface, TheQuestionShowsTextsWhoseReadingsDiffer) {
    const std::string longComment = "Conveyor belt 1 forward drive signal, out: 输出";
    Write(kGbk, {"main", "Plant", "T1", "Master", "", longComment.c_str(), "红灯"});
    test::ForgetTextCodePageMark(path); // a file of another writer
    Open(kBig5);
    ui.answers = {MsgBox::IdNo, MsgBox::IdCancel};
    EXPECT_FALSE(OnDisplaySwitch(frame));
    ASSERT_EQ(ui.shown.size(), 2u);
    // The one that tells as much and is shorter first.
    const std::string asked[] = {FromUtf8("红灯", kGbk), FromUtf8(longComment, kGbk)};
    const auto readings = [&](CodePage cp) {
        return ShownPath(ToUtf8(asked[0], cp)) + "\n" + ShownPath(ToUtf8(asked[1], cp));
    };
    EXPECT_EQ(ui.shown[1], Format(ResourceString(64477).c_str(), "Big5", readings(kBig5).c_str(), "GBK",
                                  readings(kGbk).c_str(), "Big5", "GBK"));
    EXPECT_EQ(Shown()[5], ToUtf8(asked[1], kBig5)) << "cancelled: nothing converted";

    // Read in GBK, the answer converts every text, 输出 and 红灯 with them.
    ui.answers = {MsgBox::IdNo, MsgBox::IdNo};
    EXPECT_TRUE(OnDisplaySwitch(frame));
    EXPECT_EQ(Shown()[5], "Conveyor belt 1 forward drive signal, out: 輸出");
    EXPECT_EQ(Shown()[6], "紅燈");
}

} // namespace
} // namespace qv
