/*
 * Checks the texts the library returns against the instruction, operand and controller model
 * tables and against fixed strings. The language is state shared by all lookups: a test sets it,
 * and the calls after it answer in that language until the next switch. The fixture puts
 * simplified Chinese back after each test, and tests that set no language rely on that.
 */
#include "glossia/Glossia.h"

#include "core/catalogue/InstrCatalogue.h"
#include "core/controller/ControllerModelTable.h"
#include "core/controller/ModelFamilies.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace qv {
namespace {

// Switches the library's language for one test and back to the default.
class GlossiaTexts : public ::testing::Test {
protected:
    // This runs even when an ASSERT ends the test early, so a failure in one language does not
    // spill into the next test.
    void TearDown() override { GlossiaSetLanguage(GlossiaSimplifiedChinese); }
};

constexpr int32_t kLanguages[] = {GlossiaSimplifiedChinese, GlossiaEnglish, GlossiaTraditionalChinese};

TEST_F(GlossiaTexts, EveryInstructionHasADescriptionAndAFormatTextOfItsOperands) {
    for (int32_t language : kLanguages) {
        // If the switch were refused, the loop below would check the previous language again, so
        // the test stops here.
        ASSERT_EQ(GlossiaSetLanguage(language), 1);
        for (const InstrMnemonicRow& row : InstrMnemonicTable) {
            SCOPED_TRACE(row.mnemonic);
            EXPECT_STRNE(FindstrDescription(row.code), "");
            std::vector<std::string> words = Split(FindInstructionTip(row.code), ' ');
            // The next check reads words[0], so an empty list has to stop the test first.
            ASSERT_FALSE(words.empty());
            EXPECT_EQ(words[0], row.mnemonic);
            // OUT names its preset too, the second operand row of the coil.
            size_t expected = 1 + row.operandCount + (std::string(row.mnemonic) == "OUT" ? 1 : 0);
            EXPECT_EQ(words.size(), expected);
            for (const std::string& word : words)
                EXPECT_FALSE(word.empty());
            // The mnemonic counts among the eight, which leaves at most seven operand names.
            EXPECT_LE(words.size(), 8u); // a block has eight pin labels
        }
    }
}

TEST_F(GlossiaTexts, FormatTextsOfWellKnownInstructions) {
    // The expected texts show the layout the test above relies on: the mnemonic, then the operand
    // names, parted by single spaces.
    EXPECT_STREQ(FindInstructionTip(96), "MOV S D");
    EXPECT_STREQ(FindInstructionTip(122), "CMP S1 S2 D");
    EXPECT_STREQ(FindInstructionTip(28), "OUT D K");
    EXPECT_STREQ(FindInstructionTip(0), "NOP");
    // The format text is the same in every language.
    GlossiaSetLanguage(GlossiaTraditionalChinese);
    EXPECT_STREQ(FindInstructionTip(96), "MOV S D");
}

TEST_F(GlossiaTexts, DescriptionsFollowWidthAndPulseForm) {
    EXPECT_STREQ(FindstrDescription(96), "16位数据传送");
    GlossiaSetLanguage(GlossiaEnglish);
    EXPECT_STREQ(FindstrDescription(96), "16-bit move");
    // Width and pulse form are both part of the description: code 99 differs from code 96 at the
    // front and at the end of the text.
    EXPECT_STREQ(FindstrDescription(99), "32-bit move (pulse)");
    EXPECT_STREQ(FindstrDescription(122), "16-bit compare"); // CMP is no pulse form of "CM"
}

TEST_F(GlossiaTexts, GroupNamesZeroToTwenty) {
    EXPECT_STREQ(FindKindStr(0), "基本指令");
    for (int32_t group = 0; group <= 20; ++group)
        EXPECT_STRNE(FindKindStr(group), "") << group;
    // 21 and -1 lie just outside the valid groups on either side.
    EXPECT_STREQ(FindKindStr(21), "");
    EXPECT_STREQ(FindKindStr(-1), "");
}

TEST_F(GlossiaTexts, UnknownNumbersGiveTheEmptyText) {
    // An unknown number must give an empty string and not a null pointer: EXPECT_STREQ treats the
    // two as different.
    for (int32_t n : {-1, 9, 481, 70000, 99999}) {
        EXPECT_STREQ(FindstrDescription(n), "") << n;
        EXPECT_STREQ(FindInstructionTip(n), "") << n;
    }
    EXPECT_STREQ(GlossiaLoadString(0), "");
    EXPECT_STREQ(GlossiaLoadString(61469), "");
    EXPECT_STREQ(FindLadErrorStr(1000), "");
    EXPECT_STREQ(FindBooleanErrStr(-5), "");
    EXPECT_STREQ(FindSFCErrStr(7), "");
    EXPECT_STREQ(FindModelTypeStr(2), "");
    EXPECT_STREQ(FindModelTypeStr(0x1004), "");
}

// Texts are UTF-8 in every language, character for character as written.
TEST_F(GlossiaTexts, QuotedMessagesAreHeldAsWritten) {
    EXPECT_STREQ(GlossiaLoadString(62920), "存在仅VB8可用的指令！");
    EXPECT_STREQ(GlossiaLoadString(61488), "CRC校验出错!");
    EXPECT_STREQ(GlossiaLoadString(61486), "未连接!");
    // The line break and the five spaces after it belong to the text and must not be trimmed.
    EXPECT_STREQ(GlossiaLoadString(61659), "说明:\r\n     ");
}

TEST_F(GlossiaTexts, MessagesNamedByNumberExist) {
    // Only presence is checked here, and only in the default language.
    for (int32_t id : {61659, 61660, 61661, 61662, 62915, 62916, 62917, 62918, 62875, 62876,
                       62877, 62878, 62886, 62887, 62890, 62895, 62896, 62920, 61674, 62856})
        EXPECT_STRNE(GlossiaLoadString(id), "") << id;
}

// A new project's window is titled in the interface's words: the Chinese
// titles name the ladder and the instruction list in Chinese.
TEST_F(GlossiaTexts, TheTitlesOfANewProjectAreInTheInterfacesLanguage) {
    struct Case {
        int32_t language;
        int32_t id;
        const char* utf8;
    };
    const Case cases[] = {
        {GlossiaSimplifiedChinese, 61586, "创建梯形图"},  {GlossiaSimplifiedChinese, 61585, "创建指令表"},
        {GlossiaTraditionalChinese, 61586, "建立梯形圖"}, {GlossiaTraditionalChinese, 61585, "建立指令表"},
        {GlossiaEnglish, 61586, "Create Ladder"},         {GlossiaEnglish, 61585, "Create IL"},
    };
    // Each case sets its own language, so the order of the cases does not matter.
    for (const Case& c : cases) {
        ASSERT_EQ(GlossiaSetLanguage(c.language), 1);
        EXPECT_STREQ(GlossiaLoadString(c.id), c.utf8) << c.language << " " << c.id;
    }
}

TEST_F(GlossiaTexts, ThreeLanguagesAndTheirCodePages) {
    // This holds only because no earlier test leaves another language set.
    EXPECT_EQ(GlossiaGetLanguage(), GlossiaSimplifiedChinese);
    EXPECT_EQ(GlossiaCodePage(), 936);
    ASSERT_EQ(GlossiaSetLanguage(GlossiaEnglish), 1);
    // English shares code page 936 with simplified Chinese, so the code page alone does not tell
    // the language.
    EXPECT_EQ(GlossiaCodePage(), 936);
    EXPECT_STREQ(GlossiaLoadString(61486), "Not connected!");
    // The device monitor's timer and counter contact heading, not the link.
    EXPECT_STREQ(GlossiaLoadString(61678), "Contact");
    EXPECT_STREQ(FindKindStr(0), "Basic instructions");
    ASSERT_EQ(GlossiaSetLanguage(GlossiaTraditionalChinese), 1);
    EXPECT_EQ(GlossiaCodePage(), 950);
    EXPECT_STREQ(GlossiaLoadString(61486), "未連線!");
    // An unknown language changes nothing.
    EXPECT_EQ(GlossiaSetLanguage(3), 0);
    EXPECT_EQ(GlossiaSetLanguage(-1), 0);
    EXPECT_EQ(GlossiaGetLanguage(), GlossiaTraditionalChinese);
}

TEST_F(GlossiaTexts, TextsStayPutAcrossLanguageSwitches) {
    // The pointer itself is kept, since the test is about addresses that callers may hold across a
    // switch.
    const char* chinese = GlossiaLoadString(61486);
    // The copy is taken before any switch. Comparing it at the end shows whether the bytes behind
    // the old pointer were overwritten.
    const std::string copy = chinese;
    GlossiaSetLanguage(GlossiaEnglish);
    const char* english = GlossiaLoadString(61486);
    EXPECT_NE(chinese, english);
    GlossiaSetLanguage(GlossiaSimplifiedChinese);
    // This compares addresses, not characters: switching back must give the very same pointer.
    EXPECT_EQ(GlossiaLoadString(61486), chinese);
    EXPECT_EQ(std::string(chinese), copy);
    EXPECT_STREQ(english, "Not connected!");
}

TEST_F(GlossiaTexts, EveryTextIsWholeUtf8) {
    // Takes one character at a time off the front. A length of 0 means the bytes there form no
    // character, and returning at once also avoids looping forever on a prefix that never shrinks.
    // An empty text counts as whole.
    const auto whole = [](std::string_view text) {
        while (!text.empty()) {
            const Utf8Sequence sequence = ReadUtf8Sequence(text);
            if (sequence.length == 0) return false;
            text.remove_prefix(sequence.length);
        }
        return true;
    };
    for (int32_t language : kLanguages) {
        GlossiaSetLanguage(language);
        // The range may include numbers without a text, such as 61469, which pass as empty.
        for (int32_t id = 61400; id <= 63100; ++id)
            EXPECT_TRUE(whole(GlossiaLoadString(id))) << id;
        for (const InstrMnemonicRow& row : InstrMnemonicTable)
            EXPECT_TRUE(whole(FindstrDescription(row.code))) << row.mnemonic;
    }
}

// Every operand row of the catalogue has its description in each language:
// the catalogue's own text in simplified Chinese, plain ASCII in English, and
// whole characters of code page 950 in traditional Chinese.
TEST_F(GlossiaTexts, EveryOperandRowIsDescribedInAllThreeLanguages) {
    for (int32_t row = 0; row < kInstrOperandCount; ++row) {
        SCOPED_TRACE(row);
        GlossiaSetLanguage(GlossiaSimplifiedChinese);
        EXPECT_STREQ(GlossiaOperandDescription(row), InstrOperandTable[row].description);
        GlossiaSetLanguage(GlossiaEnglish);
        const std::string english = GlossiaOperandDescription(row);
        EXPECT_FALSE(english.empty());
        // The range is 0x20 to 0x7E. A byte of a multibyte character fails it whether char is
        // signed or not: as a negative value it is below 0x20, otherwise it is above 0x7E.
        EXPECT_TRUE(std::all_of(english.begin(), english.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
            << english;
        GlossiaSetLanguage(GlossiaTraditionalChinese);
        const std::string traditional = GlossiaOperandDescription(row);
        EXPECT_FALSE(traditional.empty());
        EXPECT_TRUE(CanEncode(traditional, CodePage::Big5_950)) << traditional;
    }
    GlossiaSetLanguage(GlossiaEnglish);
    EXPECT_STREQ(GlossiaOperandDescription(0), "Bit device to set");
    // Operand 1 of code 96 is the S of "MOV S D", so operands are counted from 1 here, while table
    // rows start at 0.
    EXPECT_STREQ(GlossiaOperandDescription(FindOperandTableRow(96, 1)), "Source data (16-bit)");
    // kInstrOperandCount is the first row past the end of the table.
    for (int32_t row : {-1, kInstrOperandCount, 70000})
        EXPECT_STREQ(GlossiaOperandDescription(row), "") << row;
}

TEST_F(GlossiaTexts, ModelNamesAreUniqueAndNameTheirSeries) {
    std::set<std::string> names;
    for (const ControllerModelRecord& model : ControllerModelTable) {
        std::string name = FindModelTypeStr(model.modelCode);
        SCOPED_TRACE(model.modelCode);
        EXPECT_TRUE(names.insert(name).second) << name;
        // The last series is the fallback for a model that none of the three checks claims.
        const char* series = IsModelVB8(model.modelCode)     ? "VA100-"
                             : IsModelMV200(model.modelCode) ? "MV200-"
                             : IsModelMV300(model.modelCode) ? "MV300-"
                                                             : "KVX03-";
        EXPECT_TRUE(StartsWith(name, series)) << name;
        // The total of inputs and outputs follows the series.
        std::string points = std::to_string(model.inputCount + model.outputCount) + "M";
        // Every series prefix has six characters, so the rest of "MV300-32MR" is "32MR", which
        // must start with "32M". The M closes the number: a total of 3 would not match.
        EXPECT_TRUE(StartsWith(name.substr(6), points)) << name;
    }
    EXPECT_STREQ(FindModelTypeStr(4611), "MV300-32MR");
    GlossiaSetLanguage(GlossiaEnglish);
    EXPECT_STREQ(FindModelTypeStr(4611), "MV300-32MR");
}

// The ladder and SFC codes are listed singly because their numbering has gaps: ladder leaves out
// 1, 26, 28, 30 and 32, SFC leaves out 7, 8 and 10. The IL codes run without a gap and can be
// looped over.
TEST_F(GlossiaTexts, ErrorTextsOfTheChecks) {
    // Ladder: the compile (0, 2-24), the row edits and the editor (25-47).
    for (int32_t code :
         {0,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
          23, 24, 25, 27, 29, 31, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47})
        EXPECT_STRNE(FindLadErrorStr(code), "") << code;
    // IL: the editor (0-9) and the checker (10-32).
    for (int32_t code = 0; code <= 32; ++code)
        EXPECT_STRNE(FindBooleanErrStr(code), "") << code;
    for (int32_t code : {0, 1, 2, 3, 4, 5, 6, 9, 11, 12, 13})
        EXPECT_STRNE(FindSFCErrStr(code), "") << code;
}

} // namespace
} // namespace qv
