// Random journeys of a user through a project's texts, checked against a
// model of what the user last saw or typed in each place.
//
// A journey opens a project file of either code page in either Chinese
// interface, then types, pastes, edits part of or one character of, clears
// and copies texts in their places, moves a device's comment to another
// device (Replace keeping comments), confirms Print Setup unchanged,
// switches the display, saves (answering the save's question
// about characters the project's code page lacks at random) and reads again,
// exports and imports the device comments, autosaves and recovers the copy,
// and reads the project in the other interface. After every step each place
// must show what the user last saw or typed there. A switch and the switch
// after it give every text back to each place not edited in between; every
// saved file holds one code page, the project's.
#include "app/AutosaveCopy.h"
#include "app/display/DisplaySwitch.h"

#include "RecordingSwitchFrame.h"

#include "core/controller/ControllerModel.h"
#include "core/services/ResourceStrings.h"
#include "document/CDeviceCommentStore.h"
#include "document/CNetworkNode.h"
#include "document/CommentFileCommands.h"
#include "document/DeviceValueTable.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "platform/ChineseScriptConversion.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"
#include "print/HeaderFooterText.h"
#include "print/PrintSetupResult.h"
#include "support/ProjectFileMark.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace qv::text_journey {
namespace {

constexpr CodePage kGbk = CodePage::Gbk936, kBig5 = CodePage::Big5_950;
// The kind of a header or footer slot that holds the user's own text.
constexpr int32_t kCustomSlotKind = 61532;

CodePage Other(CodePage cp) {
    return cp == kGbk ? kBig5 : kGbk;
}
const char* Name(CodePage cp) {
    return cp == kGbk ? "GBK" : "Big5";
}

// Words a user types or pastes: both scripts, the pairs a switch folds
// (臺北/台北, 後退/后退), signs, Greek and kana (which Big5 lacks), and texts
// whose bytes in one code page are another text's in the other (3次 is 3Ω's
// bytes read in the other code page, 數 is 计's, 遠 is 环's).
const char* const kWords[] = {
    "启动",   "啟動", "输出",         "輸出", "红灯",  "紅燈",  "马达运转", "馬達運轉", "乾燥機", "反馈",
    "硅片",   "台北", "臺北",         "后退", "後退",  "100Ω",  "10μs",     "50°C",     "3次",    "5米",
    "0～10V", "计",   "數",           "环",   "遠",    "传",    "換",       "€5",       "カナ",   "ā",
    "温度",   "溫度", "电机过载报警", "±5",   "Start", "X0 on", "准备",     "電腦",
};

// The places of the project that hold texts in this journey.
enum Place : int { kProgramName, kTitle, kDescription, kHeader, kTableName, kComment0 };
constexpr int kComments = 6;
constexpr int kPlaces = kComment0 + kComments;

std::string Device(int n) {
    return "X" + std::to_string(n);
}

// What the model knows of a place.
struct Expected {
    // The text as the user last saw or typed it.
    std::string seen;
    // Changed since the last switch.
    bool edited = false;
};

// Folds both scripts into one, so that a text and its switched form compare
// equal (臺北 and 台北, 輸出 and 输出).
std::string Folded(const std::string& utf8) {
    return ConvertChineseScript(utf8, ChineseScript::Simplified).value_or(utf8);
}

// True when 'shown' is the message of that number: its words stand in it in
// their order around what was put in.
bool IsMessage(const std::string& shown, int32_t number) {
    const std::string text = ResourceString(number);
    size_t at = 0, from = 0;
    for (;;) {
        const size_t mark = text.find('%', from);
        const std::string words =
            text.substr(from, mark == std::string::npos ? std::string::npos : mark - from);
        if (!words.empty()) {
            at = shown.find(words, at);
            if (at == std::string::npos) return false;
            at += words.size();
        }
        if (mark == std::string::npos) return true;
        from = mark + 2;
    }
}

// Answers each question as a user would: no save at a switch, the save's
// question about characters the project's code page lacks with the answer
// the journey picked, any other question with its first answer.
class JourneyUi : public test::ScriptedUiServices {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override {
        test::ScriptedUiServices::MessageBox(text, caption, flags);
        if (IsMessage(text, 62884)) return MsgBox::IdNo;
        if (IsMessage(text, 70860)) return saveAnswer;
        if (IsMessage(text, 64479) || IsMessage(text, 70861))
            return saveAnswer == MsgBox::IdYes ? MsgBox::IdYes : MsgBox::IdNo;
        return (flags & 0xF) == MsgBox::YesNo || (flags & 0xF) == MsgBox::YesNoCancel ? MsgBox::IdYes
                                                                                      : MsgBox::IdOk;
    }
    int saveAnswer = MsgBox::IdYes;
};

class TextJourney {
public:
    explicit TextJourney(uint32_t seed) : m_rng(seed) { m_log << "seed " << seed << ":"; }
    ~TextJourney() { SetSystemCodePage(kGbk); }

