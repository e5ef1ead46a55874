// Fonts with an average character width: the width is that of the Latin
// letters, as the platform the programs were written for measures it, so a
// Chinese face is not squeezed to the width of a Latin letter.
#include "platform/qt/QtFonts.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPicture>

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

// A font without a face (the printer's comment font) names a family: the
// print preview records its pages, and a recorded font must have one.
TEST(QtFonts, AFontWithoutAFaceHasAFamilyAndCanBeRecorded) {
    for (const char* face : {"", " "}) {
        const QFont font = QtFont(Sized(face));
        EXPECT_FALSE(font.families().isEmpty()) << '"' << face << '"';
        EXPECT_NEAR(QFontMetrics(font).averageCharWidth(), 22, 2) << '"' << face << '"';
        QPicture picture;
        QPainter painter(&picture);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, 200, 40), Qt::AlignLeft, QStringLiteral("X000"));
        painter.end();
        EXPECT_GT(picture.size(), 0u);
    }
}

} // namespace
} // namespace qv
