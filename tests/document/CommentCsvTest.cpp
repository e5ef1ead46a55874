#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "document/CDeviceCommentStore.h"
#include "document/CommentCsvEncoding.h"
#include "document/CommentCsvExport.h"
#include "document/CommentCsvImport.h"
#include "document/CommentFileCommands.h"
#include "document/FileFailureMessages.h"
#include "document/MessageText.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/FileErrorText.h"
#include "platform/ShownPath.h"
#include "platform/TextCodec.h"
#include "support/CodePageCharacters.h"
#include "support/StringCopyWarnings.h"
#include "support/TempDir.h"
#include "support/TemporaryFiles.h"
#include "tests/document/ProjectTestSupport.h"
#include "tests/document/UnmarkedCommentExport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace qv {
namespace {

using test::PlaceholderText;
using test::ProjectTest;
using test::TempDir;
using test::UnmarkedCommentExport;

CControllerModel ModelOfFamily(int32_t family) {
    CControllerModel model;
    model.SetModelMode(family);
    return model;
}

TEST(CommentCsv, FieldEncoding) {
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {"abc", "'abc"}, {"a,b", "\"a,b\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""}, {"a\"b,c", "\"a\"\"b,c\""},
        {"'x", "''x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeCommentCsvField(c.text), c.field) << c.text;
}

TEST(CommentCsv, ExportWritesTablesInStoreOrderAndNumbersInDecimal) {
    CDeviceCommentStore store;
    store.SetComment("D100", "x");
    store.SetComment("X017", "abc");
    store.SetComment("X000", "in");
    store.SetComment("W3", "w");
    store.SetCommentByKey(CommentClass::Aliases, 5, "alias");
    EXPECT_EQ(FormatCommentCsv(store), "D100,'x\r\nX0,'in\r\nX17,'abc\r\nW3,'w\r\n5,'alias\r\n");
}

TEST(CommentCsv, ImportLines) {
    struct Case {
        const char* line;
        std::optional<ImportedComment> expected;
    };
    const auto Comment = [](int32_t key, int32_t number, const char* text) {
        return std::optional<ImportedComment>(ImportedComment{key, number, text});
    };
    const Case cases[] = {
        {"X17,'abc", Comment(CommentClass::X, 17, "abc")},
        {"X017,'abc", Comment(CommentClass::X, 17, "abc")},
        {"d5,a", Comment(CommentClass::D, 5, "a")},
        {" \t X0,a", Comment(CommentClass::X, 0, "a")},
        // Later fields are ignored, quoted or not.
        {"D100,\"x\",\"y\"", Comment(CommentClass::D, 100, "x")},
        {"D100,x,y", Comment(CommentClass::D, 100, "x")},
        // Quotes undone: enclosing pair dropped, doubled quotes become one.
        {"D1,\"a,b\"", Comment(CommentClass::D, 1, "a,b")},
        {"D1,\"say \"\"hi\"\"\",z", Comment(CommentClass::D, 1, "say \"hi\"")},
        {"D1,''x", Comment(CommentClass::D, 1, "'x")},
        {"D1,\"'x\"", Comment(CommentClass::D, 1, "'x")},
        // Two quotes: an empty text, which removes the comment.
        {"D100,\"\"", Comment(CommentClass::D, 100, "")},
        // Lines that change nothing.
        {"D100,", std::nullopt},
        {"D100", std::nullopt},
        {"", std::nullopt},
        {" \t ", std::nullopt},
        {"X400,a", std::nullopt},
        {"X18,a", std::nullopt},
        {"I5,a", std::nullopt},
        {"Device,Comment", std::nullopt},
        {"#1,a", std::nullopt},
        {",a", std::nullopt},
    };
    const CControllerModel model = ModelOfFamily(ModelMode::MV300);
    for (const Case& c : cases) {
        const auto got = ParseCommentCsvLine(c.line, model);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.line;
        if (!got) continue;
        EXPECT_EQ(got->classKey, c.expected->classKey) << c.line;
        EXPECT_EQ(got->number, c.expected->number) << c.line;
        EXPECT_EQ(got->text, c.expected->text) << c.line;
    }
}

TEST(CommentCsv, ImportTakesTheDevicesOfTheModelsFamily) {
    CDeviceCommentStore store;
    ImportCommentCsvBytes("C150,a\r\nC230,b\r\n", store, ModelOfFamily(ModelMode::QH));
    EXPECT_EQ(store.GetComment("C150"), "");
    EXPECT_EQ(store.GetComment("C230"), "b");
}

TEST(CommentCsv, ImportReplacesRemovesAndStopsAtAnOverLongLine) {
    CDeviceCommentStore store;
    store.SetComment("D1", "old");
    store.SetComment("D2", "gone");
    store.SetComment("D3", "kept");
    const std::string bytes = "D1,new\nD2,\"\"\r\nD3,\r\nM1,m\n" + std::string(kMaxImportLineBytes + 1, ' ') +
                              "\nM2,after the long line\n";
    ImportCommentCsvBytes(bytes, store, ModelOfFamily(ModelMode::MV300));
    EXPECT_EQ(store.GetComment("D1"), "new");
    EXPECT_EQ(store.GetComment("D2"), "");
    EXPECT_EQ(store.GetComment("D3"), "kept");
    EXPECT_EQ(store.GetComment("M1"), "m");
    EXPECT_EQ(store.GetComment("M2"), "");
}

// A zero byte would cut the text where the project file stores it and be
// written out by the export: it never enters a comment.
TEST(CommentCsv, ImportDropsZeroBytes) {
    using namespace std::string_literals;
    CDeviceCommentStore store;
    ImportCommentCsvBytes("X0,a\0b\nX1,\"c\0\"\"d\"\"\"\nX\0002,e\nX3,\0\nX4,'\0f\n"s, store,
                          ModelOfFamily(ModelMode::MV300));
    EXPECT_EQ(store.GetComment("X0"), "ab");
    EXPECT_EQ(store.GetComment("X1"), "c\"d\"");
    EXPECT_EQ(store.GetComment("X2"), "e");
    EXPECT_EQ(store.GetComment("X3"), "");
    EXPECT_EQ(store.GetComment("X4"), "f");
    // Fifty-one bytes with a zero byte in them keep fifty others.
    ImportCommentCsvBytes("X5,"s + std::string(25, 'g') + '\0' + std::string(26, 'h') + "\n", store,
                          ModelOfFamily(ModelMode::MV300));
    EXPECT_EQ(store.GetComment("X5"), std::string(25, 'g') + std::string(25, 'h'));
}

TEST(CommentCsv, ImportOfManyLinesInAnyOrderKeepsTablesSorted) {
    std::string bytes;
    for (int32_t n = 7999; n >= 0; --n)
        bytes += "D" + std::to_string(n) + ",c" + std::to_string(n) + "\r\n";
    CDeviceCommentStore store;
    ImportCommentCsvBytes(bytes, store, ModelOfFamily(ModelMode::MV300));
    const CDeviceCommentTable* table = store.FindTable(CommentClass::D);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Entries().size(), 8000u);
    for (size_t i = 0; i < table->Entries().size(); ++i)
        ASSERT_EQ(table->Entries()[i].number, int32_t(i));
    EXPECT_EQ(store.GetComment("D4321"), "c4321");
}

TEST(CommentCsv, ExportedCommentsImportBackUnchanged) {
    const char* texts[] = {"abc", "a,b", "say \"hi\"", "'quoted", "\"", ",", "a\"\"b"};
    CDeviceCommentStore store;
    int32_t n = 0;
    for (const char* text : texts)
        store.SetCommentByKey(CommentClass::M, n++, text);
    store.SetComment("X017", "octal");
    CDeviceCommentStore back;
    ImportCommentCsvBytes(FormatCommentCsv(store), back, ModelOfFamily(ModelMode::MV300));
    n = 0;
    for (const char* text : texts)
        EXPECT_EQ(back.FindTable(CommentClass::M)->GetText(n++), text);
    EXPECT_EQ(back.GetComment("X017"), "octal");
}

// A comment read from a file or a controller may hold any control byte (a
// TAB, a line end, 0x7F): the export keeps it, and its import gives the
// comment back byte for byte, also beside quotes, commas and Chinese.
TEST(CommentCsv, ControlCharactersOfExportedCommentsImportBack) {
    std::vector<std::string> texts;
    for (int c = 1; c < 0x20; ++c)
        texts.push_back("a" + std::string(1, char(c)) + "b");
    texts.push_back("\x7F");
    texts.push_back("line 1\r\nline 2");
    texts.push_back("\n\"quoted,\"\r");
    texts.push_back("马达\x01运转\n");
    CDeviceCommentStore store;
    for (size_t n = 0; n < texts.size(); ++n)
        store.SetCommentByKey(CommentClass::M, int32_t(n), texts[n]);
    store.SetComment("X0", "after");
    CDeviceCommentStore back;
    const CommentImportReport report = ImportCommentCsvBytes(FormatCommentCsv(store, CodePage::Gbk936), back,
                                                             ModelOfFamily(ModelMode::MV300));
    EXPECT_EQ(report.notTaken.count + report.notConverted.count, 0);
    for (size_t n = 0; n < texts.size(); ++n)
        EXPECT_EQ(back.FindTable(CommentClass::M)->GetText(int32_t(n)), texts[n]) << n;
    EXPECT_EQ(back.GetComment("X0"), "after");
}

// Comments as long as the comment dialogs take (50 bytes: 50 letters, 25
// hanzi) are exported and imported back whole, in both code pages.
TEST(CommentCsv, CommentsOfTheDialogsLengthImportBackWhole) {
    const CodePage saved = SystemCodePage();
    struct Case {
        CodePage codePage;
        const char* hanzi; // as UTF-8
    };
    for (const Case& c : {Case{CodePage::Gbk936, "温度设定压力上限电机运行"},
                          Case{CodePage::Big5_950, "溫度設定壓力上限馬達運轉"}}) {
        SetSystemCodePage(c.codePage);
        std::string hanzi;
        while (hanzi.size() < kMaxTypedCommentBytes / 2 * 3)
            hanzi += c.hanzi;
        CDeviceCommentStore store;
        int32_t number = 0;
        for (size_t length = 40; length <= kMaxTypedCommentBytes; ++length) {
            store.SetCommentByKey(CommentClass::D, number++, std::string(length, 'p'));
            // Hanzi of the length (two bytes each in the code page, three
            // in memory), behind a letter when it is odd.
            std::string text = hanzi.substr(0, length / 2 * 3);
            if (length % 2 == 1) text = "P" + text;
            store.SetCommentByKey(CommentClass::M, number++, text);
        }
        const std::string exported = FormatCommentCsv(store);
        CDeviceCommentStore back;
        const CommentImportReport report =
            ImportCommentCsvBytes(exported, back, ModelOfFamily(ModelMode::MV300));
        EXPECT_EQ(FormatCommentCsv(back), exported) << int(c.codePage);
        EXPECT_FALSE(report.readAsUtf8) << int(c.codePage);
        EXPECT_EQ(report.cut.count + report.notTaken.count + report.notConverted.count, 0) << int(c.codePage);
    }
    SetSystemCodePage(saved);
}

QV_BEGIN_STRING_TABLE
TEST(CommentCsv, ImportedTextsAreCutTo50BytesWithoutSplittingACharacter) {
    const CodePage saved = SystemCodePage();
    SetSystemCodePage(CodePage::Gbk936);
    // Two bytes each in GBK, three in memory.
    std::string doubleByte = "ab";
    for (int i = 0; i < 26; ++i)
        doubleByte += "啊";
    struct Case {
        std::string text;
        std::string imported;
    };
    const Case cases[] = {
        {std::string(51, 'q'), std::string(50, 'q')},
        {std::string(50, 'q'), std::string(50, 'q')},
        {doubleByte, doubleByte.substr(0, 2 + 24 * 3)},
        // Byte 50 is the first half of a character: the cut ends before it.
        {"a" + doubleByte, ("a" + doubleByte).substr(0, 3 + 23 * 3)},
        {doubleByte.substr(0, 2 + 24 * 3), doubleByte.substr(0, 2 + 24 * 3)},
    };
    for (const Case& c : cases) {
        CDeviceCommentStore store;
        store.SetComment("D0", "first");
        store.SetComment("D7", c.text);
        CDeviceCommentStore back;
        const CommentImportReport report =
            ImportCommentCsvBytes(FormatCommentCsv(store), back, ModelOfFamily(ModelMode::MV300));
        EXPECT_EQ(back.GetComment("D7"), c.imported) << c.text;
        // A comment cut is counted, with its line.
        if (c.imported.size() == c.text.size()) {
            EXPECT_EQ(report.cut.count, 0) << c.text;
            continue;
        }
        EXPECT_EQ(report.cut.count, 1) << c.text;
        // The second comment line, behind the mark line of an export of
        // double-byte characters.
        EXPECT_EQ(report.cut.firstNumber, c.text[0] == 'q' ? 2 : 3) << c.text;
        EXPECT_EQ(report.cut.firstText, FitEncoded("D7,'" + c.text, kShownSkippedLineBytes, CodePage::Gbk936))
            << c.text;
    }
    SetSystemCodePage(saved);
}
QV_END_STRING_TABLE

// Spreadsheets save CSV as UTF-8, often behind a byte-order mark: such a
// file is read as UTF-8, every character kept (also those the project's code
// page lacks: the save asks about them); the code page files the export
// writes read as before.
TEST(CommentCsv, Utf8FilesAreReadAsUtf8) {
    const std::string mark(kUtf8ByteOrderMark);
    struct Case {
        const char* what;
        CodePage codePage;
        std::string bytes;
        const char* x0; // X0's comment afterwards, as UTF-8
        int32_t notConverted;
        const char* x2 = "kept"; // X2's comment afterwards
    };
    const Case cases[] = {
        {"UTF-8 behind a mark", CodePage::Gbk936, mark + "X0,温度设定 SP2\r\nX1,b\r\n", "温度设定 SP2", 0},
        {"UTF-8 without a mark", CodePage::Gbk936, "X0,温度设定 SP2\r\nX1,b\r\n", "温度设定 SP2", 0},
        {"code page 936", CodePage::Gbk936, FromUtf8("X0,'温度设定 SP2\r\nX1,b\r\n", CodePage::Gbk936),
         "温度设定 SP2", 0},
        {"code page 950", CodePage::Big5_950, FromUtf8("X0,溫度設定\r\nX1,b\r\n", CodePage::Big5_950),
         "溫度設定", 0},
        {"UTF-8 into code page 950", CodePage::Big5_950, mark + "X0,溫度設定\r\nX1,b\r\n", "溫度設定", 0},
        {"ASCII behind a mark", CodePage::Gbk936, mark + "X0,temp\r\nX1,b\r\n", "temp", 0},
        // A character the code page lacks is kept; a damaged line is lost,
        // and only that.
        {"a character 936 lacks", CodePage::Gbk936, mark + "X0,温度\r\nX2,한\r\nX1,b\r\n", "温度", 0, "한"},
        {"a character 950 lacks", CodePage::Big5_950, "X0,溫度\r\nX2,한\r\nX1,b\r\n", "溫度", 0, "한"},
        {"a simplified character in 950", CodePage::Big5_950, "X0,温度设定\r\nX1,b\r\n", "温度设定", 0},
        {"malformed behind a mark", CodePage::Gbk936, mark + "X0,温度\r\nX2,\xB0\xA1\r\nX1,b\r\n", "温度", 1},
    };
    const CodePage saved = SystemCodePage();
    for (const Case& c : cases) {
        SetSystemCodePage(c.codePage);
        CDeviceCommentStore store;
        store.SetComment("X0", "good");
        store.SetComment("X2", "kept");
        const CommentImportReport report =
            ImportCommentCsvBytes(c.bytes, store, ModelOfFamily(ModelMode::MV300));
        EXPECT_EQ(store.GetComment("X0"), c.x0) << c.what;
        EXPECT_EQ(store.GetComment("X1"), "b") << c.what;
        EXPECT_EQ(store.GetComment("X2"), c.x2) << c.what;
        EXPECT_EQ(report.notConverted.count, c.notConverted) << c.what;
        EXPECT_EQ(report.notTaken.count, 0) << c.what;
        if (c.notConverted == 0) continue;
        EXPECT_EQ(report.notConverted.firstNumber, 2) << c.what;
        EXPECT_EQ(report.notConverted.firstText.substr(0, 3), "X2,") << c.what;
    }
    SetSystemCodePage(saved);
}

// Many common characters of the code pages are two bytes that are also a
// well-formed two-byte UTF-8 character (小 is "С", 禮 is "§"): files of
// such text stay in the code page.
TEST(CommentCsv, CodePageFilesThatAreAlsoTwoByteUtf8StayInTheCodePage) {
    struct Case {
        CodePage codePage;
        const char* field; // as UTF-8; the file holds it in the code page
        const char* text;
    };
    const Case cases[] = {
        {CodePage::Gbk936, "'小", "小"},
        {CodePage::Gbk936, "'压", "压"},
        {CodePage::Gbk936, "'小压", "小压"},
        {CodePage::Gbk936, "小", "小"},
        {CodePage::Gbk936, "小压 SP2 小", "小压 SP2 小"},
        {CodePage::Big5_950, "'禮", "禮"},
        {CodePage::Big5_950, "'簡", "簡"},
        {CodePage::Big5_950, "'禮簡 職", "禮簡 職"},
    };
    const CodePage saved = SystemCodePage();
    for (const Case& c : cases) {
        SetSystemCodePage(c.codePage);
        CDeviceCommentStore store;
        const CommentImportReport report =
            ImportCommentCsvBytes(FromUtf8("X0," + std::string(c.field) + "\r\nX1,b\r\n", c.codePage), store,
                                  ModelOfFamily(ModelMode::MV300));
        EXPECT_EQ(store.GetComment("X0"), c.text) << c.field;
        EXPECT_EQ(store.GetComment("X1"), "b") << c.field;
        EXPECT_EQ(report.notConverted.count, 0) << c.field;
        EXPECT_EQ(report.notTaken.count, 0) << c.field;
    }
    SetSystemCodePage(saved);
}

// What the export writes imports back as the same comments, read in the
// code page without a word. The texts are drawn from ASCII and every
// double-byte character of the code page. Every other round draws only
// those that can be part of well-formed UTF-8: those that are two-byte
// UTF-8, and those whose bytes begin or continue a three-byte character.
// An export made before the mark line reads back too: only a line of
// uncommon characters that is also well-formed Chinese UTF-8 (in code page
// 936 the bytes E9 B1 B4 61, a hanzi and an extension character whose
// second byte is a letter) may read as UTF-8, and then the import says so;
// texts of characters beginning below E0 never do.
TEST(CommentCsv, GeneratedCodePageCommentsImportBackAsExported) {
    const CodePage saved = SystemCodePage();
    for (const CodePage codePage : {CodePage::Gbk936, CodePage::Big5_950}) {
        SetSystemCodePage(codePage);
        const std::vector<std::string> characters = test::CodePageCharacters(codePage);
        std::vector<std::string> lookalikes;
        for (const std::string& character : characters) {
            const auto lead = static_cast<unsigned char>(character[0]);
            const auto trail = static_cast<unsigned char>(character[1]);
            const bool continuation = trail >= 0x80 && trail < 0xC0;
            if ((lead >= 0xC2 && lead < 0xF0 && continuation) || lead < 0xC0) lookalikes.push_back(character);
        }
        ASSERT_GT(characters.size(), 13000u);
        ASSERT_GT(lookalikes.size(), 2000u);
        std::mt19937 random(936);
        for (int round = 0; round < 600; ++round) {
            const std::vector<std::string>& pool = round % 2 == 0 ? characters : lookalikes;
            CDeviceCommentStore store;
            const int comments = std::uniform_int_distribution<int>(1, 6)(random);
            for (int n = 0; n < comments; ++n) {
                std::string text;
                while (true) {
                    std::string next;
                    if (std::uniform_int_distribution<int>(0, 4)(random) == 0)
                        next = char(std::uniform_int_distribution<int>(0x20, 0x7E)(random));
                    else
                        next = pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random)];
                    if (text.size() + next.size() > kMaxImportedCommentBytes) break;
                    text += next;
                    if (std::uniform_int_distribution<int>(0, 9)(random) == 0) break;
                }
                store.SetCommentByKey(CommentClass::D, n, DecodeText(text, codePage));
            }
            const std::string marked = FormatCommentCsv(store);
            CDeviceCommentStore markedBack;
            const CommentImportReport markedReport =
                ImportCommentCsvBytes(marked, markedBack, ModelOfFamily(ModelMode::MV300));
            ASSERT_EQ(FormatCommentCsv(markedBack), marked) << int(codePage) << " round " << round;
            ASSERT_FALSE(markedReport.readAsUtf8) << marked;
            ASSERT_EQ(markedReport.eitherWay.count + markedReport.notConverted.count +
                          markedReport.notTaken.count,
                      0)
                << marked;

            const std::string exported = UnmarkedCommentExport(store);
            CDeviceCommentStore back;
            const CommentImportReport report =
                ImportCommentCsvBytes(exported, back, ModelOfFamily(ModelMode::MV300));
            if (report.readAsUtf8) {
                ASSERT_EQ(report.eitherWay.count, 1) << exported;
                bool leadFromE0 = false;
                for (size_t i = 0; i < exported.size(); ++i) {
                    const auto c = static_cast<unsigned char>(exported[i]);
                    if (c < 0x80) continue;
                    leadFromE0 = leadFromE0 || c >= 0xE0;
                    ++i;
                }
                ASSERT_TRUE(leadFromE0) << exported;
                continue;
            }
            // Read in the code page its texts decide, the file comes back
            // byte for byte written in that code page.
            ASSERT_EQ(UnmarkedCommentExport(back, report.codePage), exported)
                << int(codePage) << " round " << round;
            ASSERT_EQ(report.notConverted.count + report.notTaken.count, 0) << exported;
        }
    }
    // Such a line in code page 936, without the mark: read as UTF-8, and said.
    SetSystemCodePage(CodePage::Gbk936);
    CDeviceCommentStore store;
    store.SetComment("D0", DecodeText("\xE9\xB1\xB4"
                                      "a",
                                      CodePage::Gbk936));
    const std::string exported = UnmarkedCommentExport(store);
    CDeviceCommentStore back;
    const CommentImportReport report = ImportCommentCsvBytes(exported, back, ModelOfFamily(ModelMode::MV300));
    EXPECT_TRUE(report.readAsUtf8);
    EXPECT_EQ(report.eitherWay.firstNumber, 1);
    SetSystemCodePage(saved);
}

