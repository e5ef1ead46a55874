// Texts carried as tokens by files made for this program alone: every
// character of both code pages and every escaped byte comes back through the
// token and through the table's bytes; a damaged table is refused.
#include "platform/TextTokens.h"
#include "platform/BinaryIO.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// Each character of a code page (every byte pair and single byte decoded,
// escapes included) as a text of its own, with texts of several characters.
std::vector<std::string> TokenTestTexts(CodePage cp) {
    std::vector<std::string> texts;
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte)
        texts.push_back(DecodeText(std::string(1, char(byte)), cp));
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail)
            texts.push_back(DecodeText(std::string{char(lead), char(trail)}, cp));
    texts.push_back("马达运转");
    texts.push_back("X0 準備\r\n第二行");
    texts.push_back(DecodeText("\xA4\xA4\xFF\x81", cp) + "a");
    return texts;
}

TEST(TextTokens, EveryCharacterOfBothCodePagesComesBackThroughItsTokenAndTheTable) {
    for (const CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        SCOPED_TRACE(CodePageName(cp));
        const std::vector<std::string> texts = TokenTestTexts(cp);
        TextTokenTable table;
        std::vector<std::string> fields;
        for (const std::string& text : texts)
            fields.push_back(table.Written(text));
        const std::optional<TextTokenTable> read = TextTokenTable::FromSerialized(table.Serialized());
        ASSERT_TRUE(read);
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::string& field = fields[i];
            ASSERT_TRUE(TextTokenTable::IsToken(field)) << texts[i];
            // Four bytes however a field measures them, none of them NUL.
            EXPECT_EQ(field.find('\0'), std::string::npos);
            EXPECT_EQ(FitToByteLength(field, 4), 4u);
            {
                CodePageBytesScope bytes(cp);
                EXPECT_EQ(FitToByteLength(field, 4), 4u);
            }
            EXPECT_EQ(table.Read(field), texts[i]);
            EXPECT_EQ(read->Read(field), texts[i]);
        }
        // The same text twice is one token.
        EXPECT_EQ(table.Written(texts[5]), fields[5]);
    }
}

TEST(TextTokens, AsciiIsWrittenAsItIsAndAFieldThatOnlyLooksLikeATokenReadsAsItIs) {
    TextTokenTable table;
    EXPECT_EQ(table.Written("LD X000"), "LD X000");
    EXPECT_EQ(table.Written(""), "");
    EXPECT_TRUE(table.Empty());
    const std::string token = table.Written("温度");
    // A text that is bytes of a token's shape itself (no character) is a text
    // like any other: it gets a token of its own.
    const std::string shaped = "\xFF\x80\x80\x80";
    const std::string shapedField = table.Written(shaped);
    EXPECT_NE(shapedField, token);
    EXPECT_EQ(table.Read(shapedField), shaped);
    EXPECT_EQ(table.Read(token), "温度");
    struct Case {
        std::string field;
        bool token;
        std::optional<std::string> read;
    };
    const Case cases[] = {
        {"LD X000", false, "LD X000"},
        {token + "A", false, token + "A"}, // longer than a token
        {"\xFF\x80"
         "A\x80",
         false,
         "\xFF\x80"
         "A\x80"},                                       // a byte below 0x80 inside
        {"\xFE\x80\x80\x80", false, "\xFE\x80\x80\x80"}, // no token mark
        {token.substr(0, 3), false, token.substr(0, 3)}, // cut short
        {"\xFF\x80\x80\x85", true, std::nullopt},        // a number the table lacks
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextTokenTable::IsToken(c.field), c.token);
        EXPECT_EQ(table.Read(c.field), c.read);
    }
}

TEST(TextTokens, ADamagedTableIsRefused) {
    TextTokenTable table;
    table.Written("马达运转");
    table.Written("準備");
    const std::string bytes = table.Serialized();
    ASSERT_TRUE(TextTokenTable::FromSerialized(bytes));
    const std::optional<TextTokenTable> none = TextTokenTable::FromSerialized(TextTokenTable().Serialized());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Empty());
    // Cut anywhere, or with a byte after its end.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(TextTokenTable::FromSerialized(bytes.substr(0, length))) << length;
    EXPECT_FALSE(TextTokenTable::FromSerialized(bytes + '\0'));
    // The same text twice would give two tokens one text.
    const auto number = [](uint32_t n) {
        std::string out;
        AppendInt32(out, int32_t(n));
        return out;
    };
    const std::string texts = number(6) + "马达" + number(6) + "準備";
    ASSERT_TRUE(TextTokenTable::FromSerialized(number(2) + texts));
    EXPECT_FALSE(TextTokenTable::FromSerialized(number(2) + number(6) + "马达" + number(6) + "马达"));
    // A count that says more or fewer texts than follow.
    EXPECT_FALSE(TextTokenTable::FromSerialized(number(3) + texts));
    EXPECT_FALSE(TextTokenTable::FromSerialized(number(1) + texts));
    // More texts than any table holds.
    EXPECT_FALSE(TextTokenTable::FromSerialized(number(0x7FFFFFFF)));
}

} // namespace
} // namespace qv
