// A project text shown in a field gives back its bytes: all of them when the
// field's text is unchanged, those of every character left as it was when it
// is edited, and the user is asked before an edit replaces characters the
// interface cannot show. The interface is simplified (code page 936); the
// texts come from files of either code page.
#include "platform/qt/KeptBytesText.h"

#include "platform/CodePage.h"
#include "support/GbkText.h"
#include "support/ScriptedUiServices.h"

#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::Gbk;

// 臺北 in Big5: 籓 and a byte pair that is no character of code page 936,
// shown as "籓?_".
const std::string kBig5Taipei = "\xBB\x4F\xA5\x5F";

std::string Big5(const char* utf8) {
    return FromUtf8(utf8, CodePage::Big5_950);
}

struct KeptCase {
    const char* what;
    std::string bytes;
    QString edited;
    std::string expected; // BytesOf
    bool losesHidden;
};

TEST(KeptBytesText, GivesBackTheBytesOfEveryCharacterLeftAsItWas) {
    const KeptCase cases[] = {
        {"a Big5 text unchanged", kBig5Taipei, QString::fromUtf8("籓?_"), kBig5Taipei, false},
        {"a Big5 text with a character added", kBig5Taipei, QString::fromUtf8("籓?_站"),
         "\xBB\x4F?_" + Gbk("站"), true},
        {"a Big5 text retyped whole", kBig5Taipei, QString::fromUtf8("站"), Gbk("站"), false},
        {"a Big5 text without what could not be shown", kBig5Taipei, QString::fromUtf8("籓"), "\xBB\x4F",
         false},
        {"a Big5 text cut inside what could not be shown", kBig5Taipei, QString::fromUtf8("籓?"), "\xBB\x4F?",
         true},
        {"a GBK text edited in its middle", Gbk("乾燥機"), QString::fromUtf8("乾X燥機"),
         Gbk("乾") + "X" + Gbk("燥機"), false},
        {"line ends", "a\r\nb", QStringLiteral("a\nbc"), "a\r\nbc", false},
        {"a line end typed", "ab", QStringLiteral("a\nb"), "a\r\nb", false},
        {"an empty text", "", QStringLiteral("x"), "x", false},
        {"emptied", kBig5Taipei, QString(), "", false},
        // A lone lead byte at the end reads as '?' and is kept while left.
        {"a cut-off character", "A\xB0", QStringLiteral("A?"), "A\xB0", false},
        {"a cut-off character with more typed", "A\xB0", QStringLiteral("BA?"), "BA?", true},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.what);
        const KeptBytesText kept(c.bytes);
        EXPECT_EQ(kept.BytesOf(kept.Shown()), c.bytes);
        EXPECT_FALSE(kept.LosesHidden(kept.Shown()));
        EXPECT_EQ(kept.BytesOf(c.edited), c.expected);
        EXPECT_EQ(kept.LosesHidden(c.edited), c.losesHidden);
    }
    // A Big5 text that reads as other characters keeps its bytes.
    const KeptBytesText computer(Big5("電腦 A"));
    EXPECT_EQ(computer.BytesOf(computer.Shown() + QStringLiteral("B")), Big5("電腦 A") + "B");
    EXPECT_EQ(KeptBytesText(kBig5Taipei).Shown(), QString::fromUtf8("籓?_"));
    EXPECT_EQ(KeptBytesText("a\r\nb").Shown(), QStringLiteral("a\nb"));
}

// Take asks only where an edit replaces what the interface cannot show: Yes
// replaces, No keeps the text as it was.
TEST(KeptBytesText, AsksBeforeAnEditReplacesWhatCouldNotBeShown) {
    test::ScriptedUiServices ui;
    const KeptBytesText kept(kBig5Taipei);
    bool keptOld = true;
    EXPECT_EQ(kept.Take(kept.Shown(), &keptOld), kBig5Taipei);
    EXPECT_FALSE(keptOld);
    EXPECT_EQ(kept.Take(QString::fromUtf8("站")), Gbk("站"));
    EXPECT_TRUE(ui.shown.empty());

    ui.answers = {MsgBox::IdNo, MsgBox::IdYes};
    const QString edited = QString::fromUtf8("籓?_站");
    EXPECT_EQ(kept.Take(edited, &keptOld), kBig5Taipei);
    EXPECT_TRUE(keptOld);
    EXPECT_EQ(kept.Take(edited, &keptOld), "\xBB\x4F?_" + Gbk("站"));
    EXPECT_FALSE(keptOld);
    ASSERT_EQ(ui.flags.size(), 2u);
    EXPECT_EQ(ui.flags[0], MsgBox::YesNo | MsgBox::IconQuestion);
}

// A field remembers its bytes; a field never given any reads as the
// interface's code page.
TEST(KeptBytesText, AFieldTakesItsTextByTheBytesItWasGiven) {
    test::ScriptedUiServices ui;
    QLineEdit given, plain;
    KeptBytesText::SetField(given, kBig5Taipei);
    given.setText(KeptBytesText(kBig5Taipei).Shown());
    plain.setText(QString::fromUtf8("站"));
    std::optional<QString> shown;
    EXPECT_EQ(KeptBytesText::TakeField(given, given.text(), shown), kBig5Taipei);
    EXPECT_EQ(KeptBytesText::TakeField(plain, plain.text(), shown), Gbk("站"));
    EXPECT_FALSE(shown);

    // Kept after the question: the field is to show the old text again.
    ui.answers = {MsgBox::IdNo};
    EXPECT_EQ(KeptBytesText::TakeField(given, given.text() + QStringLiteral("!"), shown), kBig5Taipei);
    EXPECT_EQ(shown, KeptBytesText(kBig5Taipei).Shown());
    // Replaced: the field holds the new bytes from then on.
    ui.answers = {MsgBox::IdYes};
    shown.reset();
    EXPECT_EQ(KeptBytesText::TakeField(given, given.text() + QStringLiteral("!"), shown), "\xBB\x4F?_!");
    EXPECT_FALSE(shown);
    EXPECT_EQ(KeptBytesText::OfField(given)->Bytes(), "\xBB\x4F?_!");
}

} // namespace
} // namespace qv