// Every character of the code pages, alone and beside digits, letters,
// itself, an apostrophe and a comma, is exported and imported back byte for
// byte, also from an export made before the mark line (read in the code page
// its texts decide, written there again): small exports whose
// bytes are also UTF-8 signs or letters among them (梅1, 卤2, 渭2 and 鲁A
// are "÷1", "±2", "μ2" and "³A").
TEST(CommentCsv, EveryCharacterOfTheCodePagesImportsBackAsExported) {
    const CodePage saved = SystemCodePage();
    for (const CodePage codePage : {CodePage::Gbk936, CodePage::Big5_950}) {
        SetSystemCodePage(codePage);
        const std::vector<std::string> characters = test::CodePageCharacters(codePage);
        ASSERT_GT(characters.size(), 13000u);
        for (const std::string& c : characters) {
            const std::string texts[] = {c, c + "1", "2" + c, "A" + c + "b", c + c, "'" + c, "a," + c};
            CDeviceCommentStore store;
            int32_t number = 0;
            for (const std::string& text : texts)
                store.SetCommentByKey(CommentClass::D, number++, DecodeText(text, codePage));
            const std::string exported = UnmarkedCommentExport(store);
            CDeviceCommentStore back;
            const CommentImportReport report =
                ImportCommentCsvBytes(exported, back, ModelOfFamily(ModelMode::MV300));
            ASSERT_EQ(UnmarkedCommentExport(back, report.codePage), exported) << int(codePage);
            ASSERT_FALSE(report.readAsUtf8) << exported;
            ASSERT_EQ(report.notConverted.count + report.notTaken.count, 0) << exported;
        }
    }
    // The exports of the issue at hand, each alone in its file.
    SetSystemCodePage(CodePage::Gbk936);
    for (const char* text : {"梅1", "卤2", "渭2", "鲁A"}) {
        CDeviceCommentStore store;
        store.SetComment("D0", text);
        const std::string exported = UnmarkedCommentExport(store);
        CDeviceCommentStore back;
        ImportCommentCsvBytes(exported, back, ModelOfFamily(ModelMode::MV300));
        EXPECT_EQ(back.GetComment("D0"), text);
    }
    SetSystemCodePage(saved);
}

