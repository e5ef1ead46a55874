#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qv {
namespace {

constexpr CodePage kBothCodePages[] = {CodePage::Gbk936, CodePage::Big5_950};

std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
        out.push_back(' ');
    }
    return out;
}

bool HasEscape(std::string_view text) {
    while (!text.empty()) {
        const TextCharacter ch = ReadTextCharacter(text);
        if (ch.codePoint >= kFirstByteEscape && ch.codePoint <= kLastByteEscape) return true;
        text.remove_prefix(ch.length);
    }
    return false;
}

// Every byte and every pair of bytes a code page text may hold: what is
// decoded encodes back to the same bytes, at the same length; a character
// of the code page decodes to one character, which encodes alone.
TEST(TextCodec, EveryByteAndPairOfBothCodePagesComesBackAsItWas) {
    for (const CodePage cp : kBothCodePages) {
        size_t characters = 0;
        for (unsigned first = 0; first <= 0xFF; ++first) {
            for (unsigned second = 0; second <= 0xFF; ++second) {
                if (first < 0x80 && second != 0) continue; // ASCII: its second byte is another text
                const std::string bytes =
                    first < 0x80 ? std::string(1, char(first)) : std::string{char(first), char(second)};
                const std::string text = DecodeText(bytes, cp);
                ASSERT_EQ(EncodeText(text, cp), bytes) << CodePageName(cp) << ' ' << Hex(bytes);
                ASSERT_EQ(EncodedLength(text, cp), bytes.size()) << CodePageName(cp) << ' ' << Hex(bytes);
                ASSERT_TRUE(CharactersLacking(text, cp).empty()) << Hex(bytes);
                if (bytes.size() == 2 && !HasEscape(text) && ReadTextCharacter(text).length == text.size()) {
                    ++characters;
                    // The character is the one the system's tables give.
                    ASSERT_EQ(text, ToUtf8(bytes, cp)) << Hex(bytes);
                }
            }
        }
        // GBK holds some 21,800 double-byte characters, Big5 some 13,900.
        EXPECT_GT(characters, cp == CodePage::Gbk936 ? 21000u : 13000u) << CodePageName(cp);
    }
}

TEST(TextCodec, BytesThatAreNoCharacterAreKeptAsEscapes) {
    struct Case {
        CodePage cp;
        std::string bytes;
        size_t escapes;
    };
    const Case cases[] = {
        {CodePage::Gbk936, std::string("A\xFF", 2), 1}, // no character starts with FF
        {CodePage::Gbk936, std::string("\xD6", 1), 1},  // a lead byte cut off at the end
        {CodePage::Gbk936,
         std::string("\xD6"
                     "A",
                     2),
         0}, // D6 41 is a GBK character
        {CodePage::Big5_950,
         std::string("\xA4"
                     "\x20",
                     2),
         1},                                                 // a lead byte before a space
        {CodePage::Big5_950, std::string("\xA3\xE2", 2), 2}, // a pair Big5 leaves unassigned
        {CodePage::Big5_950, std::string("\xC9\x4A", 2), 0}, // the second code of 兀, its own form
    };
    for (const Case& c : cases) {
        const std::string text = DecodeText(c.bytes, c.cp);
        size_t escapes = 0;
        for (std::string_view rest = text; !rest.empty();) {
            const TextCharacter ch = ReadTextCharacter(rest);
            escapes += ch.codePoint >= kFirstByteEscape && ch.codePoint <= kLastByteEscape;
            rest.remove_prefix(ch.length);
        }
        EXPECT_EQ(escapes, c.escapes) << Hex(c.bytes);
        EXPECT_EQ(EncodeText(text, c.cp), c.bytes) << Hex(c.bytes);
    }
    // Big5 holds 兀 twice: the second code reads as the compatibility form,
    // so that each code comes back as it was.
    EXPECT_EQ(DecodeText("\xA4\x61", CodePage::Big5_950), "\xE5\x85\x80");
    EXPECT_EQ(DecodeText("\xC9\x4A", CodePage::Big5_950), "\xEF\xA8\x8C");
}