    void Run(int steps) {
        WriteFile();
        if (Failed()) return;
        for (int step = 0; step < steps && !Failed(); ++step) {
            switch (Pick(13)) {
            case 0:
            case 1:
                Type();
                break;
            case 2:
                Clear();
                break;
            case 3:
                EditPart();
                break;
            case 4:
                Copy();
                break;
            case 5:
            case 6:
                Switch();
                break;
            case 7:
                SaveAndReopen(Pick(4) == 0);
                break;
            case 8:
                ExportAndImport();
                break;
            case 9:
                AutosaveAndRecover();
                break;
            case 10:
                EditOneCharacter();
                break;
            case 11:
                MoveComment();
                break;
            case 12:
                PrintSetupOk();
                break;
            }
            CheckShown();
        }
    }

private:
    // True once this journey has failed a check: its later steps would only
    // repeat the fault.
    bool Failed() const { return FailureCount() > m_failuresBefore; }
    static int FailureCount() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    // A word; with a code page, one that code page holds.
    std::string Word(std::optional<CodePage> cp = std::nullopt) {
        for (;;) {
            const char* word = kWords[Pick(int(std::size(kWords)))];
            if (!cp || CanEncode(word, *cp)) return word;
        }
    }

    static std::string& Text(int place, ProjectDocument& doc, PrintSettings& print,
                             std::vector<DeviceValueTable>& tables) {
        switch (place) {
        case kProgramName:
            return doc.programs[0].name;
        case kTitle:
            return doc.title;
        case kDescription:
            return doc.description;
        case kHeader:
            return print.szHeader[0];
        default:
            return tables[0].name;
        }
    }
    static std::string Get(int place, ProjectDocument& doc, PrintSettings& print,
                           std::vector<DeviceValueTable>& tables) {
        if (place >= kComment0) return doc.GetDeviceComments().GetComment(Device(place - kComment0));
        return Text(place, doc, print, tables);
    }
    std::string Get(int place) { return Get(place, *m_doc, m_frame.print, m_frame.tables); }
    void Set(int place, const std::string& text) {
        if (place >= kComment0)
            m_doc->GetDeviceComments().SetComment(Device(place - kComment0), text);
        else
            Text(place, *m_doc, m_frame.print, m_frame.tables) = text;
    }

    // A project with a text in some places, written in a code page picked
    // at random, opened in either interface.
    void WriteFile() {
        const CodePage written = Pick(2) ? kGbk : kBig5;
        SetSystemCodePage(written);
        ProjectDocument project;
        ASSERT_EQ(project.textCodePage, written);
        ASSERT_TRUE(project.AddProgram(0, "main", ProgramKind::IL));
        m_doc = &project;
        ProjectRecords records;
        records.printSettings.szHeader = records.printSettings.szFooter = {"", "", ""};
        records.printSettings.nHeaderKind[0] = kCustomSlotKind;
        records.valueTables.emplace_back();
        // The network's master node, which a read adds where the file has
        // none, named by the interface from its resources: named in ASCII
        // here, so that every text beyond ASCII stands where the model
        // follows it.
        records.canNodes = {MakeMasterNode()};
        records.canNodes[0].name = "Master";
        m_frame.TakeRecords(records);
        m_model[kProgramName].seen = "main";
        // A project of one text in one journey of four.
        const int texts = Pick(4) == 0 ? 1 : 1 + Pick(kPlaces);
        for (int n = 0; n < texts; ++n) {
            const int place = Pick(kPlaces);
            const std::string word = Word(written);
            Set(place, word);
            m_model[size_t(place)] = {word};
        }
        records = m_frame.Records();
        ASSERT_EQ(project.WriteProjectFile(m_path, records), 1);
        m_doc = nullptr;
        m_log << " written in " << Name(written);
        Open(m_path, Pick(2) ? kGbk : kBig5);
    }