// Every character of the code pages (every double-byte character of the
// code page's form, those the conversion does not know too, and the euro
// sign 0x80 of code page 936) comes back byte for byte from an export that
// also holds lines whose bytes are well-formed Chinese UTF-8 as well as
// uncommon characters of the code page (楸 and the extension character 碼
// in 936, 敼€丑 in 950): each character alone between two such lines, and
// all of them in one export. Without a mark such a file reads as UTF-8,
// and its other lines are lost or changed.
TEST(CommentCsv, EveryCharacterComesBackFromAnExportThatAlsoReadsAsUtf8) {
    struct Case {
        CodePage codePage;
        std::string lookalike;
        int lowestHighTrail;
        std::vector<std::string> singleBytes;
    };
    const Case cases[] = {
        {CodePage::Gbk936,
         "\xE9\xB1\xB4"
         "a",
         0x80,
         {"\x80"}},
        {CodePage::Big5_950, "\xE9\xB1\xA3\xE1\xA4\xA1", 0xA1, {}},
    };
    const CodePage saved = SystemCodePage();
    for (const Case& c : cases) {
        SCOPED_TRACE(CodePageName(c.codePage));
        SetSystemCodePage(c.codePage);
        std::vector<std::string> characters = c.singleBytes;
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0x40; trail <= 0xFE; ++trail)
                if (trail <= 0x7E || trail >= c.lowestHighTrail)
                    characters.push_back({char(lead), char(trail)});
        const auto importBack = [](const CDeviceCommentStore& store) {
            const std::string exported = FormatCommentCsv(store);
            CDeviceCommentStore back;
            const CommentImportReport report =
                ImportCommentCsvBytes(exported, back, ModelOfFamily(ModelMode::MV300));
            EXPECT_EQ(FormatCommentCsv(back), exported);
            EXPECT_FALSE(report.readAsUtf8);
            EXPECT_EQ(report.eitherWay.count + report.notConverted.count + report.notTaken.count +
                          report.cut.count,
                      0);
            return !::testing::Test::HasFailure();
        };
        for (const std::string& character : characters) {
            CDeviceCommentStore store;
            store.SetComment("D0", DecodeText(c.lookalike, c.codePage));
            store.SetComment("D1", DecodeText(character, c.codePage));
            store.SetComment("D2", DecodeText(c.lookalike, c.codePage));
            ASSERT_TRUE(importBack(store)) << DecodeText(character, c.codePage);
        }
        CDeviceCommentStore all;
        all.SetComment("D0", DecodeText(c.lookalike, c.codePage));
        all.SetComment("D1", DecodeText(c.lookalike, c.codePage));
        int32_t number = 2;
        std::string text;
        for (const std::string& character : characters) {
            if (text.size() + character.size() > kMaxImportedCommentBytes)
                all.SetCommentByKey(CommentClass::D, number++,
                                    DecodeText(std::exchange(text, {}), c.codePage));
            text += character;
        }
        all.SetCommentByKey(CommentClass::D, number, DecodeText(text, c.codePage));
        EXPECT_TRUE(importBack(all));
    }
    SetSystemCodePage(saved);
}