TEST(TextCodec, AnyRunOfBytesComesBackAsItWas) {
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 20000; ++round) {
        std::string bytes(size_t(length(random)), '\0');
        for (char& b : bytes)
            b = char(byte(random));
        for (const CodePage cp : kBothCodePages) {
            const std::string text = DecodeText(bytes, cp);
            ASSERT_EQ(EncodeText(text, cp), bytes) << Hex(bytes);
            ASSERT_EQ(EncodedLength(text, cp), bytes.size()) << Hex(bytes);
            ASSERT_EQ(DecodeText(*EncodeText(text, cp), cp), text);
        }
    }
}

TEST(TextCodec, BytesInMemoryThatAreNoUtf8AreTakenAsTheBytesTheyAre) {
    // A text read without decoding (a field of ASCII in the format) may hold
    // any byte: each one is written back as it is.
    const std::string raw("LD\xA4\xFF", 4);
    EXPECT_EQ(EncodeText(raw, CodePage::Gbk936), raw);
    EXPECT_EQ(EncodedLength(raw, CodePage::Big5_950), 4u);
}

TEST(TextCodec, CharactersACodePageLacksAreNamedOnceAndNeverWritten) {
    struct Case {
        const char* text;
        CodePage cp;
        std::vector<std::string> lacking;
    };
    const Case cases[] = {
        {"马达运转", CodePage::Big5_950, {"马", "达", "运", "转"}},
        {"马达马", CodePage::Big5_950, {"马", "达"}},
        {"乾燥機", CodePage::Gbk936, {}}, // GBK holds traditional characters too
        {"한글", CodePage::Gbk936, {"한", "글"}},
        {"😀", CodePage::Big5_950, {"😀"}},
        {"Motor 1", CodePage::Big5_950, {}},
        {"\xE2\xBC\x80", CodePage::Big5_950, {}}, // the Kangxi radical one, written as 一
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharactersLacking(c.text, c.cp), c.lacking) << c.text;
        EXPECT_EQ(EncodeText(c.text, c.cp).has_value(), c.lacking.empty()) << c.text;
    }
    EXPECT_EQ(EncodeText("\xE2\xBC\x80", CodePage::Big5_950), EncodeText("一", CodePage::Big5_950));
}

TEST(TextCodec, LengthsAreTheBytesAsWrittenAndFitsNeverCutACharacter) {
    struct Case {
        std::string text;
        CodePage cp;
        size_t length;
        size_t maxBytes;
        std::string fitted;
    };
    const std::string escape = DecodeText("\xFF", CodePage::Gbk936);
    const Case cases[] = {
        {"马达运转", CodePage::Gbk936, 8, 5, "马达"},
        {"马达运转", CodePage::Big5_950, 8, 4, "马达"}, // a character Big5 lacks takes two
        {"A马B", CodePage::Gbk936, 4, 2, "A"},
        {"X" + escape + "Y", CodePage::Gbk936, 3, 2, "X" + escape},
        {"€1", CodePage::Gbk936, 2, 1, "€"}, // GBK's single byte 80
        {"", CodePage::Big5_950, 0, 0, ""},
        {"abc", CodePage::Big5_950, 3, 99, "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodedLength(c.text, c.cp), c.length) << c.text;
        EXPECT_EQ(FitEncoded(c.text, c.maxBytes, c.cp), c.fitted) << c.text;
    }
}

TEST(TextCodec, FoldingPutsWhatACodePageLacksIntoTheOtherScript) {
    EXPECT_EQ(FoldIntoCodePage("马达运转", CodePage::Big5_950), "馬達運轉");
    EXPECT_EQ(FoldIntoCodePage("台北 Pump", CodePage::Big5_950), "台北 Pump"); // nothing lacking
    EXPECT_EQ(FoldIntoCodePage("한", CodePage::Big5_950), std::nullopt);       // no Chinese form
    // Only what the code page lacks changes: GBK holds 乾 and 機.
    EXPECT_EQ(FoldIntoCodePage("乾燥機", CodePage::Gbk936), "乾燥機");
}

} // namespace
} // namespace qv
