#include "platform/qt/QtText.h"

#include "platform/CodePage.h"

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

} // namespace
} // namespace qv