// The export's first line names its encoding, in the bytes of that
// encoding: the file reads as written in the code page it names, also in
// the other code page's interface, and as UTF-8 once an editor or a
// spreadsheet saved it again in UTF-8 (behind a byte-order mark or
// without, with the row filled up with commas). The line counts as the
// file's first and is no comment line. An export of ASCII comments has no
// such line.
TEST(CommentCsv, TheExportsFirstLineNamesItsEncoding) {
    const auto exportOf = [](CodePage codePage) {
        CDeviceCommentStore store;
        store.SetComment("X0", "中文 上限 小 30°C");
        store.SetComment("X1", "ab");
        const CodePage saved = SystemCodePage();
        SetSystemCodePage(codePage);
        std::string exported = FormatCommentCsv(store);
        SetSystemCodePage(saved);
        return exported + "Z99,x\r\n";
    };
    const std::string gbk = exportOf(CodePage::Gbk936);
    const std::string big5 = exportOf(CodePage::Big5_950);
    EXPECT_EQ(gbk.substr(0, gbk.find('\r')), FromUtf8("#中文 GBK", CodePage::Gbk936));
    EXPECT_EQ(big5.substr(0, big5.find('\r')), FromUtf8("#中文 Big5", CodePage::Big5_950));
    const std::string mark(kUtf8ByteOrderMark);
    std::string filledUp = ToUtf8(gbk, CodePage::Gbk936);
    filledUp.insert(filledUp.find('\r'), ",,");
    struct Case {
        const char* what;
        CodePage codePage; // of the interface
        std::string bytes;
    };
    const Case cases[] = {
        {"936", CodePage::Gbk936, gbk},
        {"950", CodePage::Big5_950, big5},
        {"950 in the 936 interface", CodePage::Gbk936, big5},
        {"936 in the 950 interface", CodePage::Big5_950, gbk},
        {"936 saved again in UTF-8", CodePage::Gbk936, ToUtf8(gbk, CodePage::Gbk936)},
        {"950 saved again in UTF-8", CodePage::Big5_950, ToUtf8(big5, CodePage::Big5_950)},
        {"936 saved again in UTF-8, read in 950", CodePage::Big5_950, ToUtf8(gbk, CodePage::Gbk936)},
        {"behind a byte-order mark", CodePage::Gbk936, mark + ToUtf8(big5, CodePage::Big5_950)},
        {"filled up with commas", CodePage::Gbk936, filledUp},
    };
    const CodePage saved = SystemCodePage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSystemCodePage(c.codePage);
        CDeviceCommentStore store;
        const CommentImportReport report =
            ImportCommentCsvBytes(c.bytes, store, ModelOfFamily(ModelMode::MV300));
        EXPECT_EQ(store.GetComment("X0"), "中文 上限 小 30°C");
        EXPECT_EQ(store.GetComment("X1"), "ab");
        EXPECT_EQ(report.taken, 2);
        EXPECT_FALSE(report.readAsUtf8);
        EXPECT_EQ(report.eitherWay.count + report.notConverted.count, 0);
        EXPECT_EQ(report.notTaken.count, 1);
        EXPECT_EQ(report.notTaken.firstNumber, 4);
    }
    SetSystemCodePage(saved);
    CDeviceCommentStore ascii;
    ascii.SetComment("X0", "pump");
    EXPECT_EQ(FormatCommentCsv(ascii), "X0,'pump\r\n");
}

// Comment files as spreadsheets and editors save them, in UTF-8 without a
// mark, in simplified and traditional Chinese and in English: accented
// letters read as UTF-8, and the import says that the file reads both
// ways; a line in the code page among UTF-8 lines with units is counted and
// named, the rest read as UTF-8; a character neither code page holds is
// kept (the save asks about it).
TEST(CommentCsv, Utf8CommentFilesInEachLanguageImportAsWritten) {
    struct Case {
        const char* what;
        CodePage codePage;
        std::string bytes;
        std::vector<std::pair<const char*, const char*>> comments; // device, comment as UTF-8
        int32_t damagedLine;                                       // the line counted as not converted, or 0
        int32_t eitherWayLine;                                     // the line named as read both ways, or 0
    };
    const std::string simplifiedIn936 = FromUtf8("温度 30°C", CodePage::Gbk936);
    const std::string traditionalIn950 = FromUtf8("溫度 30°C", CodePage::Big5_950);
    const std::string english = "X20,Motor Müller\r\nX21,Café pump\r\n";
    const Case cases[] = {
        {"English in 936", CodePage::Gbk936, english, {{"X20", "Motor Müller"}, {"X21", "Café pump"}}, 0, 1},
        {"English in 950",
         CodePage::Big5_950,
         english,
         {{"X20", "Motor Müller"}, {"X21", "Café pump"}},
         0,
         1},
        {"simplified with a line in 936",
         CodePage::Gbk936,
         "X0,温度 30°C\r\nX1," + simplifiedIn936 + "\r\nX2,压力 5MPa ±1%\r\n",
         {{"X0", "温度 30°C"}, {"X1", "kept"}, {"X2", "压力 5MPa ±1%"}},
         2,
         0},
        {"the same in the export's form",
         CodePage::Gbk936,
         "X0,'温度 30°C\r\nX1,'" + simplifiedIn936 + "\r\nX2,'压力 5MPa ±1%\r\n",
         {{"X0", "温度 30°C"}, {"X1", "kept"}, {"X2", "压力 5MPa ±1%"}},
         2,
         1},
        {"traditional with a line in 950",
         CodePage::Big5_950,
         "X0,溫度 30°C\r\nX1," + traditionalIn950 + "\r\nX2,壓力 5MPa ±1%\r\n",
         {{"X0", "溫度 30°C"}, {"X1", "kept"}, {"X2", "壓力 5MPa ±1%"}},
         2,
         0},
        {"traditional with a line in 950, read in 936",
         CodePage::Gbk936,
         "X0,溫度 30°C\r\nX1," + traditionalIn950 + "\r\nX2,壓力 5MPa ±1%\r\n",
         {{"X0", "溫度 30°C"}, {"X1", "kept"}, {"X2", "壓力 5MPa ±1%"}},
         2,
         0},
        {"a sign neither code page holds, 936",
         CodePage::Gbk936,
         "X0,面积 5m²\r\nX1,温度 30°C\r\n",
         {{"X0", "面积 5m²"}, {"X1", "温度 30°C"}},
         0,
         0},
        {"a sign neither code page holds, 950",
         CodePage::Big5_950,
         "X0,面積 5m²\r\nX1,溫度 30°C\r\n",
         {{"X0", "面積 5m²"}, {"X1", "溫度 30°C"}},
         0,
         0},
    };
    const CodePage saved = SystemCodePage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSystemCodePage(c.codePage);
        CDeviceCommentStore store;
        store.SetComment("X1", "kept");
        const CommentImportReport report =
            ImportCommentCsvBytes(c.bytes, store, ModelOfFamily(ModelMode::MV300));
        for (const auto& [device, comment] : c.comments)
            EXPECT_EQ(store.GetComment(device), comment) << device;
        EXPECT_TRUE(report.readAsUtf8);
        EXPECT_EQ(report.notConverted.count, c.damagedLine ? 1 : 0);
        EXPECT_EQ(report.notConverted.firstNumber, c.damagedLine);
        EXPECT_EQ(report.eitherWay.firstNumber, c.eitherWayLine);
        EXPECT_EQ(report.notTaken.count, 0);
    }
    SetSystemCodePage(saved);
}