    // Reads a file this program wrote in an interface: it asks nothing, and
    // byte rules measure in the project's code page from then on.
    void Open(const std::string& path, CodePage interface) {
        SetSystemCodePage(interface);
        m_owned = std::make_unique<ProjectDocument>();
        m_doc = m_owned.get();
        m_ui.shown.clear();
        m_doc->askTextCodePage = [this](const CodePageQuestion&) -> std::optional<CodePage> {
            ADD_FAILURE() << m_log.str() << ": a file this program wrote asks its code page";
            return std::nullopt;
        };
        ProjectRecords records;
        ASSERT_EQ(m_doc->ReadProjectFile(path, records), 1);
        SetSystemCodePage(m_doc->textCodePage);
        m_frame.TakeRecords(records);
        m_frame.doc = m_doc;
        m_switched = false;
        for (Expected& expected : m_model)
            expected.edited = false;
        m_givesBack.fill(true);
        NoteOrigins();
        m_log << ", opened in " << Name(interface);
    }

    void Type() {
        const int place = Pick(kPlaces);
        const std::string word = Word();
        m_log << ", typed " << word << " in " << place;
        Put(place, word);
    }
    void Clear() {
        const int place = Pick(kPlaces);
        m_log << ", cleared " << place;
        Put(place, "");
    }
    // Adds a word to the end of a text.
    void EditPart() {
        const int place = Pick(kPlaces);
        const Expected& expected = m_model[size_t(place)];
        if (expected.seen.empty() || expected.seen.size() > 30) return;
        const std::string word = Word();
        m_log << ", added " << word << " to " << place;
        Put(place, expected.seen + word);
    }
    // Adds one character to the end of a text, or takes its last one away.
    void EditOneCharacter() {
        const int place = Pick(kPlaces);
        const std::string text = Get(place);
        if (text.empty() || Pick(2)) {
            const std::string word = Word();
            const std::string character = word.substr(0, ReadTextCharacter(word).length);
            m_log << ", added " << character << " to " << place;
            Put(place, text + character);
            return;
        }
        size_t last = 0;
        for (size_t at = 0; at < text.size();
             at += ReadTextCharacter(std::string_view(text).substr(at)).length)
            last = at;
        m_log << ", took the last character of " << place;
        Put(place, text.substr(0, last));
    }
    // Replace with the comments kept: a device's comment moves to another
    // device, and the first has none.
    void MoveComment() {
        const int from = kComment0 + Pick(kComments), to = kComment0 + Pick(kComments);
        const std::string comment = Get(from);
        if (from == to || comment.empty()) return;
        m_log << ", moved comment " << from << " to " << to;
        Put(to, comment);
        Put(from, "");
    }
    // Print Setup opened and closed with OK: nothing the user did not change
    // is rewritten (the header's first slot holds the user's own text).
    void PrintSetupOk() {
        m_log << ", print setup OK";
        PrintSettings& print = m_frame.print;
        PrintSetupResult result;
        result.aPrograms = print.aPrograms;
        result.nHeaderKind = print.nHeaderKind;
        result.nFooterKind = print.nFooterKind;
        ApplyPrintSetup(print, result, TodaysHeaderFooterSources(0, m_path));
    }
    // Copies a place's text into another.
    void Copy() {
        const int from = Pick(kPlaces), to = Pick(kPlaces);
        if (from == to) return;
        m_log << ", copied " << from << " to " << to;
        Put(to, Get(from));
    }
    void Put(int place, const std::string& text) {
        // The text a place holds put back changes nothing; nor does the text
        // it held when the project was read or last switched: the text is
        // that one again, as the user saw it then.
        if (text == Get(place)) return;
        Set(place, text);
        if (text == m_textAtOrigin[size_t(place)])
            m_model[size_t(place)] = m_modelAtOrigin[size_t(place)];
        else
            m_model[size_t(place)] = {text, true};
    }
    // What each place holds once the project was read or switched.
    void NoteOrigins() {
        for (int place = 0; place < kPlaces; ++place)
            m_textAtOrigin[size_t(place)] = Get(place);
        m_modelAtOrigin = m_model;
    }

