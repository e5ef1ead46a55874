// Texts through the QPainter context are their characters: one the code
// page lacks is drawn as itself, not as '?'.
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
    dc.TextOut({2, 2}, utf8);
    return image;
}

TEST(QtDrawUtf8, CharactersTheCodePageLacksAreDrawnAsThemselves) {
    SetSystemCodePage(CodePage::Gbk936);
    ASSERT_FALSE(FromUtf8Exact("\u00A9", CodePage::Gbk936)); // GBK has no copyright sign
    const QImage copyright = Drawn("\u00A9");
    EXPECT_NE(copyright, Drawn("?"));
    EXPECT_NE(copyright, Drawn(" "));
}

} // namespace
} // namespace qv