// A UTF-8 file with a damaged line is still UTF-8: its good lines are
// converted, the damaged one is counted as not converted, with a mark or
// without.
TEST(CommentCsv, Utf8FilesWithADamagedLineKeepTheirGoodLines) {
    struct Case {
        const char* what;
        CodePage codePage;
        std::vector<std::string> good; // X0, X1, X3 as UTF-8
        std::string damaged;           // X2
    };
    const std::string cut = std::string("温度").substr(0, 5);
    const Case cases[] = {
        {"a character cut short", CodePage::Gbk936, {"温度设定", "压力上限 P1", "电机运行"}, cut},
        {"a line in code page 936",
         CodePage::Gbk936,
         {"温度设定", "压力上限", "电机运行"},
         FromUtf8("小压阀门", CodePage::Gbk936)},
        {"a line in code page 950",
         CodePage::Big5_950,
         {"溫度設定", "壓力上限", "馬達運轉"},
         FromUtf8("溫度設定", CodePage::Big5_950)},
    };
    const CodePage saved = SystemCodePage();
    for (const Case& c : cases) {
        SetSystemCodePage(c.codePage);
        const std::string body = "X0," + c.good[0] + "\r\nX1," + c.good[1] + "\r\nX2," + c.damaged +
                                 "\r\nX3," + c.good[2] + "\r\n";
        for (const std::string& bytes : {body, std::string(kUtf8ByteOrderMark) + body}) {
            CDeviceCommentStore store;
            store.SetComment("X2", "kept");
            const CommentImportReport report =
                ImportCommentCsvBytes(bytes, store, ModelOfFamily(ModelMode::MV300));
            EXPECT_EQ(store.GetComment("X0"), c.good[0]) << c.what;
            EXPECT_EQ(store.GetComment("X1"), c.good[1]) << c.what;
            EXPECT_EQ(store.GetComment("X3"), c.good[2]) << c.what;
            EXPECT_EQ(store.GetComment("X2"), "kept") << c.what;
            EXPECT_EQ(report.notConverted.count, 1) << c.what;
            EXPECT_EQ(report.notConverted.firstNumber, 3) << c.what;
            EXPECT_EQ(report.notTaken.count, 0) << c.what;
        }
    }
    SetSystemCodePage(saved);
}

// A small UTF-8 file with a line that no reading takes is read as UTF-8:
// the good line is stored as written, the damaged one counted.
TEST(CommentCsv, ALineThatNoReadingTakesSpeaksForNeither) {
    const CodePage saved = SystemCodePage();
    SetSystemCodePage(CodePage::Gbk936);
    CDeviceCommentStore store;
    store.SetComment("X1", "kept");
    const CommentImportReport report =
        ImportCommentCsvBytes("X0,温度\r\nX1,bad \xFF\r\n", store, ModelOfFamily(ModelMode::MV300));
    EXPECT_EQ(store.GetComment("X0"), "温度");
    EXPECT_EQ(store.GetComment("X1"), "kept");
    EXPECT_TRUE(report.readAsUtf8);
    EXPECT_EQ(report.notConverted.count, 1);
    EXPECT_EQ(report.notConverted.firstNumber, 2);
    SetSystemCodePage(saved);
}

