/*
 * Checks the texts the service builds for instructions, models, errors and operand tips against
 * the real resource library, which is loaded once before any test. Tips are compared in both
 * forms: plain text with CRLF, and HTML when an operand is highlighted. The language tests change
 * the library's language and the system code page, which are shared by the whole process. Their
 * fixture therefore puts simplified Chinese back after each test, as the other tests expect
 * Chinese texts.
 */
#include "core/services/CResTextService.h"

#include "core/catalogue/InstrCatalogue.h"
#include "glossia/Glossia.h"
#include "platform/CodePage.h"
#include "platform/ResourceModule.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

// The application makes the resource library its resource module before any
// text is asked for; so does this environment, before every test.
class ResourceModuleEnvironment : public ::testing::Environment {
public:
    // A fatal failure here keeps googletest from running the tests at all, so a missing library
    // shows up as one load error and not as many wrong texts.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(LoadResourceModule(kResourceLibraryName, &error)) << error;
    }
};
// Initialising this variable registers the environment before RUN_ALL_TESTS starts. googletest
// takes ownership of the object and deletes it, so nothing here may do so.
[[maybe_unused]] ::testing::Environment* const g_resourceEnvironment =
    ::testing::AddGlobalTestEnvironment(new ResourceModuleEnvironment);

class ResTextService : public ::testing::Test {
protected:
    CResTextService& service = *CResTextService::Instance();
};

TEST_F(ResTextService, OneInstanceForTheProgram) {
    CResTextService* first = CResTextService::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CResTextService::Instance(), first);
}

// Codes without a text, model 2 and instruction 9 here, give an empty string.
TEST_F(ResTextService, WrappersCopyTheLibraryTexts) {
    EXPECT_EQ(service.FindKindStr(0), std::string("基本指令"));
    EXPECT_EQ(service.FindInstructionTip(96), "MOV S D");
    EXPECT_EQ(service.FindstrDescription(96), std::string("16位数据传送"));
    EXPECT_EQ(service.FindModelTypeStr(4611), "MV300-32MR");
    EXPECT_FALSE(service.FindLadErrorStr(31).empty());
    EXPECT_FALSE(service.FindBooleanErrStr(28).empty());
    EXPECT_FALSE(service.FindSFCErrStr(2).empty());
    EXPECT_EQ(service.FindModelTypeStr(2), "");
    EXPECT_EQ(service.FindInstructionTip(9), "");
}

// The arguments are the instruction code, the number of operands to show and the operand to
// highlight; -1 highlights none and selects the plain form.
TEST_F(ResTextService, PlainTipOfSet) {
    const std::string expected = std::string("说明:\r\n     置位\r\n"
                                             "操作数1:要置位的位元件\r\n"
                                             "     数据位:1\r\n"
                                             "     可用元件:S,Y,M\r\n");
    EXPECT_EQ(service.BuildOperandTipText(20, 1, -1), expected);
}

TEST_F(ResTextService, WidthTextsOfResetAndAsc) {
    EXPECT_NE(service.BuildOperandTipText(21, 1, -1).find(std::string("     数据位:1/16\r\n")),
              std::string::npos);
    // ASC: a character string, then the first data device.
    const int32_t ascRow = FindMnemonic("ASC");
    // The row indexes the mnemonic table on the next line, so a failed lookup has to stop the test
    // here.
    ASSERT_GE(ascRow, 0);
    const std::string asc = service.BuildOperandTipText(InstrMnemonicTable[ascRow].code, 2, -1);
    // The line break right after the colon makes this match only an empty width, which is what the
    // character string operand shows.
    EXPECT_NE(asc.find(std::string("     数据位:\r\n")), std::string::npos);
    EXPECT_NE(asc.find(std::string("     数据位:16\r\n")), std::string::npos);
}

// Operands count from 1, so the last argument 2 marks the second. Each of its lines gets its own
// bold tags with the break inside them, and leading spaces become &nbsp;. The heading is bold
// whichever operand is chosen.
TEST_F(ResTextService, HighlightWrapsOnlyTheChosenOperand) {
    const std::string tip = service.BuildOperandTipText(96, 2, 2);
    const std::string expected =
        std::string("<b>说明:</b><br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;16位数据传送<br>"
                    "操作数1:源数据(16位)<br>"
                    "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;数据位:16<br>"
                    "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;可用元件:D,V,Z,K,H,T,C,X,Y,M,S,W<br>"
                    "<b>操作数2:目标元件(16位)<br></b>"
                    "<b>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;数据位:16<br></b>"
                    "<b>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;可用元件:D,V,Z,T,C,Y,M,S,W<br></b>");
    EXPECT_EQ(tip, expected);
}

