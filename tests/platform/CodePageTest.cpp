#include "platform/CodePage.h"
#include "platform/TextCodec.h"
#include "platform/ByteString.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(CodePage, RoundTripsChineseThroughBothCodePages) {
    const std::string utf8 = "\xE4\xB8\xAD\xE6\x96\x87"; // 中文
    std::string gbk = FromUtf8(utf8, CodePage::Gbk936);
    EXPECT_EQ(gbk, std::string("\xD6\xD0\xCE\xC4"));
    EXPECT_EQ(ToUtf8(gbk, CodePage::Gbk936), utf8);
    std::string big5 = FromUtf8(utf8, CodePage::Big5_950);
    EXPECT_EQ(big5.size(), 4u);
    EXPECT_EQ(ToUtf8(big5, CodePage::Big5_950), utf8);
}

TEST(CodePage, MalformedBytesBecomeQuestionMarks) {
    EXPECT_EQ(ToUtf8(std::string("A\xFF", 2), CodePage::Gbk936), "A?");
    EXPECT_EQ(FromUtf8("A\xC3", CodePage::Gbk936), "A?");
}

TEST(CodePage, ACharacterTheCodePageLacksBecomesOneQuestionMark) {
    struct Case {
        const char* utf8;
        const char* expected;
    };
    const Case cases[] = {
        {"c\xED\x95\x9C", "c?"},                   // a Hangul syllable: three bytes of UTF-8
        {"\xF0\x9F\x98\x80!", "?!"},               // four bytes
        {"\xED\x95\x9C\xE4\xB8\xAD", "?\xD6\xD0"}, // then a character it has
        {"\xE4\xB8", "??"},                        // a cut-off character: each byte
        {"\xC3(", "?("},                           // a lead byte without its follower
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromUtf8(c.utf8, CodePage::Gbk936), c.expected) << c.utf8;
    EXPECT_FALSE(FromUtf8Exact("c\xED\x95\x9C", CodePage::Gbk936));
}

// An accented Latin letter that a code page lacks keeps its plain letter, as
// Windows' best-fit conversion gives it: "Configuración" stays readable under
// code page 950, which has no "ó". A character without a plain letter, or one
// the code page holds, converts as before; the exact conversion still refuses.
TEST(CodePage, AnAccentedLetterTheCodePageLacksKeepsItsPlainLetter) {
    EXPECT_EQ(FromUtf8("Configuración de Parámetro", CodePage::Big5_950), "Configuracion de Parametro");
    EXPECT_EQ(FromUtf8("ÀÇÑØÝ àçñøýÿ", CodePage::Big5_950), "ACNOY acnoyy");
    EXPECT_EQ(FromUtf8("Æß", CodePage::Big5_950), "??");
    EXPECT_EQ(ToUtf8(FromUtf8("ó", CodePage::Gbk936), CodePage::Gbk936), "ó") << "code page 936 has it";
    EXPECT_FALSE(FromUtf8Exact("ó", CodePage::Big5_950));
}

// A compatibility form of a Chinese character (PDF text and some input
// methods give them) is stored as its unified ideograph, which both code
// pages hold; only a character without one is lost. A form the code page
// holds itself keeps its own bytes.
TEST(CodePage, ACompatibilityFormIsStoredAsItsUnifiedIdeograph) {
    struct Case {
        const char* utf8;
        const char* unified;
    };
    const Case cases[] = {
        {"\u2FBA\u9054", "\u99AC\u9054"}, // a Kangxi radical: 馬達
        {"\u2F08", "\u4EBA"},             // Kangxi 人
        {"\u2E9F", "\u6BCD"},             // the radicals supplement's 母
        {"\uF90A", "\u91D1"},             // a compatibility ideograph: 金
        {"\U0002F8B2", "\u6210"},         // one of the supplementary plane: 成
        {"\u3038", "\u5341"},             // a Hangzhou numeral: 十
    };
    for (const CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.utf8 << " in " << int(cp));
            const std::string unified = FromUtf8(c.unified, cp);
            ASSERT_EQ(unified.find('?'), std::string::npos);
            EXPECT_EQ(FromUtf8(c.utf8, cp), unified);
            EXPECT_EQ(FromUtf8Exact(c.utf8, cp), unified);
        }
        // A UTF-16 import keeps its characters; written, they fold the same
        // way.
        const std::string wide("\xBA\x2F\x54\x90", 4); // ⾺達
        EXPECT_EQ(Utf16LeToUtf8(wide), "\u2FBA\u9054");
        EXPECT_EQ(EncodeText(Utf16LeToUtf8(wide), cp), FromUtf8("\u99AC\u9054", cp));
    }
    // A radical without a unified form (U+2E80) is still lost, and said.
    EXPECT_EQ(FromUtf8("\u2E80", CodePage::Gbk936), "?");
    EXPECT_FALSE(FromUtf8Exact("\u2E80", CodePage::Gbk936));
    // 兀 (U+FA0C) is a character of code page 950 of its own.
    EXPECT_EQ(ToUtf8(FromUtf8("\uFA0C", CodePage::Big5_950), CodePage::Big5_950), "\uFA0C");
}