// Without a mark, a file in the export's form that is code page text reads
// in the code page; else a file that is not well-formed UTF-8 is UTF-8 when
// its lines that speak for UTF-8 outnumber its damaged lines; one that is,
// when its Chinese characters, unit signs and accented letters outnumber its
// other two-byte characters. A file that reads as well the other way says so.
TEST(CommentCsvEncoding, TheCharactersOfTheUtf8ReadingChooseTheReading) {
    struct Case {
        const char* what;
        std::string bytes;
        Utf8Tally tally;
        bool utf8;
        bool eitherWay;
    };
    const std::string gbkOf = FromUtf8("小压阀门", CodePage::Gbk936);  // D0A1 D1B9 B7A7 C3C5
    const std::string lookalikes = FromUtf8("小压", CodePage::Gbk936); // "Сѹ" in UTF-8
    // A UTF-8 file of units with a line in the code page, as a spreadsheet
    // writes it and in the export's form.
    const std::string damagedUnits =
        "X0,温度 30°C\r\nX1," + FromUtf8("温度 30°C", CodePage::Gbk936) + "\r\nX2,压力 5MPa ±1%\r\n";
    const std::string exportedDamagedUnits =
        "X0,'温度 30°C\r\nX1,'" + FromUtf8("温度 30°C", CodePage::Gbk936) + "\r\nX2,'压力 5MPa ±1%\r\n";
    const Case cases[] = {
        {"ASCII", "X0,'abc\r\n", {}, false, false},
        {"Chinese", "X0,温度设定 SP2\r\n", {4, 0, 0, 0}, true, false},
        {"code page 936", "X0,'" + gbkOf, {0, 0, 2, 4}, false, false},
        // Read in the code page, but the UTF-8 reading ("Сѹ") is said.
        {"936 text that is two-byte UTF-8", "X0,'" + lookalikes, {0, 0, 2, 0}, false, true},
        // A spreadsheet's UTF-8 export with unit signs, with Chinese or not.
        {"unit signs beside Chinese", "X0,温度 0~100°C ±0.5°C", {2, 3, 0, 0}, true, false},
        {"ohms beside Chinese", "X1,电阻 10Ω±5%", {2, 2, 0, 0}, true, false},
        {"squares, cubes and micro", "X0,m² m³ µs", {0, 3, 0, 0}, true, true},
        // 30掳C reads as well: it is UTF-8, and the import says so.
        {"a degree sign alone", "X0,Temp 30°C", {0, 1, 0, 0}, true, true},
        {"more signs than lookalikes", "X0,30°C ±1 " + lookalikes.substr(0, 2), {0, 2, 1, 0}, true, true},
        {"as many lookalikes as signs", "X0,30°C " + lookalikes.substr(0, 2), {0, 1, 1, 0}, false, true},
        // Signs alone may be code page text of any characters (掳 and 脳,
        // of the extension): in the export's form they read in the code
        // page, and the import says so.
        {"signs and rare characters", "X0,'30°×", {0, 1, 0, 0}, false, true},
        {"an export of 梅1",
         "D0,'\xC3\xB7"
         "1\r\n",
         {0, 1, 0, 0},
         false,
         true},
        {"signs and rare characters without the export's form", "X0,30°×", {0, 1, 0, 0}, true, true},
        // Accented letters in Latin words speak for UTF-8; alone they speak
        // for neither.
        {"accented letters", "X20,Motor Müller\r\nX21,Café pump\r\n", {0, 0, 0, 0, 2}, true, true},
        {"accented letters away from Latin ones", "X0,ü é", {}, false, true},
        // Signs away from letters and digits, and Greek letters, are what
        // common hanzi read as: 簡 of code page 950 is "²", 位 of 936 "λ".
        {"signs away from letters and digits", "X0,'² (°)", {}, false, true},
        {"Greek letters", "X0,α=5 λ " + FromUtf8("伪位", CodePage::Gbk936), {}, false, true},
        {"quotation marks and full-width forms", "X0,“ON”（１）", {5, 0, 0, 0}, true, false},
        {"four-byte and Korean characters count for neither", "X0,😀한글", {}, false, true},
        {"a character cut short", "X0,温\xE5\xBA", {1, 0, 0, 1}, false, false},
        {"stray continuation bytes", "X0,温度\x80\xBF", {2, 0, 0, 2}, false, false},
        // In a file that is not well-formed UTF-8 the lines count, one each
        // however long.
        {"a damaged line among Chinese ones",
         "X0,温度设定 30°C\r\nX1," + gbkOf + "\r\nX2,电机运行\r\n",
         {8, 1, 2, 4},
         true,
         false},
        {"a damaged line among lines with units", damagedUnits, {4, 2, 1, 4}, true, false},
        // A UTF-8 file in the export's form (an export saved again as UTF-8)
        // whose lines of Chinese read as uncommon characters in the code
        // page is UTF-8; the import says so, as such a line may yet be code
        // page text.
        {"in the export's form", exportedDamagedUnits, {4, 2, 1, 4}, true, true},
        {"UTF-8 of Chinese in the export's form", "X0,'温度设定\r\n", {4, 0, 0, 0}, true, true},
        // Hanzi of code page 936 that are also well-formed Chinese UTF-8
        // ("丰屲") read in the code page in the export's form, else as UTF-8;
        // either way the import says so.
        {"936 text that is also Chinese UTF-8", "X0,'\xE4\xB8\xB0\xE5\xB1\xB2", {2, 0, 0, 0}, false, true},
        {"without the export's form", "X0,\xE4\xB8\xB0\xE5\xB1\xB2", {2, 0, 0, 0}, true, true},
        {"with a line in the code page",
         "X0,'\xE4\xB8\xB0\xE5\xB1\xB2\r\nX1,'" + gbkOf,
         {2, 0, 2, 4},
         false,
         true},
        // A byte-order mark inside the text (锘 and 緻 in code page 936) is
        // no reason to read UTF-8.
        {"a byte-order mark inside", "X0,'\xEF\xBB\xBF\x40", {}, false, false},
        {"a byte-order mark beside a lookalike",
         "X0,'\xEF\xBB\xBF\x40" + lookalikes,
         {0, 0, 2, 0},
         false,
         true},
        // UTF-8 of Cyrillic or Greek in the export's form reads as common
        // hanzi (Насос as 袧邪褋芯褋, Ω as 惟): read in the code page, and said.
        {"Cyrillic in the export's form", "X0,'Насос\r\n", {0, 0, 5, 0}, false, true},
        {"Greek in the export's form", "X0,'Ω\r\nX1,'λ=5\r\n", {}, false, true},
        // A line that neither reading takes (0xFF begins no character of
        // either) speaks for neither: the UTF-8 line decides.
        {"a line no reading takes", "X0,温度\r\nX1,bad \xFF\r\n", {2, 0, 0, 1}, true, false},
        {"with a line in the code page too",
         "X0,温度\r\nX1,bad \xFF\r\nX2," + gbkOf + "\r\n",
         {2, 0, 2, 5},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Utf8Tally tally = TallyUtf8(c.bytes);
        EXPECT_EQ(tally.chinese, c.tally.chinese);
        EXPECT_EQ(tally.signs, c.tally.signs);
        EXPECT_EQ(tally.otherTwoByte, c.tally.otherTwoByte);
        EXPECT_EQ(tally.malformed, c.tally.malformed);
        EXPECT_EQ(tally.letters, c.tally.letters);
        const CommentFileReading reading = ChooseCommentFileReading(c.bytes, CodePage::Gbk936);
        EXPECT_EQ(reading.utf8, c.utf8);
        EXPECT_EQ(reading.eitherWay, c.eitherWay);
    }
}

// What makes a code page reading suit a file: only characters of the code
// page's common set, each whole.
TEST(CommentCsvEncoding, CodePageReadingsOfCommonCharacters) {
    struct Case {
        const char* text; // as UTF-8; the bytes hold it in the code page
        CodePage codePage;
        bool common;
    };
    const Case cases[] = {
        {"温度设定 30℃ ±0.5", CodePage::Gbk936, true},
        {"ΩμАБ", CodePage::Gbk936, false},
        {"╁", CodePage::Gbk936, false},
        {"丂", CodePage::Gbk936, false},
        {"溫度設定 30℃ ±0.5", CodePage::Big5_950, true},
        {"乂", CodePage::Big5_950, true},
        {"碁", CodePage::Big5_950, false},
        {"╔", CodePage::Big5_950, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadsAsCommonCodePageText(FromUtf8(c.text, c.codePage), c.codePage), c.common) << c.text;
    EXPECT_FALSE(ReadsAsCommonCodePageText("X0,\xB0", CodePage::Gbk936));
}

// The cut to 50 bytes counts the bytes of the code page, not of UTF-8.
TEST(CommentCsv, Utf8TextsAreCutIn50BytesOfTheCodePage) {
    const CodePage saved = SystemCodePage();
    SetSystemCodePage(CodePage::Gbk936);
    std::string thirty;
    for (int i = 0; i < 30; ++i)
        thirty += "温";
    CDeviceCommentStore store;
    ImportCommentCsvBytes("D0,a" + thirty + "\n", store, ModelOfFamily(ModelMode::MV300));
    EXPECT_EQ(store.GetComment("D0"), "a" + thirty.substr(0, 24 * 3));
    SetSystemCodePage(saved);
}

// A spreadsheet's UTF-8 export of comments with units imports as written,
// with Chinese or without, also a sign the code page lacks. A file that
// also reads in the code page names its first line that the readings tell
// apart.
TEST(CommentCsv, SpreadsheetUtf8FilesWithUnitSignsImportAsWritten) {
    struct Case {
        const char* what;
        CodePage codePage;
        std::string bytes;
        std::vector<std::pair<const char*, const char*>> comments; // device, comment as UTF-8
        int32_t notConverted;
        int32_t eitherWayLine; // 0: the file reads one way only
    };
    const Case cases[] = {
        {"signs beside Chinese",
         CodePage::Gbk936,
         "X0,温度 0~100°C ±0.5°C\r\nX1,电阻 10Ω±5%\r\n",
         {{"X0", "温度 0~100°C ±0.5°C"}, {"X1", "电阻 10Ω±5%"}},
         0,
         0},
        {"signs alone",
         CodePage::Gbk936,
         "X0,Temp 30°C\r\nX1,b\r\n",
         {{"X0", "Temp 30°C"}, {"X1", "b"}},
         0,
         1},
        {"a title line, then signs",
         CodePage::Gbk936,
         "Device,Comment\r\nX1,b\r\nX0,Temp 30°C ±1\r\n",
         {{"X0", "Temp 30°C ±1"}, {"X1", "b"}},
         0,
         3},
        {"a sign the code page lacks",
         CodePage::Gbk936,
         "X0,温度 30°C\r\nX2,体积 2m³\r\nX1,压力 5MPa\r\n",
         {{"X0", "温度 30°C"}, {"X1", "压力 5MPa"}, {"X2", "体积 2m³"}},
         0,
         0},
        {"signs beside Chinese in code page 950",
         CodePage::Big5_950,
         "X0,溫度 0~100°C ±0.5°C\r\nX1,電阻 10Ω±5%\r\n",
         {{"X0", "溫度 0~100°C ±0.5°C"}, {"X1", "電阻 10Ω±5%"}},
         0,
         0},
        {"signs alone in code page 950",
         CodePage::Big5_950,
         "X0,Temp 30°C\r\nX1,b\r\n",
         {{"X0", "Temp 30°C"}, {"X1", "b"}},
         0,
         1},
    };
    const CodePage saved = SystemCodePage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSystemCodePage(c.codePage);
        CDeviceCommentStore store;
        store.SetComment("X2", "kept");
        const CommentImportReport report =
            ImportCommentCsvBytes(c.bytes, store, ModelOfFamily(ModelMode::MV300));
        for (const auto& [device, comment] : c.comments)
            EXPECT_EQ(store.GetComment(device), comment) << device;
        EXPECT_EQ(report.notConverted.count, c.notConverted);
        EXPECT_TRUE(report.readAsUtf8);
        EXPECT_EQ(report.eitherWay.count, c.eitherWayLine ? 1 : 0);
        EXPECT_EQ(report.eitherWay.firstNumber, c.eitherWayLine);
    }
    SetSystemCodePage(saved);
}

// Code page text holding the bytes of a byte-order mark (锘 followed by a
// character whose second byte is ASCII) stays in the code page, in an
// export made before the mark line.
TEST(CommentCsv, AByteOrderMarkInsideAFileIsNoReasonToReadUtf8) {
    const CodePage saved = SystemCodePage();
    SetSystemCodePage(CodePage::Gbk936);
    CDeviceCommentStore store;
    store.SetComment("D0", "\xEF\xBB\xBF\x40");
    store.SetComment("D1", "\xEF\xBB\xBF\x40" + FromUtf8("小", CodePage::Gbk936));
    const std::string exported = UnmarkedCommentExport(store);
    CDeviceCommentStore back;
    const CommentImportReport report = ImportCommentCsvBytes(exported, back, ModelOfFamily(ModelMode::MV300));
    EXPECT_EQ(UnmarkedCommentExport(back), exported);
    EXPECT_FALSE(report.readAsUtf8);
    EXPECT_EQ(report.notConverted.count + report.notTaken.count, 0);
    // The lookalike reads as UTF-8 too ("С"), which is said.
    EXPECT_EQ(report.eitherWay.count, 1);
    SetSystemCodePage(saved);
}

// An imported comment holds no control character: each becomes a blank, in
// a code page file or a UTF-8 one, quoted or not. 0x0E, which marks a file
// name in a shown text, among them.
TEST(CommentCsv, ControlCharactersOfAnImportedCommentBecomeBlanks) {
    using namespace std::string_literals;
    const CodePage saved = SystemCodePage();
    SetSystemCodePage(CodePage::Gbk936);
    const std::string lines = "X0,a\tb\r\nX1,\"c\x0E\"\"d\x0F\"\r\nX2,'\x1B[1m\x7F\r\nX3,e\rf\r\n";
    const std::string chinese = "X4,温\x0E度\x01设定\r\n";
    for (const std::string& bytes :
         {lines + FromUtf8(chinese, CodePage::Gbk936), "\xEF\xBB\xBF"s + lines + chinese, lines + chinese}) {
        CDeviceCommentStore store;
        const CommentImportReport report =
            ImportCommentCsvBytes(bytes, store, ModelOfFamily(ModelMode::MV300));
        EXPECT_EQ(store.GetComment("X0"), "a b");
        EXPECT_EQ(store.GetComment("X1"), "c \"d ");
        EXPECT_EQ(store.GetComment("X2"), " [1m ");
        EXPECT_EQ(store.GetComment("X3"), "e f");
        EXPECT_EQ(store.GetComment("X4"), "温 度 设定");
        EXPECT_EQ(report.notConverted.count + report.notTaken.count, 0);
    }
    SetSystemCodePage(saved);
}

TEST(CommentCsv, ImportCountsTheLinesItDidNotTakeAndNamesTheFirst) {
    struct Case {
        const char* what;
        std::string bytes;
        int32_t count;
        int32_t firstNumber;
        std::string firstText;
    };
    const std::string longLine = "D9," + std::string(kMaxImportLineBytes, 'x');
    const Case cases[] = {
        {"all taken, blank lines aside", "X0,a\r\n\r\n \t \nD5,c\n", 0, 0, ""},
        {"lines that do not fit", "X0,a\r\nX8,b\r\nQ9,x\r\n\r\nnocomma\r\nY1\r\nD5,\r\nD5,c\r\n", 5, 2,
         "X8,b"},
        {"a column title", "Device,Comment\nX0,a\nD5,c\n", 1, 1, "Device,Comment"},
        {"control characters shown as blanks", "X0,a\nX9\tb\nD5,c\n", 1, 2, "X9 b"},
        // From an over-long line on, every line is left out.
        {"an over-long line", "X0,a\nD5,c\n" + longLine + "\n\nM1,m\n", 2, 3,
         longLine.substr(0, kShownSkippedLineBytes)},
    };
    for (const Case& c : cases) {
        CDeviceCommentStore store;
        const CommentImportReport report =
            ImportCommentCsvBytes(c.bytes, store, ModelOfFamily(ModelMode::MV300));
        EXPECT_EQ(store.GetComment("X0"), "a") << c.what;
        EXPECT_EQ(store.GetComment("D5"), "c") << c.what;
        EXPECT_EQ(store.GetComment("M1"), "") << c.what;
        EXPECT_EQ(report.notTaken.count, c.count) << c.what;
        EXPECT_EQ(report.notTaken.firstNumber, c.firstNumber) << c.what;
        EXPECT_EQ(report.notTaken.firstText, c.firstText) << c.what;
        EXPECT_EQ(report.notConverted.count, 0) << c.what;
    }
}

class CommentCsvFile : public ProjectTest {};

TEST_F(CommentCsvFile, ExportReplacesTheOldFileAndImportReadsItBack) {
    TempDir dir;
    const std::string path = dir.File("comments.csv");
    ASSERT_TRUE(WriteFileAtomically(path, "old file"));
    CDeviceCommentStore store;
    store.SetComment("X017", "abc");
    ASSERT_TRUE(ExportCommentCsv(path, store));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, "X17,'abc\r\n");
    EXPECT_FALSE(HoldsTemporaryFile(dir.Path()));

    CDeviceCommentStore back;
    ASSERT_TRUE(ImportCommentCsv(path, back, CurrentModel()));
    EXPECT_EQ(back.GetComment("X17"), "abc");
    EXPECT_EQ(ui.shown, std::vector<std::string>{FormatMessageArgs(65036, {1})});
}