TEST_F(ResTextService, InstructionWithoutOperandsGivesHeadingAndDescription) {
    EXPECT_EQ(service.BuildOperandTipText(0, 0, -1), std::string("说明:\r\n     空操作\r\n"));
    // A larger count finds no rows either.
    EXPECT_EQ(service.BuildOperandTipText(0, 3, -1), std::string("说明:\r\n     空操作\r\n"));
}

TEST_F(ResTextService, OperandCountLimitsTheRows) {
    // OUT shows its preset only when asked for two operands.
    const std::string coil = service.BuildOperandTipText(28, 1, -1);
    const std::string withPreset = service.BuildOperandTipText(28, 2, -1);
    EXPECT_EQ(coil.find(std::string("操作数2")), std::string::npos);
    EXPECT_NE(withPreset.find(std::string("操作数2:设定值\r\n")), std::string::npos);
    // The shorter tip must be an exact prefix of the longer one: asking for another operand only
    // appends rows.
    EXPECT_EQ(withPreset.compare(0, coil.size(), coil), 0);
}

// Switches the resource module's language and the system code page together,
// as the program does at start-up, and back to simplified Chinese after.
class OperandDescriptionLanguages : public ::testing::Test {
protected:
    // A failed assertion here returns from Select only. The code page then stays as it was and the
    // calling test goes on.
    static void Select(int32_t language) {
        using SetLanguageFn = int32_t (*)(int32_t);
        auto set = reinterpret_cast<SetLanguageFn>(ResourceSymbol("GlossiaSetLanguage"));
        ASSERT_NE(set, nullptr);
        set(language);
        // English shares the GBK branch with simplified Chinese; only traditional Chinese needs
        // Big5.
        SetSystemCodePage(language == GlossiaTraditionalChinese ? CodePage::Big5_950 : CodePage::Gbk936);
    }
    // Runs even when the test body stopped at a failed assertion, so the language cannot leak into
    // later tests.
    void TearDown() override { Select(GlossiaSimplifiedChinese); }
};

TEST_F(OperandDescriptionLanguages, EveryOperandIsDescribedInTheInterfaceLanguage) {
    Select(GlossiaEnglish);
    for (int32_t row = 0; row < kInstrOperandCount; ++row) {
        const std::string text = OperandDescription(row);
        EXPECT_FALSE(text.empty()) << row;
        // The cast matters where char is signed: a byte such as 0xE6 would be negative there and
        // pass as ASCII.
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; }))
            << row << ": " << text;
    }
    EXPECT_EQ(OperandDescription(FindOperandTableRow(96, 1)), "Source data (16-bit)");
    EXPECT_NE(
        CResTextService::Instance()->BuildOperandTipText(20, 1, -1).find("Operand 1:Bit device to set\r\n"),
        std::string::npos);

    Select(GlossiaTraditionalChinese);
    for (int32_t row = 0; row < kInstrOperandCount; ++row) {
        const std::string utf8 = OperandDescription(row);
        EXPECT_FALSE(utf8.empty()) << row;
        // A question mark is the usual substitute for a character that a code page conversion
        // cannot represent, so finding one points to lost text.
        EXPECT_EQ(utf8.find('?'), std::string::npos) << row << ": " << utf8;
    }
    EXPECT_EQ(OperandDescription(FindOperandTableRow(96, 1)), "源資料(16位元)");
    // The row just past the last one gives an empty string.
    EXPECT_EQ(OperandDescription(kInstrOperandCount), "");
}

// English is selected, yet the Chinese text is expected: without a module the catalogue's own text
// is used whatever the language.
TEST_F(OperandDescriptionLanguages, WithoutTheResourceModuleTheCatalogueTextIsShown) {
    const LibraryHandle module = CurrentResourceModule();
    Select(GlossiaEnglish);
    SetCurrentResourceModule(nullptr);
    const std::string builtIn = OperandDescription(FindOperandTableRow(96, 1));
    // Restored before the check and before TearDown, because later tests need the module for their
    // texts.
    SetCurrentResourceModule(module);
    EXPECT_EQ(builtIn, std::string("源数据(16位)"));
}

} // namespace
} // namespace qv
