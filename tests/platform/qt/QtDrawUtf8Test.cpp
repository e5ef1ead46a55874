// Text in UTF-8 through the QPainter context: characters the code page
// lacks are drawn as themselves, not as '?'.
#include "platform/CodePage.h"
#include "platform/qt/QtDrawContext.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The pixels the text leaves on a white image.
QImage Drawn(const std::string& utf8) {
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtDrawContext dc(painter);
    dc.SetFont(Font{"Verdana", 20});
    dc.TextOutUtf8({2, 2}, utf8);
    return image;
}

TEST(QtDrawUtf8, CharactersTheCodePageLacksAreDrawnAsThemselves) {
    SetSystemCodePage(CodePage::Gbk936);
    ASSERT_FALSE(FromUtf8Exact("\u00A9", CodePage::Gbk936)); // GBK has no copyright sign
    const QImage copyright = Drawn("\u00A9");
    EXPECT_NE(copyright, Drawn("?"));
    EXPECT_NE(copyright, Drawn(" "));
}

TEST(QtDrawUtf8, MeasuresTheSameAsTheCodePageTextOfTheSameCharacters) {
    SetSystemCodePage(CodePage::Gbk936);
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    QtDrawContext dc(painter);
    dc.SetFont(Font{"\xCB\xCE\xCC\xE5", 16}); // 宋体
    EXPECT_EQ(dc.GetTextExtentUtf8("MOV \u4E2D\u6587"), dc.GetTextExtent("MOV \xD6\xD0\xCE\xC4"));
    EXPECT_GT(dc.GetTextExtentUtf8("\u2022").cx, 0);
}

} // namespace
} // namespace qv