    // The display switch. Every place then reads as before in the other
    // script, and the project is in the other code page; after a switch
    // before it while the project stayed open in its code page, each place
    // not edited since gets its text back, but for a text typed before that
    // switch which it found in the script it gave: that one is the user's
    // in that script, and converted like any other.
    void Switch() {
        std::array<std::string, kPlaces> before;
        for (int place = 0; place < kPlaces; ++place)
            before[size_t(place)] = Get(place);
        const CodePage from = m_doc->textCodePage;
        m_ui.shown.clear();
        m_log << ", switch";
        ASSERT_TRUE(OnDisplaySwitch(m_frame));
        EXPECT_EQ(m_doc->textCodePage, Other(from)) << m_log.str();
        EXPECT_EQ(SystemCodePage(), Other(from)) << m_log.str();
        for (int place = 0; place < kPlaces; ++place) {
            Expected& expected = m_model[size_t(place)];
            if (m_switched && !expected.edited && m_givesBack[size_t(place)])
                EXPECT_EQ(Get(place), m_beforeSwitch[size_t(place)])
                    << m_log.str() << ": place " << place << " gets its text back";
            else
                EXPECT_EQ(Folded(Get(place)), Folded(expected.seen))
                    << m_log.str() << ": place " << place << " reads as before the switch";
            m_givesBack[size_t(place)] =
                !(m_switched && expected.edited && Get(place) == before[size_t(place)]);
            expected = {Get(place)};
        }
        m_switched = true;
        m_beforeSwitch = before;
        NoteOrigins();
    }

    // Saves where the project was read from and reads it again, in this
    // interface or the other (and then switches). Where the project's code
    // page lacks a typed text, the user answers the save's question at
    // random: the whole project in the other code page, the text's
    // characters in their other script's form, or back without saving.
    void SaveAndReopen(bool inTheOther) {
        static constexpr int kAnswers[] = {MsgBox::IdYes, MsgBox::IdNo, MsgBox::IdCancel};
        m_ui.saveAnswer = kAnswers[Pick(3)];
        m_ui.shown.clear();
        const CodePage cp = m_doc->textCodePage;
        m_frame.path = m_path;
        m_log << ", save";
        const bool saved = m_frame.SaveProject();
        m_frame.path.clear();
        if (m_doc->textCodePage != cp) {
            // Saved in the other code page: the switch's memory is of
            // another one.
            m_log << " (in " << Name(m_doc->textCodePage) << ")";
            EXPECT_EQ(SystemCodePage(), m_doc->textCodePage) << m_log.str();
            m_switched = false;
        }
        for (int place = 0; place < kPlaces; ++place) {
            // A text is changed only into its form that the code page holds,
            // with the user's consent.
            Expected& expected = m_model[size_t(place)];
            if (Get(place) == expected.seen) continue;
            m_log << " (folded " << place << ")";
            EXPECT_EQ(std::optional(Get(place)), FoldIntoCodePage(expected.seen, cp))
                << m_log.str() << ": place " << place;
            expected = {Get(place), true};
        }
        if (!saved) {
            m_log << " (not saved)";
            return;
        }
        CheckFile(m_path);
        Open(m_path, inTheOther ? Other(SystemCodePage()) : SystemCodePage());
        if (inTheOther) Switch();
    }

    // The saved file holds every text as the user saw it, in the project's
    // code page: read again, and read as a file of another writer that does
    // not name it, in that code page.
    void CheckFile(const std::string& path) {
        for (const bool named : {true, false}) {
            const std::string file = m_dir.File("read.zrc");
            std::filesystem::copy_file(path, file, std::filesystem::copy_options::overwrite_existing);
            if (!named) test::ForgetTextCodePageMark(file);
            ProjectDocument read;
            const CodePage cp = m_doc->textCodePage;
            read.askTextCodePage = [cp](const CodePageQuestion&) { return std::optional(cp); };
            ProjectRecords records;
            ASSERT_EQ(read.ReadProjectFile(file, records), 1) << m_log.str();
            if (named) {
                EXPECT_EQ(read.textCodePage, cp) << m_log.str();
            }
            for (int place = 0; place < kPlaces; ++place)
                EXPECT_EQ(Get(place, read, records.printSettings, records.valueTables), Get(place))
                    << m_log.str() << ": place " << place << " in the file"
                    << (named ? "" : " read in its code page");
        }
    }