TEST_F(CommentCsvFile, FailedExportsKeepTheOldFile) {
    TempDir dir;
    const std::string path = dir.File("comments.csv");
    ASSERT_TRUE(WriteFileAtomically(path, "old file"));
    CDeviceCommentStore store;
    for (int32_t n = 0; n < 2000; ++n)
        store.SetCommentByKey(CommentClass::D, n, std::string(30, 'c'));

    // The new file cannot be made beside the old one.
    const FileInAFolderThatTakesNoNewFile unreplaceable(dir.File("closed"), "old file");
    const std::string& deep = unreplaceable.Path();
    ASSERT_FALSE(deep.empty());
    EXPECT_FALSE(ExportCommentCsv(deep, store));
    // The folder refuses the new file: for root through its mark (EPERM),
    // for anyone else through its mode (EACCES).
    const auto refused = [&](int error) {
        return FormatMessageArgs(64401, {QuotedPath(deep), FileErrorReason(error, deep)});
    };
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(ui.shown[0] == refused(EPERM) || ui.shown[0] == refused(EACCES)) << ui.shown[0];
    EXPECT_EQ(ui.flags, std::vector<unsigned>{MsgBox::Ok | MsgBox::IconWarning});
    std::string kept;
    ASSERT_TRUE(ReadWholeFile(deep, kept));
    EXPECT_EQ(kept, "old file");

    // A write fails half-way (the file size limit).
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ui.shown.clear();
    const bool exported = ExportCommentCsv(path, store);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(exported);
    EXPECT_EQ(ui.shown,
              std::vector<std::string>{FormatMessageArgs(64401, {QuotedPath(path), FileErrorReason(EFBIG)})});

    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, "old file");
    EXPECT_FALSE(HoldsTemporaryFile(dir.Path()));
}

// A file that cannot be read is named, with the reason and the warning
// icon, and the comments stay as they were.
TEST_F(CommentCsvFile, ImportOfAFileThatCannotBeReadSaysWhy) {
    TempDir dir;
    CDeviceCommentStore store;
    store.SetComment("X0", "kept");
    const std::string path = dir.File("none.csv");
    EXPECT_FALSE(ImportCommentCsv(path, store, CurrentModel()));
    EXPECT_EQ(ui.shown, std::vector<std::string>{CannotOpenFileText(path, FileErrorReason(ENOENT))});
    EXPECT_EQ(ui.flags, std::vector<unsigned>{MsgBox::Ok | MsgBox::IconWarning});
    EXPECT_EQ(store.GetComment("X0"), "kept");
}

