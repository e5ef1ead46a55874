// Fonts with an average character width: the width is that of the Latin
// letters, as the platform the programs were written for measures it, so a
// Chinese face is not squeezed to the width of a Latin letter.
#include "platform/qt/QtFonts.h"

#include <QtGui/QFontMetrics>

#include <gtest/gtest.h>

namespace qv {
namespace {

Font Sized(const char* face) {
    Font font;
    font.face = face;
    font.height = -36;
    font.width = 22;
    return font;
}

TEST(QtFonts, TheAverageWidthIsThatOfLatinLetters) {
    for (const char* face : {"Courier New", "Arial"})
        EXPECT_NEAR(QFontMetrics(QtFont(Sized(face))).averageCharWidth(), 22, 2) << face;
    // A full-width character is about twice the Latin average.
    const QFontMetrics chinese(QtFont(Sized("SimHei")));
    EXPECT_NEAR(chinese.horizontalAdvance(QString::fromUtf8("启")), 44, 5);
    EXPECT_NEAR(chinese.horizontalAdvance(QLatin1Char('x')), 22, 3);
}

} // namespace
} // namespace qv