    // An autosave, then the program ends and the copy is recovered: the
    // project comes back with every text and its code page as they were.
    void AutosaveAndRecover() {
        m_log << ", autosave and recover";
        const std::string copy = m_dir.File("copy.zrc");
        std::array<std::string, kPlaces> before;
        for (int place = 0; place < kPlaces; ++place)
            before[size_t(place)] = Get(place);
        const CodePage cp = m_doc->textCodePage;
        ASSERT_EQ(WriteAutosaveCopy(*m_doc, copy, m_frame.Records()), 1);
        EXPECT_EQ(AutosaveCopyTextsText(copy), "") << m_log.str();
        const std::array<Expected, kPlaces> model = m_model;
        Open(copy, Pick(2) ? kGbk : kBig5);
        EXPECT_EQ(m_doc->textCodePage, cp) << m_log.str();
        for (int place = 0; place < kPlaces; ++place) {
            EXPECT_EQ(Get(place), before[size_t(place)])
                << m_log.str() << ": place " << place << " recovered";
            // Edited or not, no switch before the recovery is remembered.
            m_model[size_t(place)] = {model[size_t(place)].seen};
        }
        NoteOrigins();
    }

    // Exports the device comments, clears them and imports the file.
    void ExportAndImport() {
        for (int place = kComment0; place < kPlaces; ++place)
            if (!CanEncode(Get(place), m_doc->textCodePage)) return;
        m_log << ", export and import";
        const std::string csv = m_dir.File("comments.csv");
        m_ui.saveFiles = {csv};
        ASSERT_TRUE(OnExportComments(m_doc));
        std::array<std::string, kPlaces> before;
        for (int place = kComment0; place < kPlaces; ++place) {
            before[size_t(place)] = Get(place);
            Set(place, "");
        }
        m_ui.openFiles = {csv};
        // Nothing to import changes nothing, which the command says by false.
        OnImportComments(m_doc, m_controller);
        for (int place = kComment0; place < kPlaces; ++place) {
            EXPECT_EQ(Get(place), before[size_t(place)])
                << m_log.str() << ": comment " << place << " imports back";
            m_model[size_t(place)].edited = true;
        }
    }

    void CheckShown() {
        for (int place = 0; place < kPlaces; ++place)
            EXPECT_EQ(Get(place), m_model[size_t(place)].seen) << m_log.str() << ": place " << place;
    }

    const int m_failuresBefore = FailureCount();
    std::mt19937 m_rng;
    std::ostringstream m_log;
    test::TempDir m_dir;
    const std::string m_path = m_dir.File("plant.zrc");
    JourneyUi m_ui;
    test::RecordingFrame m_frame;
    std::unique_ptr<ProjectDocument> m_owned;
    ProjectDocument* m_doc = nullptr;
    CControllerModel m_controller;
    std::array<Expected, kPlaces> m_model;
    // Set after a switch while the project stays open in the code page it
    // took it into: each place's text before it.
    bool m_switched = false;
    std::array<std::string, kPlaces> m_beforeSwitch;
    // The places whose text the next switch gives back when not edited.
    std::array<bool, kPlaces> m_givesBack{};
    // Each place's text and model once the project was read or switched.
    std::array<std::string, kPlaces> m_textAtOrigin;
    std::array<Expected, kPlaces> m_modelAtOrigin;
};

// Each journey stops at its first fault, which its log names with the steps
// that led there.
// QORVEN_TEXT_JOURNEYS=<n> runs n journeys of 150 steps instead.
TEST(TextJourneyModel, EveryPlaceShowsWhatTheUserLastSawOrTyped) {
    const char* count = std::getenv("QORVEN_TEXT_JOURNEYS");
    const uint32_t journeys = count ? uint32_t(std::strtoul(count, nullptr, 10)) : 200;
    const int steps = count ? 150 : 40;
    for (uint32_t seed = 1; seed <= journeys; ++seed) {
        SCOPED_TRACE(seed);
        TextJourney(seed).Run(steps);
    }
}

// Longer journeys that found faults the short ones did not when texts were
// held as code-page bytes: a switch and its switch back after a recovery,
// which gave texts typed before the crash back in another form.
TEST(TextJourneyModel, LongJourneysThatFoundFaults) {
    for (uint32_t seed : {19u, 22u, 149u, 174u, 203u, 298u, 341u}) {
        SCOPED_TRACE(seed);
        TextJourney(seed).Run(150);
    }
}

} // namespace
} // namespace qv::text_journey