// UTF-8 throughout with a multi-byte character. A GBK text whose bytes
// happen to form UTF-8 passes too ("\xD0\xA1" is both GBK and UTF-8).
TEST(CodePage, MultiByteUtf8) {
    struct Case {
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"X0,\xE6\xB8\xA9\xE5\xBA\xA6 SP2", true}, // 温度 in UTF-8
        {"\xF0\x9F\x98\x80", true},                // four bytes
        {"\xC2\xA0", true},                        // the smallest two-byte form
        {"\xD0\xA1", true},
        {"X0,abc", false}, // ASCII only
        {"", false},
        {"X0,\xCE\xC2\xB6\xC8", false}, // 温度 in GBK
        {"\xC0\x80", false},            // overlong
        {"\xE0\x80\xAF", false},        // overlong
        {"\xED\xA0\x80", false},        // a surrogate
        {"\xF4\x90\x80\x80", false},    // past U+10FFFF
        {"\xF5\x80\x80\x80", false},    // no such lead byte
        {"\xE6\xB8", false},            // cut off at the end
        {"\xE6\xB8\xA9\x80", false},    // a follower without a lead
        {"\xE6(\xA9", false},           // a lead without its followers
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsMultiByteUtf8(c.bytes), c.utf8) << c.bytes;
}

TEST(CodePage, Utf16LittleEndian) {
    EXPECT_EQ(Utf16LeToUtf8(std::string("L\0D\0-\x4E", 6)), "LD中");
}

TEST(CodePage, LeadBytes) {
    for (auto cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        EXPECT_FALSE(IsLeadByte(0x41, cp));
        EXPECT_FALSE(IsLeadByte(0x80, cp));
        EXPECT_TRUE(IsLeadByte(0x81, cp));
        EXPECT_TRUE(IsLeadByte(0xFE, cp));
        EXPECT_FALSE(IsLeadByte(0xFF, cp));
    }
}

TEST(ByteString, TrimUpperFormatAtoi) {
    EXPECT_EQ(Trim(" \tMOV K1 \r\n"), "MOV K1");
    EXPECT_EQ(ToUpper("ld x0\xD6\xD0"), "LD X0\xD6\xD0");
    EXPECT_EQ(Format("%s%.3o", "X", 8), "X010");
    EXPECT_EQ(AtoI("  -12ab"), -12);
    EXPECT_EQ(AtoI("99999999999"), 2147483647);
    EXPECT_EQ(Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
}

} // namespace
} // namespace qv

namespace qv {
namespace {

// A text in memory fits by the bytes it takes once written (中 is three
// bytes of UTF-8 and two of GBK); a file's bytes inside a CodePageBytesScope
// fit by the code page's lead bytes.
TEST(CodePage, FitToByteLengthNeverSplitsADoubleByteCharacter) {
    struct Case {
        std::string text;
        size_t max, fit;
    };
    const Case texts[] = {
        {"abc", 5, 3}, {"abc", 2, 2}, {"a中", 2, 1}, {"a中", 3, 4}, {"中文", 3, 3}, {"", 0, 0},
    };
    SetSystemCodePage(CodePage::Gbk936);
    for (const auto& c : texts)
        EXPECT_EQ(FitToByteLength(c.text, c.max), c.fit) << c.text << " " << c.max;
    const Case bytes[] = {
        {"abc", 5, 3},
        {"abc", 2, 2},
        {"a\xD6\xD0", 2, 1},
        {"a\xD6\xD0", 3, 3},
        {"\xD6\xD0\xCE\xC4", 3, 2},
        {"", 0, 0},
        {"ab\xD6", 2, 2},
        {"ab\xD6", 3, 3} /* a lone lead byte at the end is one byte */,
    };
    CodePageBytesScope scope(CodePage::Gbk936);
    for (const auto& c : bytes)
        EXPECT_EQ(FitToByteLength(c.text, c.max), c.fit) << c.text << " " << c.max;
}

} // namespace
} // namespace qv
