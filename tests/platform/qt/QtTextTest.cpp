#include "platform/qt/QtText.h"

#include "platform/CodePage.h"
#include "platform/ShownPath.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(QtTextTest, CodePageTextsCrossIntoQtAndBack) {
    const std::string gbk = "\xD4\xAA\xBC\xFE X000"; // "元件 X000"
    const QString text = ToQString(gbk);
    EXPECT_EQ(text, QString::fromUtf8("元件 X000"));
    EXPECT_EQ(ToCodePage(text), gbk);
    EXPECT_EQ(ToCodePageExact(text), gbk);
    EXPECT_EQ(CodePageLength(text), 9u) << "two double-byte characters count two bytes each";
}

// Every text a code page's bytes decode into, escapes among them, crosses
// into Qt and back unchanged, so that a field that shows it gives back
// what the user left; what Qt holds (typed, pasted) comes back as its
// characters, an emoji's surrogate pair as one.
TEST(QtTextTest, EveryDecodedTextCrossesIntoQtAndBack) {
    for (const CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
            std::string bytes;
            for (unsigned trail = 0; trail <= 0xFF; ++trail)
                if (trail != 0) bytes += {char(lead), char(trail), ' '};
            const std::string text = DecodeText(bytes, cp);
            ASSERT_EQ(TextOfQString(QStringOfText(text)), text) << lead;
        }
    }
    const QString typed = QString::fromUtf8("马达 \xF0\x9F\x98\x80 X0");
    EXPECT_EQ(TextOfQString(typed), "马达 \xF0\x9F\x98\x80 X0");
    EXPECT_EQ(QStringOfText("马达 \xF0\x9F\x98\x80 X0"), typed);
    // An escape is one lone surrogate in Qt: a cursor steps over it at once.
    const std::string escaped = DecodeText("A\xFF", CodePage::Gbk936);
    EXPECT_EQ(QStringOfText(escaped), QString(QChar(u'A')) + QChar(char16_t(0xDCFF)));
    // Half a pair that Qt was given is no character.
    EXPECT_EQ(TextOfQString(QString(QChar(0xD83D))), "\xEF\xBF\xBD");
}

TEST(QtTextTest, ACharacterTheCodePageLacksIsRefusedOrReplaced) {
    const QString text = QString::fromUtf8("a\xF0\x9F\x98\x80"
                                           "b"); // an emoji between two letters
    EXPECT_FALSE(ToCodePageExact(text).has_value());
    EXPECT_EQ(ToCodePage(text).front(), 'a');
    EXPECT_NE(ToCodePage(text).find('?'), std::string::npos);
}

// A file name in a shown text comes to Qt as the file system holds it, in
// either code page, also with characters the code page lacks.
TEST(QtTextTest, AFileNameInATextReadsAsTheFileSystemHoldsIt) {
    const struct {
        CodePage cp;
        const char* name;
    } cases[] = {
        {CodePage::Gbk936, "测试/输送线.zrc"}, {CodePage::Big5_950, "测试/输送线.zrc"},
        {CodePage::Big5_950, "輸送線.zrc"},    {CodePage::Gbk936, "ｺﾝﾍﾞｱ.zrc"},
        {CodePage::Big5_950, "コンベア.zrc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetSystemCodePage(c.cp);
        const std::string title = ShownPath(c.name) + " - " + FromUtf8("元件", c.cp);
        EXPECT_EQ(ToQString(title), QString::fromUtf8(c.name) + QString::fromUtf8(" - 元件"));
    }
    SetSystemCodePage(CodePage::Gbk936);
}

} // namespace
} // namespace qv
