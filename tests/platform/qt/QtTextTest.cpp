#include "platform/qt/QtText.h"

#include "platform/CodePage.h"
#include "platform/ShownPath.h"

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

TEST(QtTextTest, ACharacterTheCodePageLacksIsRefusedOrReplaced) {
    const QString text = QString::fromUtf8("a\xF0\x9F\x98\x80" "b"); // an emoji between two letters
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
