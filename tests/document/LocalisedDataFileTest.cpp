// The data files users read, in each interface language: which file a
// language reads, the fall-back to the simplified Chinese one, and the
// shipped translations matching the simplified files line for line.
#include "document/LocalisedDataFile.h"

#include "document/ModelDescriptionFile.h"
#include "document/ModelSeries.h"
#include "document/SpecialElemNoteFile.h"
#include "document/SpecialElemNotes.h"
#include "glossia/Glossia.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "support/ScriptedUiServices.h"
#include "support/TaiwanWords.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace qv {
namespace {

using test::TempDir;

// The simplified files are in the list too: compared with themselves they match, but their texts
// still go through the check for wholeness.
const int32_t kLocalisedLanguages[] = {GlossiaSimplifiedChinese, GlossiaEnglish, GlossiaTraditionalChinese};

TEST(LocalisedDataFile, EachLanguageReadsItsOwnFileElseTheSimplifiedOne) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("en"));
    std::filesystem::create_directories(dir.File("zh_TW"));
    // notes.dat gets no zh_TW copy and models.spe no en copy, so English and traditional Chinese
    // each have one file of their own and one to fall back from.
    ASSERT_TRUE(WriteFileAtomically(dir.File("notes.dat"), "zh"));
    ASSERT_TRUE(WriteFileAtomically(dir.File("en/notes.dat"), "en"));
    ASSERT_TRUE(WriteFileAtomically(dir.File("zh_TW/models.spe"), "tw"));
    ASSERT_TRUE(WriteFileAtomically(dir.File("models.spe"), "zh"));
    struct Case {
        const char* name;
        int32_t language;
        const char* file; // relative to the folder
        CodePage codePage;
    } cases[] = {
        {"notes.dat", GlossiaSimplifiedChinese, "notes.dat", CodePage::Gbk936},
        {"notes.dat", GlossiaEnglish, "en/notes.dat", CodePage::Gbk936},
        {"notes.dat", GlossiaTraditionalChinese, "notes.dat", CodePage::Gbk936}, // no zh_TW/notes.dat
        {"models.spe", GlossiaEnglish, "models.spe", CodePage::Gbk936},          // no en/models.spe
        {"models.spe", GlossiaTraditionalChinese, "zh_TW/models.spe", CodePage::Big5_950},
        {"models.spe", 7, "models.spe", CodePage::Gbk936}, // no such language
        {"missing.dat", GlossiaEnglish, "missing.dat", CodePage::Gbk936},
    };
    // The code page belongs to the file found, not to the language asked for: traditional Chinese
    // gets Big5 with zh_TW/models.spe but GBK when it falls back to notes.dat. A file found
    // nowhere still gives its path in the main folder; it is the read that fails.
    for (const Case& c : cases) {
        const LocalisedDataFile found = FindLocalisedDataFile(dir.Path(), c.name, c.language);
        EXPECT_EQ(found.path, dir.File(c.file)) << c.name << " " << c.language;
        EXPECT_EQ(found.codePage, c.codePage) << c.name << " " << c.language;
    }
}

// The simplified Chinese file read while the project's texts are in Big5:
// its text comes as its characters.
TEST(LocalisedDataFile, AFileOfAnotherCodePageIsConverted) {
    TempDir dir;
    const std::string gbk = FromUtf8("中文 TYPE:M", CodePage::Gbk936);
    ASSERT_TRUE(WriteFileAtomically(dir.File("a.dat"), gbk));
    // The system code page is shared by the whole process, so the one found here is put back after
    // the loop for the tests that follow.
    const CodePage saved = SystemCodePage();
    std::string bytes;
    // The result is the same under both settings, because the file's own code page steers the
    // conversion and not the system's.
    for (CodePage system : {CodePage::Gbk936, CodePage::Big5_950}) {
        SetSystemCodePage(system);
        ASSERT_TRUE(ReadLocalisedDataFile({dir.File("a.dat"), CodePage::Gbk936}, bytes));
        EXPECT_EQ(bytes, "中文 TYPE:M");
    }
    SetSystemCodePage(saved);
    EXPECT_FALSE(ReadLocalisedDataFile({dir.File("none.dat"), CodePage::Gbk936}, bytes));
}

// Every language's file of the installed data folder, read as the program
// reads it under that language.
class ShippedTranslations : public ::testing::Test {
protected:
    // FileOf changes the system code page at each call and leaves it so, for the read that follows
    // to run under that language's setting. It is put back once, when the suite ends.
    static void SetUpTestSuite() { saved = SystemCodePage(); }
    static void TearDownTestSuite() { SetSystemCodePage(saved); }

    static LocalisedDataFile FileOf(const std::string& name, int32_t language) {
        SetSystemCodePage(language == GlossiaTraditionalChinese ? CodePage::Big5_950 : CodePage::Gbk936);
        LocalisedDataFile file = FindLocalisedDataFile(InstalledDataDir(), name, language);
        // A fall-back to the simplified file would let the comparisons between languages pass with
        // no translation there at all, so a translated language must resolve to another path.
        if (language != GlossiaSimplifiedChinese) {
            EXPECT_NE(file.path, JoinPath(InstalledDataDir(), name)) << "no translation of " << name;
        }
        return file;
    }
    // Only ASCII: an English file holds no Chinese.
    static bool IsAscii(const std::string& text) {
        // char may be signed: without the cast a byte such as 0xD6 would be negative, less than
        // 0x80, and count as ASCII.
        return std::all_of(text.begin(), text.end(), [](char c) { return uint8_t(c) < 0x80; });
    }
    // The text is whole in its code page: it survives the way through UTF-8.
    static bool IsWhole(const std::string& text) {
        // A character the code page lacks can turn into '?', so none may be present; a shipped
        // text therefore can't use the ASCII question mark even as punctuation. An empty text
        // fails as well.
        return !text.empty() && text.find('?') == std::string::npos;
    }

