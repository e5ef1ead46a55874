#include "platform/qt/QtText.h"

#include "platform/CodePage.h"
#include "platform/ShownPath.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A text's characters cross into Qt and back; its length is what it takes
// once written in the project's code page.
TEST(QtTextTest, TextsCrossIntoQtAndBack) {
    const QString text = ToQString("元件 X000");
    EXPECT_EQ(text, QString::fromUtf8("元件 X000"));
    EXPECT_EQ(ToCodePage(text), "元件 X000");
    for (const CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        SetSystemCodePage(cp);
        EXPECT_EQ(CodePageLength(text), 9u) << "two double-byte characters count two bytes each";
        // A character the code page lacks counts two: it will be written in
        // a double-byte form once the user chose how.
        EXPECT_EQ(CodePageLength(QString::fromUtf8("a한")), 3u);
    }
    SetSystemCodePage(CodePage::Gbk936);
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

// What Qt holds comes back whole, characters no code page has too: the
// save asks about them, nothing turns them into '?' on the way.
TEST(QtTextTest, ACharacterNoCodePageHasIsKept) {
    const QString text = QString::fromUtf8("a\xF0\x9F\x98\x80"
                                           "b"); // an emoji between two letters
    EXPECT_EQ(ToCodePage(text), "a\xF0\x9F\x98\x80"
                                "b");
}

// A file name in a shown text comes to Qt as the file system holds it,
// also with characters a code page lacks, and a project's text that holds
// a stray mark byte shows its characters.
TEST(QtTextTest, AFileNameInATextReadsAsTheFileSystemHoldsIt) {
    for (const char* name : {"测试/输送线.zrc", "輸送線.zrc", "ｺﾝﾍﾞｱ.zrc", "コンベア.zrc"}) {
        SCOPED_TRACE(name);
        const std::string title = ShownPath(name) + " - 元件";
        EXPECT_EQ(ToQString(title), QString::fromUtf8(name) + QString::fromUtf8(" - 元件"));
    }
    EXPECT_EQ(ToQString("温度\x0E"
                        "上限"),
              QString::fromUtf8("温度上限"));
    EXPECT_EQ(QStringOfText("温度\x0E"
                            "上限"),
              QString::fromUtf8("温度\x0E"
                                "上限"));
}

} // namespace
} // namespace qv