// After the import a message names what was left out: the lines that
// could not be converted, then those that did not fit.
TEST_F(CommentCsvFile, ImportSaysWhichLinesItLeftOut) {
    SetResourceStringProvider([](int32_t id) {
        return PlaceholderText(id) + (id == 65036 ? " %d taken" : " %d lines, line %d: %s");
    });
    const CodePage saved = SystemCodePage();
    SetSystemCodePage(CodePage::Gbk936);
    TempDir dir;
    const std::string path = dir.File("comments.csv");
    // UTF-8 behind its byte-order mark, as spreadsheets save CSV.
    ASSERT_TRUE(
        WriteFileAtomically(path, "\xEF\xBB\xBFX0,温度设定 SP2\r\nZ99,x\r\nX1,한글\r\nY1\r\nX2,ok\r\n"));
    CDeviceCommentStore store;
    ASSERT_TRUE(ImportCommentCsv(path, store, CurrentModel()));
    EXPECT_EQ(store.GetComment("X0"), "温度设定 SP2");
    EXPECT_EQ(store.GetComment("X2"), "ok");
    // A comment of characters the code page lacks is taken as it is: the
    // save asks about it.
    EXPECT_EQ(ui.shown, (std::vector<std::string>{"#65021 2 lines, line 2: Z99,x", "#65036 3 taken"}));
    EXPECT_EQ(store.GetComment("X1"), "한글");

    // A file that fits says only how many comments it took; an empty one
    // that it took none.
    for (const auto& [bytes, said] :
         {std::pair<std::string, std::string>{"X0,a\r\nX1,b\r\n", "#65036 2 taken"},
          {"", "#65036 0 taken"}}) {
        ui.shown.clear();
        ASSERT_TRUE(WriteFileAtomically(path, bytes));
        ASSERT_TRUE(ImportCommentCsv(path, store, CurrentModel()));
        EXPECT_EQ(ui.shown, std::vector<std::string>{said});
    }
    SetSystemCodePage(saved);
}

// A file that reads both ways says which way it was read, with its first
// line the readings tell apart; comments longer than a comment holds are
// counted, with the first.
TEST_F(CommentCsvFile, ImportSaysHowItReadTheFileAndWhatItCut) {
    SetResourceStringProvider([](int32_t id) {
        if (id == 65036) return PlaceholderText(id) + " %d taken";
        return PlaceholderText(id) + (id == 65030 || id == 65031 ? " %s, line %d: %s" : " %d, line %d: %s");
    });
    const CodePage saved = SystemCodePage();
    TempDir dir;
    const std::string path = dir.File("comments.csv");
    std::string thirty;
    for (int i = 0; i < 30; ++i)
        thirty += "温";
    struct Case {
        const char* what;
        CodePage codePage;
        std::string bytes;
        std::vector<std::string> shown; // as UTF-8
    };
    const Case cases[] = {
        {"UTF-8 that reads in 936 too",
         CodePage::Gbk936,
         "X0,a\r\nX1,30°C\r\n",
         {"#65030 GBK, line 2: X1,30°C"}},
        {"UTF-8 that reads in 950 too", CodePage::Big5_950, "X1,±5%\r\n", {"#65030 Big5, line 1: X1,±5%"}},
        // Cyrillic UTF-8 in the export's form reads in the code page, with
        // a word.
        {"UTF-8 Cyrillic in the export's form",
         CodePage::Gbk936,
         "X0,'Насос\r\n",
         {"#65031 GBK, line 1: X0,'袧邪褋芯褋"}},
        {"936 that reads as UTF-8 too",
         CodePage::Gbk936,
         FromUtf8("X0,'30掳小\r\n", CodePage::Gbk936),
         {"#65031 GBK, line 1: X0,'30掳小"}},
        {"a file that reads one way", CodePage::Gbk936, "X0,温度 30°C\r\n", {}},
        {"comments cut",
         CodePage::Gbk936,
         "\xEF\xBB\xBFX0,a\r\nX1," + thirty + "\r\nX2," + std::string(51, 'b') + "\r\n",
         {"#65032 2, line 2: X1," + thirty.substr(0, 28 * 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSystemCodePage(c.codePage);
        ui.shown.clear();
        ASSERT_TRUE(WriteFileAtomically(path, c.bytes));
        CDeviceCommentStore store;
        ASSERT_TRUE(ImportCommentCsv(path, store, CurrentModel()));
        std::vector<std::string> shown;
        for (const std::string& text : ui.shown)
            shown.push_back(text);
        // Last, how many comments were taken.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().substr(0, 7), "#65036 ");
        shown.pop_back();
        EXPECT_EQ(shown, c.shown);
        // Thirty Chinese characters are stored as twenty-five.
        if (c.bytes.find(thirty) != std::string::npos) {
            EXPECT_EQ(store.GetComment("X1"), thirty.substr(0, 25 * 3));
        }
    }
    SetSystemCodePage(saved);
}

TEST_F(CommentCsvFile, CommandsActOnTheOpenProjectsComments) {
    TempDir dir;
    EXPECT_FALSE(OnExportComments(nullptr));
    EXPECT_FALSE(OnImportComments(nullptr, CurrentModel()));
    EXPECT_FALSE(OnClearComments(nullptr));
    EXPECT_TRUE(ui.shown.empty());

    auto doc = NewDocument();
    doc->GetDeviceComments().SetComment("D7", "seven");
    // The export writes the file chosen: the chooser gives a new name its
    // extension, and an existing file is chosen under its own name.
    ui.saveFiles = {dir.File("out.csv"), dir.File("out")};
    ASSERT_TRUE(OnExportComments(doc.get()));
    ASSERT_TRUE(OnExportComments(doc.get()));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(dir.File("out.csv"), bytes));
    EXPECT_EQ(bytes, "D7,'seven\r\n");
    ASSERT_TRUE(ReadWholeFile(dir.File("out"), bytes));
    EXPECT_EQ(bytes, "D7,'seven\r\n");
    // Cancelled dialogs change nothing.
    EXPECT_FALSE(OnExportComments(doc.get()));
    EXPECT_FALSE(OnImportComments(doc.get(), CurrentModel()));

    // No and Cancel keep the comments; Yes clears them.
    ui.answers = {MsgBox::IdNo, MsgBox::IdCancel, MsgBox::IdYes};
    EXPECT_FALSE(OnClearComments(doc.get()));
    EXPECT_FALSE(OnClearComments(doc.get()));
    EXPECT_EQ(doc->GetDeviceComments().GetComment("D7"), "seven");
    EXPECT_TRUE(OnClearComments(doc.get()));
    EXPECT_EQ(doc->GetDeviceComments().GetComment("D7"), "");
    EXPECT_EQ(ui.shown, std::vector<std::string>(3, PlaceholderText(62931)));

    ui.openFiles = {dir.File("out.csv")};
    ASSERT_TRUE(OnImportComments(doc.get(), CurrentModel()));
    EXPECT_EQ(doc->GetDeviceComments().GetComment("D7"), "seven");
    // The import reads the file as named, with an extension or without, and
    // says whether the comments changed.
    ASSERT_TRUE(WriteFileAtomically(dir.File("plain"), "D7,'plain\r\n"));
    ASSERT_TRUE(WriteFileAtomically(dir.File("plain.csv"), "D7,'another file\r\n"));
    ui.openFiles = {dir.File("plain"), dir.File("plain")};
    EXPECT_TRUE(OnImportComments(doc.get(), CurrentModel()));
    EXPECT_EQ(doc->GetDeviceComments().GetComment("D7"), "plain");
    EXPECT_FALSE(OnImportComments(doc.get(), CurrentModel()));
    // One that cannot be read changes nothing.
    ui.openFiles = {dir.File("missing")};
    ui.shown.clear();
    EXPECT_FALSE(OnImportComments(doc.get(), CurrentModel()));
    EXPECT_EQ(ui.shown,
              std::vector<std::string>{CannotOpenFileText(dir.File("missing"), FileErrorReason(ENOENT))});
    EXPECT_EQ(doc->GetDeviceComments().GetComment("D7"), "plain");
}

} // namespace
} // namespace qv