    static inline CodePage saved = CodePage::Gbk936;
};

TEST_F(ShippedTranslations, ModelDescriptionsListTheSameModelsInEveryLanguage) {
    test::ScriptedUiServices ui;
    for (int32_t series = 0; series < kModelSeriesCount; ++series) {
        ModelDescriptionList simplified;
        ASSERT_EQ(ReadModelDescriptionFile(FileOf(kModelSeries[series].fileName, GlossiaSimplifiedChinese),
                                           simplified),
                  ModelFileStatus::Read);
        for (int32_t language : kLocalisedLanguages) {
            SCOPED_TRACE(std::string(kModelSeries[series].fileName) + " " + std::to_string(language));
            ModelDescriptionList lists;
            ASSERT_EQ(ReadModelDescriptionFile(FileOf(kModelSeries[series].fileName, language), lists),
                      ModelFileStatus::Read);
            // The names turn a choice back into a model code: the same bytes.
            EXPECT_EQ(lists.names, simplified.names);
            // The loop below indexes both lists with the same k, so unequal sizes must end the
            // test here.
            ASSERT_EQ(lists.descriptions.size(), simplified.descriptions.size());
            for (size_t k = 0; k < lists.descriptions.size(); ++k) {
                // Line breaks are counted and the text is not compared: a translation may word a
                // description freely but must keep its number of lines.
                EXPECT_EQ(
                    std::count(lists.descriptions[k].begin(), lists.descriptions[k].end(), '\n'),
                    std::count(simplified.descriptions[k].begin(), simplified.descriptions[k].end(), '\n'))
                    << lists.names[k];
                EXPECT_TRUE(IsWhole(lists.descriptions[k])) << lists.names[k];
                if (language == GlossiaEnglish) {
                    EXPECT_TRUE(IsAscii(lists.descriptions[k])) << lists.names[k];
                }
            }
        }
    }
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ShippedTranslations, SpecialDeviceNotesNoteTheSameDevicesInEveryLanguage) {
    // Reduces the sections to pairs of class and number in file order and drops the texts, so two
    // languages are equal only when they note the same devices in the same order.
    const auto numbers = [](const std::vector<SpecialNoteSection>& sections) {
        std::vector<std::pair<int32_t, int32_t>> keys;
        for (const SpecialNoteSection& section : sections)
            for (const SpecialNote& note : section.notes)
                keys.emplace_back(section.classKey, note.number);
        return keys;
    };
    std::string bytes;
    ASSERT_TRUE(ReadLocalisedDataFile(FileOf(kSpecialElemNoteFile, GlossiaSimplifiedChinese), bytes));
    const auto simplified = numbers(ParseSpecialElemNotes(bytes));
    // Two empty lists would be equal, so a parse that finds nothing must not pass.
    ASSERT_FALSE(simplified.empty());
    for (int32_t language : kLocalisedLanguages) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(ReadLocalisedDataFile(FileOf(kSpecialElemNoteFile, language), bytes));
        const std::vector<SpecialNoteSection> sections = ParseSpecialElemNotes(bytes);
        EXPECT_EQ(numbers(sections), simplified);
        for (const SpecialNoteSection& section : sections)
            for (const SpecialNote& note : section.notes) {
                EXPECT_TRUE(IsWhole(note.text)) << note.number;
                if (language == GlossiaEnglish) {
                    EXPECT_TRUE(IsAscii(note.text)) << note.number;
                }
            }
    }
}

// The traditional Chinese files speak Taiwan's words, as the interface does.
TEST_F(ShippedTranslations, TheTraditionalFilesUseTaiwansWords) {
    std::vector<std::string> names = {kSpecialElemNoteFile, "ERR.DAT"};
    for (int32_t series = 0; series < kModelSeriesCount; ++series)
        names.emplace_back(kModelSeries[series].fileName);
    for (const std::string& name : names) {
        std::string bytes;
        ASSERT_TRUE(ReadLocalisedDataFile(FileOf(name, GlossiaTraditionalChinese), bytes)) << name;
        const std::string text = bytes;
        size_t lineNumber = 0;
        for (size_t start = 0; start < text.size(); ++lineNumber) {
            // find gives npos when the last line has no line feed; min then ends that line at the
            // end of the text, and the next start lies past the size and stops the loop. In
            // "ab\ncd" the lines begin at 0 and 3, and start ends as 6.
            const size_t end = std::min(text.find('\n', start), text.size());
            const std::string line = text.substr(start, end - start);
            // Compared with an empty list rather than tested for emptiness, so that a failure
            // prints the words found.
            EXPECT_EQ(test::NonTaiwanWordsIn(line), std::vector<std::string>{})
                << name << ':' << lineNumber + 1 << ' ' << line;
            start = end + 1;
        }
    }
}

} // namespace
} // namespace qv
