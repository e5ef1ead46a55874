// The numbers of a dialog's fields and the messages that refuse them.
#include "platform/DialogData.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"
#include "support/ResourceLibrary.h"
#include "support/ui/InterfaceLanguage.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Each text goes through both parsers, so one row shows where the signed and unsigned results
// part. A minus sign alone rules out the unsigned reading, even for zero: " -0" gives 0 as an int
// and nothing as an unsigned.
TEST(DialogData, WholeNumbers) {
    struct Case {
        const char* text;
        std::optional<int32_t> asInt;
        std::optional<uint32_t> asUnsigned;
    };
    // The limits are tried on both sides: 2147483648 is one past INT32_MAX and fits only the
    // unsigned type, 4294967296 fits neither. The twenty nines exceed even 64 bits, so a parser
    // that reads into a wider integer must still notice overflow there.
    const Case cases[] = {
        {"42", 42, 42u},
        {"  42\t", 42, 42u},
        {"+7", 7, 7u},
        {"-7", -7, std::nullopt},
        {" -0", 0, std::nullopt},
        {"2147483647", INT32_MAX, 2147483647u},
        {"2147483648", std::nullopt, 2147483648u},
        {"-2147483648", INT32_MIN, std::nullopt},
        {"-2147483649", std::nullopt, std::nullopt},
        {"4294967295", std::nullopt, 4294967295u},
        {"4294967296", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1.0", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDialogInt(c.text), c.asInt) << "'" << c.text << "'";
        EXPECT_EQ(ParseDialogUInt(c.text), c.asUnsigned) << "'" << c.text << "'";
    }
}

TEST(DialogData, Numbers) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Blanks around a number are allowed, but the rest must be plain decimal text. The forms
    // strtod would also take, "inf", "nan" and hexadecimal "0x1p3", are refused, as is "1e999",
    // which is too large for a double. The accepted values are exact in binary, so comparing with
    // == is sound.
    const Case cases[] = {
        {"1.5", 1.5},
        {" -2.25 ", -2.25},
        {"+3", 3.0},
        {".5", 0.5},
        {"2e3", 2000.0},
        {"1.", 1.0},
        {"", std::nullopt},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1.5x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDialogDouble(c.text), c.value) << "'" << c.text << "'";
}

// The messages come from the resource library in the display language.
TEST(DialogData, MessagesFollowTheDisplayLanguage) {
    test::UseResourceLibrary();
    EXPECT_EQ(IntegerMessage(), "请输入一个整数。");
    EXPECT_EQ(IntegerRangeMessage(1, 255), "请输入一个在 1 和 255 之间的整数。");
    // The bounds are doubles, yet 10 must appear without a decimal point or trailing zeros.
    EXPECT_EQ(NumberRangeMessage(0.5, 10), "请输入一个在 0.5 和 10 之间的数字。");
    EXPECT_EQ(MaxLengthMessage(100), "请输入不超过 100 个字节的文字。");
    {
        test::InterfaceLanguageScope english(GlossiaEnglish);
        EXPECT_EQ(IntegerMessage(), "Please enter an integer.");
        EXPECT_EQ(IntegerRangeMessage(1, 255), "Please enter an integer between 1 and 255.");
        EXPECT_EQ(NumberRangeMessage(0.5, 10), "Please enter a number between 0.5 and 10.");
        EXPECT_EQ(MaxLengthMessage(100), "Please enter no more than 100 bytes of text.");
    }
    // This scope lasts to the end of the test, so the texts gathered for the loop below are the
    // traditional ones.
    test::InterfaceLanguageScope traditional(GlossiaTraditionalChinese);
    EXPECT_EQ(IntegerMessage(), "請輸入一個整數。");
    EXPECT_EQ(UnsignedMessage(), "請輸入一個正整數。");
    EXPECT_EQ(NumberMessage(), "請輸入一個數字。");
    // Every character of the traditional texts is in Big5.
    for (const std::string& text :
         {IntegerMessage(), UnsignedMessage(), NumberMessage(), IntegerRangeMessage(1, 2),
          NumberRangeMessage(1, 2), MaxLengthMessage(3)}) {
        // An empty text has no character that could fail the encoding check, so it is ruled out
        // first.
        EXPECT_FALSE(text.empty());
        // A simplified character left in a text, such as 请 for 請, would fail here.
        EXPECT_TRUE(CanEncode(text, CodePage::Big5_950)) << text;
    }
}

} // namespace
} // namespace qv
