/*
 * Checks the text rules for statements: normal form, first word, operand devices and comment
 * texts. The functions are mostly static and work on plain strings, so a program object is built
 * just for the row lookup. The tables compare exact output, so spacing, letter case and leading
 * zeros all matter.
 */
#include "ILTestSupport.h"

#include "core/services/ResourceStrings.h"
#include "core/statement/CanonicalOperandText.h"
#include "platform/CodePage.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

TEST(ILStatementText, NormalizedStatements) {
    struct Case {
        const char* in;
        // K, H, D, T and P numbers lose leading zeros, but X and Y keep at least three digits: x0
        // becomes X000 and Y0017 becomes Y017. I1 is padded to I001, while INC, INV and IRET,
        // which also start with I, must come through unchanged.
        const char* out;
    } cases[] = {
        {"ld x0", "LD X000"},
        {"MOV   K0100    D0010", "MOV K100 D10"},
        {" \tMOV K4X10 D0V1\t ", "MOV K4X010 D0V1"},
        {"OUT T001 K-05", "OUT T1 K-5"},
        {"MOV H00FF D0", "MOV HFF D0"},
        {"MOV H0 D0", "MOV H0 D0"},
        {"LD X1000", "LD X1000"},
        {"LD Y0017", "LD Y017"},
        {"LD IA01", "LD IA01"},
        {"DEMOV E1.50 D0", "DEMOV E1.5 D0"},
        {"P01", "P1"},
        {"p63", "P63"},
        {"I1", "I001"},
        {"IA1", "IA01"},
        {"INC D0", "INC D0"},
        {"IRET", "IRET"},
        {"INV", "INV"},
        {"PLS Y000", "PLS Y000"},
        {"END", "END"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBooleanProgram::NormalizeStatementText(c.in, ILTextKind::Statement), c.out) << c.in;
}

TEST(ILStatementText, NormalizedOperands) {
    struct Case {
        const char* in;
        // Float constants keep six significant digits, so E1234567 becomes E1234570. With an
        // exponent, the mantissa is scaled to one digit before the point: E150+1 is 1500, hence
        // E1.5+3. A whole mantissa then gets a decimal, as in E2.0-4.
        const char* out;
    } cases[] = {
        {"x10", "X010"},
        {"h0ff", "HFF"},
        {"H000", "H0"},
        {"H00A", "HA"},
        {"K007", "K7"},
        {"D0010V1", "D10V1"},
        {"K4M0Z2", "K4M0Z2"},
        {"I1", "I001"},
        {"E1.50", "E1.5"},
        {"E100", "E100"},
        {"E0.1234567", "E0.123457"},
        {"E1234567", "E1234570"},
        {"E-0.5", "E-0.5"},
        {"E0", "E0"},
        {"E0.0", "E0"},
        {"E123.4567", "E123.457"},
        {"E999999.5", "E1000000"},
        {"E-1234567", "E-1234570"},
        {"E1.5+3", "E1.5+3"},
        {"E2-4", "E2.0-4"},
        {"E150+1", "E1.5+3"},
        {"E1.5+03", "E1.5+3"},
        {"E-1.5-3", "E-1.5-3"},
        {"E1.5+0", "E1.5+0"}, // an exponent of 0 keeps its digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBooleanProgram::NormalizeStatementText(c.in, ILTextKind::Operands), c.out) << c.in;
    // Of the 24 digits six are kept and eighteen become zeros, without a switch to exponent form.
    EXPECT_EQ(CanonicalFloatConstant("E123456789012345678901234"), "E123457000000000000000000")
        << "large values keep every integer digit";
}

TEST(ILStatementText, CommentModesOnlyAddTheirPrefix) {
    // The input is in lower case with spaces around the equals sign, so any normalizing of comment
    // text would show.
    EXPECT_EQ(CBooleanProgram::NormalizeStatementText("x0 = start", ILTextKind::DeviceComment),
              ";x0 = start");
    EXPECT_EQ(CBooleanProgram::NormalizeStatementText("motor on", ILTextKind::OutputComment), "<motor on");
    EXPECT_EQ(CBooleanProgram::NormalizeStatementText("Motor on", ILTextKind::BlockComment), "*Motor on");
    // A kind outside the enumerators gives an empty text, not the input.
    EXPECT_EQ(CBooleanProgram::NormalizeStatementText("LD X0", static_cast<ILTextKind>(5)), "");
}

TEST(ILStatementText, FirstWord) {
    EXPECT_EQ(CBooleanProgram::GetFirstWord("MOV\tK1 D0"), "MOV");
    EXPECT_EQ(CBooleanProgram::GetFirstWord("LD X000"), "LD");
    EXPECT_EQ(CBooleanProgram::GetFirstWord(""), "");
    EXPECT_EQ(CBooleanProgram::GetFirstWord(std::string(300, 'W')), std::string(200, 'W'));
    std::string chinese;
    for (int i = 0; i < 101; ++i)
        chinese += "中";
    // The limit of 200 counts this character as two although it takes three bytes in the string,
    // so 100 of the 101 remain, 300 bytes, and none is split.
    EXPECT_EQ(CBooleanProgram::GetFirstWord(chinese + " D0"), chinese.substr(0, 300)) << "100 characters";
}

TEST(ILStatementText, HasDeviceOperand) {
    struct Case {
        const char* text;
        // Constants such as K20 are not devices, but the pointer P10 is.
        bool has;
    } cases[] = {
        {"MOV K10 D0", true}, {"MOV K10 K20", false}, {"", false},        {"END", false},
        {"LD X000", true},    {"CJ P10", true},       {"ld x000", false}, // the tokens are upper case
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBooleanProgram::HasDeviceOperand(c.text), c.has) << c.text;
}

TEST(ILStatementText, StatementDevices) {
    struct Case {
        const char* text;
        // In operand order, without constants. K4X010 gives X010 without its K4 prefix, and an
        // indexed operand such as D0V1 gives two entries.
        Texts devices;
    } cases[] = {
        {"MOV D8000 D100", {"D8000", "D100"}},
        {"MOV K4X010 D0V1", {"X010", "D0", "V1"}},
        {"LD IA01", {"IA01"}},
        {"END", {}},
        {"MOV H1F D0", {"D0"}},
        {"DEMOV E1.5 D0", {"D0"}},
        {"CJ P10", {"P10"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBooleanProgram::GetStatementDevices(c.text), c.devices) << c.text;

    std::string many = "XXX";
    for (int i = 0; i < 25; ++i)
        many += " D" + std::to_string(i);
    // The list is capped: 25 operands go in and 20 devices come out.
    EXPECT_EQ(CBooleanProgram::GetStatementDevices(many).size(), 20u);
}

TEST(ILStatementText, RowDevicesOnlyForStatementRows) {
    test::ScriptedUiServices ui;
    CBooleanProgram program;
    // The outer spaces must not disturb the split, and the comment names D0 to show that the row
    // kind decides, not the text.
    program.Rows() = {test::Statement("  MOV D8000 D100  "), test::Comment(BoolRowDeviceComment, ";D0=x")};
    EXPECT_EQ(program.GetRowDevices(0), (Texts{"D8000", "D100"}));
    EXPECT_TRUE(program.GetRowDevices(1).empty());
    EXPECT_THROW(program.GetRowDevices(2), std::out_of_range);
}

TEST(ILStatementText, DeviceCommentTexts) {
    // An empty text passes because it holds no character that is not a digit; a caller that needs
    // a digit has to check for one.
    EXPECT_TRUE(CBooleanProgram::IsDeviceNumber(""));
    EXPECT_TRUE(CBooleanProgram::IsDeviceNumber("0100"));
    EXPECT_FALSE(CBooleanProgram::IsDeviceNumber("0V1"));
    EXPECT_EQ(CBooleanProgram::MakeDeviceCommentText("X000", "START"), ";X000=START");

    // The provider is global, so it is reset at the end. The first text goes before the bracketed
    // device and the second after it.
    SetResourceStringProvider([](int32_t id) {
        return id == 61600 ? "元件" : id == 61656 ? "注释" : std::string();
    });
    EXPECT_EQ(CBooleanProgram::BuildCommentDisplay("X000"), "元件[X000]注释");
    SetResourceStringProvider({});
}

} // namespace
} // namespace qv
