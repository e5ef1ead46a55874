// Random journeys of a user through a project's texts, checked against a
// model of what the user last saw or typed in each place.
//
// A journey opens a project file written by either Chinese interface in
// either interface, then types, pastes, edits part of, clears and copies
// texts in their places, switches the display, saves and reads again,
// exports and imports the device comments, and reads the project in the
// other interface. After every step each place must show what the user last
// saw or typed there; a text read from a file of the other code page shows
// as that code page's bytes until a switch, and must then read as it was
// written. A switch and the switch back give every byte back to each place
// not edited in between; every saved file holds one code page.
#include "app/AutosaveTextsNote.h"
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
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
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

CodePage Other(CodePage cp) {
    return cp == kGbk ? kBig5 : kGbk;
}
const char* Name(CodePage cp) {
    return cp == kGbk ? "GBK" : "Big5";
}

// Words a user types or pastes: both scripts, the pairs a switch folds
// (臺北/台北, 後退/后退), signs, Greek and kana, and texts whose bytes in one
// code page are another text's in the other (3次 is 3Ω's bytes read in the
// other code page, 數 is 计's, 遠 is 环's).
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
    // The text as the user last saw or typed it (UTF-8).
    std::string seen;
    // The code page its bytes are in: a text read from a file of the other
    // code page shows as those bytes read in the interface's until a switch
    // takes it into the interface's, and 'seen' is the text as written there.
    CodePage codePage = kGbk;
    // Changed since the last switch.
    bool edited = false;
};

// Folds both scripts into one, so that a text and its switched form compare
// equal (臺北 and 台北, 輸出 and 输出).
std::string Folded(const std::string& utf8) {
    return ConvertChineseScript(utf8, ChineseScript::Simplified).value_or(utf8);
}

bool IsAscii(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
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

// Answers each question as a user who knows the project would: the code
// page the file was written in, a conversion of the whole project at
// random, no save at a switch.
class JourneyUi : public test::ScriptedUiServices {
public:
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override {
        test::ScriptedUiServices::MessageBox(text, caption, flags);
        if (IsMessage(text, 62884)) return MsgBox::IdNo;
        if (IsMessage(text, 64477)) return truth == SystemCodePage() ? MsgBox::IdYes : MsgBox::IdNo;
        if (IsMessage(text, 64479)) return convertAtSave ? MsgBox::IdYes : MsgBox::IdNo;
        return (flags & 0xF) == MsgBox::YesNo || (flags & 0xF) == MsgBox::YesNoCancel ? MsgBox::IdYes
                                                                                      : MsgBox::IdOk;
    }
    CodePage truth = kGbk;
    bool convertAtSave = false;
};

class TextJourney {
public:
    explicit TextJourney(uint32_t seed) : m_rng(seed) { m_log << "seed " << seed << ":"; }
    ~TextJourney() { SetSystemCodePage(kGbk); }

    void Run(int steps) {
        WriteFile();
        if (Failed()) return;
        for (int step = 0; step < steps && !Failed(); ++step) {
            switch (Pick(10)) {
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

    // A word the interface's code page holds.
    std::string Word() {
        for (;;) {
            const char* word = kWords[Pick(int(std::size(kWords)))];
            if (FromUtf8Exact(word, SystemCodePage())) return word;
        }
    }

    static std::string& Bytes(int place, ProjectDocument& doc, PrintSettings& print,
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
        return Bytes(place, doc, print, tables);
    }
    std::string Get(int place) { return Get(place, *m_doc, m_frame.print, m_frame.tables); }
    void Set(int place, const std::string& bytes) {
        if (place >= kComment0)
            m_doc->GetDeviceComments().SetComment(Device(place - kComment0), bytes);
        else
            Bytes(place, *m_doc, m_frame.print, m_frame.tables) = bytes;
    }
    // What the interface shows of a place.
    std::string Shown(int place) { return ToUtf8(Get(place), SystemCodePage()); }

    // A project with a text in some places, written by the interface of a
    // code page picked at random, opened in either interface.
    void WriteFile() {
        m_fileCodePage = Pick(2) ? kGbk : kBig5;
        SetSystemCodePage(m_fileCodePage);
        ProjectDocument project;
        ASSERT_TRUE(project.AddProgram(0, "main", ProgramKind::IL));
        m_doc = &project;
        ProjectRecords records;
        records.printSettings.szHeader = records.printSettings.szFooter = {"", "", ""};
        records.valueTables.emplace_back();
        // The network's master node, which a read adds where the file has
        // none, named by the interface from its resources: named in ASCII
        // here, so that every text beyond ASCII stands where the model
        // follows it (a text it does not know would decide a switch's code
        // page unseen).
        records.canNodes = {MakeMasterNode()};
        records.canNodes[0].name = "Master";
        m_frame.TakeRecords(records);
        m_model[kProgramName].seen = "main";
        // A project of one text in one journey of four.
        const int texts = Pick(4) == 0 ? 1 : 1 + Pick(kPlaces);
        for (int n = 0; n < texts; ++n) {
            const int place = Pick(kPlaces);
            const std::string word = Word();
            Set(place, FromUtf8(word, m_fileCodePage));
            m_model[size_t(place)] = {word};
        }
        records = m_frame.Records();
        ASSERT_EQ(project.WriteProjectFile(m_path, records), 1);
        m_doc = nullptr;
        m_log << " written in " << Name(m_fileCodePage);
        Open(Pick(2) ? kGbk : kBig5);
    }

    void Open(CodePage system) {
        SetSystemCodePage(system);
        m_ui.truth = m_fileCodePage;
        m_owned = std::make_unique<ProjectDocument>();
        m_doc = m_owned.get();
        ProjectRecords records;
        ASSERT_EQ(m_doc->ReadProjectFile(m_path, records), 1);
        m_frame.TakeRecords(records);
        m_frame.doc = m_doc;
        m_switched = false;
        m_switchedBackInto.reset();
        for (Expected& expected : m_model) {
            expected.edited = false;
            expected.codePage = m_fileCodePage;
        }
        NoteOrigins();
        m_log << ", opened in " << Name(system);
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
    // Adds a word to the end of a text the interface shows as it is.
    void EditPart() {
        const int place = Pick(kPlaces);
        const Expected& expected = m_model[size_t(place)];
        if (expected.codePage != SystemCodePage() || expected.seen.empty() || expected.seen.size() > 20)
            return;
        const std::string word = Word();
        m_log << ", added " << word << " to " << place;
        Put(place, expected.seen + word);
    }
    // Copies a place's text into another as the user sees it.
    void Copy() {
        const int from = Pick(kPlaces), to = Pick(kPlaces);
        if (from == to) return;
        const std::string shown = Shown(from);
        if (!FromUtf8Exact(shown, SystemCodePage())) return;
        m_log << ", copied " << from << " to " << to;
        Put(to, shown);
    }
    void Put(int place, const std::string& utf8) {
        // The same bytes put back where they stand change nothing: the
        // place cannot tell them from the text it held, nor the user, who
        // sees it as before (计 copied onto a text of the other code page
        // whose bytes the interface shows as 计). Nor the bytes the place
        // held when the project was read or last switched: the text is
        // that one again, as the user saw it then.
        const std::string bytes = FromUtf8(utf8, SystemCodePage());
        if (bytes == Get(place)) return;
        Set(place, bytes);
        if (bytes == m_bytesAtOrigin[size_t(place)])
            m_model[size_t(place)] = m_modelAtOrigin[size_t(place)];
        else
            m_model[size_t(place)] = {utf8, SystemCodePage(), true};
    }
    // What each place holds and shows once the project was read or switched.
    void NoteOrigins() {
        for (int place = 0; place < kPlaces; ++place)
            m_bytesAtOrigin[size_t(place)] = Get(place);
        m_modelAtOrigin = m_model;
    }

    // The display switch. Every place then reads as before in the other
    // script; after the switch before it, with nothing saved between, each
    // place not edited since gets its bytes back.
    void Switch() {
        std::array<std::string, kPlaces> before;
        for (int place = 0; place < kPlaces; ++place)
            before[size_t(place)] = Get(place);
        m_ui.shown.clear();
        m_log << ", switch";
        if (!OnDisplaySwitch(m_frame)) {
            m_log << " (stopped)";
            for (int place = 0; place < kPlaces; ++place)
                EXPECT_EQ(Get(place), before[size_t(place)])
                    << m_log.str() << ": a stopped switch changes nothing";
            return;
        }
        bool refused = false;
        for (const std::string& shown : m_ui.shown)
            refused = refused || IsMessage(shown, 64478);
        if (refused) {
            m_log << " (refused)";
            for (int place = 0; place < kPlaces; ++place)
                EXPECT_EQ(Get(place), before[size_t(place)])
                    << m_log.str() << ": a refused switch changes nothing";
            return;
        }
        // A switch takes every text into the interface's code page; the
        // switch back takes them into the code page they came from.
        const CodePage into = m_switched ? m_switchedFrom : SystemCodePage();
        const std::array<Expected, kPlaces> model = m_model;
        for (int place = 0; place < kPlaces; ++place) {
            Expected& expected = m_model[size_t(place)];
            if (m_switched && !expected.edited) {
                // Back in the code page it was in, its bytes; a text that was
                // typed in the other one goes there with its characters.
                const Expected& was = m_modelBeforeSwitch[size_t(place)];
                if (was.codePage == into)
                    EXPECT_EQ(Get(place), m_beforeSwitch[size_t(place)])
                        << m_log.str() << ": place " << place << " gets its bytes back";
                else if (FromUtf8Exact(was.seen, into))
                    EXPECT_EQ(ToUtf8(Get(place), into), was.seen)
                        << m_log.str() << ": place " << place << " gets its characters back";
                else // that code page lacks its script: it goes there converted
                    EXPECT_EQ(Folded(ToUtf8(Get(place), into)), Folded(was.seen))
                        << m_log.str() << ": place " << place << " gets its characters back";
                expected = {ToUtf8(Get(place), into), into};
                continue;
            }
            const std::string reads = ToUtf8(Get(place), into);
            EXPECT_EQ(Folded(reads), Folded(expected.seen))
                << m_log.str() << ": place " << place << " reads as before the switch";
            expected = {reads, into};
        }
        if (!m_switched) {
            // The texts came from the code page the switch back before this
            // one took them into, whatever was typed since; without one,
            // from the file's code page where the file gave some text beyond
            // ASCII, else from the interface's.
            m_switchedFrom = SystemCodePage();
            for (const Expected& expected : model)
                if (!IsAscii(expected.seen) && expected.codePage != SystemCodePage())
                    m_switchedFrom = expected.codePage;
            if (m_switchedBackInto) m_switchedFrom = *m_switchedBackInto;
        } else {
            m_switchedBackInto = into;
        }
        m_switched = !m_switched;
        m_beforeSwitch = before;
        m_modelBeforeSwitch = model;
        NoteOrigins();
    }

    // Saves where the project was read from and reads it again, in this
    // interface or the other. Where the file's code page lacks a typed
    // text, the user picks at random between converting the whole project
    // into the interface's code page (a switch) and not saving.
    void SaveAndReopen(bool inTheOther) {
        m_ui.convertAtSave = Pick(2) == 0;
        m_ui.shown.clear();
        std::array<std::string, kPlaces> shown;
        for (int place = 0; place < kPlaces; ++place)
            shown[size_t(place)] = Shown(place);
        m_frame.path = m_path;
        m_log << ", save";
        const bool saved = m_frame.SaveProject();
        m_frame.path.clear();
        // The conversion is the switch: a text the interface's code page
        // lacks refuses it (64478), and then nothing is converted or saved.
        bool converted = false, refused = false;
        for (const std::string& shown : m_ui.shown) {
            converted = converted || (IsMessage(shown, 64479) && m_ui.convertAtSave);
            refused = refused || IsMessage(shown, 64478);
        }
        converted = converted && !refused;
        if (converted) {
            m_log << " (converted)";
            for (int place = 0; place < kPlaces; ++place) {
                Expected& expected = m_model[size_t(place)];
                EXPECT_EQ(Folded(Shown(place)), Folded(expected.seen))
                    << m_log.str() << ": place " << place << " reads as before the conversion";
                expected = {Shown(place), SystemCodePage()};
            }
        }
        if (!saved) {
            m_log << " (not saved)";
            return;
        }
        m_fileCodePage = FileCodePage(m_path, &shown);
        const CodePage system = SystemCodePage();
        Open(inTheOther ? Other(system) : system);
        if (inTheOther) Switch();
    }

    // The code page the saved file holds its texts in: the one that reads
    // every text as the user saw it. With
    // 'shown', a text of the file's that the interface showed in its own
    // code page may be saved as it showed there: a save in this interface
    // takes texts that do not tell their code page for its own.
    CodePage FileCodePage(const std::string& path, const std::array<std::string, kPlaces>* shown = nullptr) {
        ProjectDocument file;
        ProjectRecords records;
        EXPECT_EQ(file.ReadProjectFile(path, records), 1);
        // Every text as the user saw or typed it, else the file's texts as
        // the interface showed them.
        for (const auto& [cp, asShown] : {std::pair{SystemCodePage(), false},
                                          {Other(SystemCodePage()), false},
                                          {SystemCodePage(), shown != nullptr}}) {
            bool reads = true;
            std::array<std::string, kPlaces> written;
            for (int place = 0; place < kPlaces && reads; ++place) {
                written[size_t(place)] =
                    ToUtf8(Get(place, file, records.printSettings, records.valueTables), cp);
                const Expected& expected = m_model[size_t(place)];
                reads =
                    written[size_t(place)] == expected.seen ||
                    (asShown && expected.codePage != cp && written[size_t(place)] == (*shown)[size_t(place)]);
            }
            if (!reads) continue;
            if (asShown)
                for (int place = 0; place < kPlaces; ++place)
                    m_model[size_t(place)].seen = written[size_t(place)];
            return cp;
        }
        std::ostringstream places;
        for (int place = 0; place < kPlaces; ++place)
            places << "\n  place " << place << ": seen " << m_model[size_t(place)].seen << ", written "
                   << ToUtf8(Get(place, file, records.printSettings, records.valueTables), kGbk) << " (GBK) "
                   << ToUtf8(Get(place, file, records.printSettings, records.valueTables), kBig5)
                   << " (Big5)";
        ADD_FAILURE() << m_log.str() << ": the saved file reads in neither code page as the user saw it"
                      << places.str();
        return SystemCodePage();
    }
    // An autosave, then the program ends and the copy is recovered. The copy
    // holds one code page (texts whose code page was not known as they
    // were); the recovery makes the project again as it was, every text
    // with its bytes, so that it shows and saves as before the crash.
    void AutosaveAndRecover() {
        m_log << ", autosave and recover";
        const std::string copy = m_dir.File("copy.zrc");
        std::array<std::string, kPlaces> before;
        for (int place = 0; place < kPlaces; ++place)
            before[size_t(place)] = Get(place);
        ASSERT_EQ(WriteAutosaveCopy(*m_doc, copy, m_frame.Records()), 1);
        const TextsWriteNote note = m_doc->lastTextsWrite;
        OneCodePage(copy, note);
        const std::array<Expected, kPlaces> model = m_model;
        std::filesystem::copy_file(copy, m_path, std::filesystem::copy_options::overwrite_existing);
        Open(SystemCodePage());
        ProjectRecords records = m_frame.Records();
        RestoreAutosaveTexts(copy, *m_doc, RecordTextsOf(records));
        m_frame.TakeRecords(records);
        for (int place = 0; place < kPlaces; ++place) {
            EXPECT_EQ(Get(place), before[size_t(place)])
                << m_log.str() << ": place " << place << " recovered";
            m_model[size_t(place)].codePage = model[size_t(place)].codePage;
        }
        NoteOrigins();
    }
    // The copy holds every text in the one code page the note names, but
    // those of a source that it wrote as they were held (texts of one
    // origin, or whose code page was not known).
    void OneCodePage(const std::string& copy, const TextsWriteNote& note) {
        ProjectDocument file;
        ProjectRecords records;
        ASSERT_EQ(file.ReadProjectFile(copy, records), 1);
        for (int place = 0; place < kPlaces; ++place) {
            const std::string bytes = Get(place, file, records.printSettings, records.valueTables);
            const Expected& expected = m_model[size_t(place)];
            const bool asHeld = LeftAsRead(note, bytes) && ToUtf8(bytes, expected.codePage) == expected.seen;
            const bool carried = FromUtf8Exact(expected.seen, note.codePage).has_value();
            if (asHeld || !carried) continue;
            EXPECT_EQ(ToUtf8(bytes, note.codePage), expected.seen)
                << m_log.str() << ": place " << place << " in the copy's code page " << Name(note.codePage);
        }
    }
    static bool LeftAsRead(const TextsWriteNote& note, const std::string& bytes) {
        if (IsAscii(bytes)) return false;
        for (const TextsWriteNote::HeldText& text : note.held)
            if (text.written == bytes && text.held == bytes && size_t(text.origin) + 1 < note.origins.size())
                return true;
        return false;
    }

    // Exports the device comments, clears them and imports the file.
    void ExportAndImport() {
        for (const Expected& expected : m_model)
            if (expected.codePage != SystemCodePage() && !IsAscii(expected.seen)) return;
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
        for (int place = 0; place < kPlaces; ++place) {
            const Expected& expected = m_model[size_t(place)];
            EXPECT_EQ(ToUtf8(Get(place), expected.codePage), expected.seen)
                << m_log.str() << ": place " << place;
        }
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
    CodePage m_fileCodePage = kGbk;
    std::array<Expected, kPlaces> m_model;
    // Set after a switch, until the switch back, a save or a read: the
    // code page the texts were in, and each place's bytes and model before.
    bool m_switched = false;
    CodePage m_switchedFrom = kGbk;
    std::array<std::string, kPlaces> m_beforeSwitch;
    std::array<Expected, kPlaces> m_modelBeforeSwitch;
    // The code page the last switch back took the texts into, until a read.
    std::optional<CodePage> m_switchedBackInto;
    // Each place's bytes and model once the project was read or switched.
    std::array<std::string, kPlaces> m_bytesAtOrigin;
    std::array<Expected, kPlaces> m_modelAtOrigin;
};

// Each journey stops at its first fault, which its log names with the steps
// that led there.
TEST(TextJourneyModel, EveryPlaceShowsWhatTheUserLastSawOrTyped) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        TextJourney(seed).Run(40);
    }
}

// Longer journeys that found faults the short ones did not: a switch and
// its switch back after a recovery, which gave texts typed before the crash
// back in another form.
TEST(TextJourneyModel, LongJourneysThatFoundFaults) {
    for (uint32_t seed : {19u, 22u, 149u, 174u, 203u, 298u, 341u}) {
        SCOPED_TRACE(seed);
        TextJourney(seed).Run(150);
    }
}

} // namespace
} // namespace qv::text_journey
