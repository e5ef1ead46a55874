// What the IL view looks like in the main window: every kind of comment
// line, an invalid statement in red, an ASC statement, the end line, and
// value lines as the value display inserts them while monitoring.
#include "ILViewFixture.h"

#include "support/ui/Screenshot.h"

#include <QImage>

#include <cstdlib>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using ILViewPictures = ILViewWindow;

// Pixels of about the colour (text is smoothed) inside the list cell.
int CountColour(CXListCtrl& list, const QImage& image, int32_t item, int32_t column, Colour colour) {
    const Rect cell = list.Geometry().SubItemRect(item, column);
    const QPoint origin = list.viewport()->mapTo(list.window(), QPoint(0, 0));
    int count = 0;
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x) {
            const QRgb pixel = image.pixel(origin.x() + x, origin.y() + y);
            const int distance = std::abs(qRed(pixel) - RedOf(colour)) +
                                 std::abs(qGreen(pixel) - GreenOf(colour)) +
                                 std::abs(qBlue(pixel) - BlueOf(colour));
            if (distance < 60) ++count;
        }
    return count;
}

TEST_F(ILViewPictures, EveryKindOfLineInItsColour) {
    CBooleanProgram& program = FillIL({
        "*Start of the conveyor: the motor runs while the start button is held and no fault is "
        "reported by the drive\r\nsecond line of the note",
        "LD X000",
        ";X000=start button",
        "ANI M10",
        "OUT Y000",
        ";Y000=conveyor motor",
        "<motor contactor",
        "LD M8000",
        "MOV D0 D1",
        "ASC AB CD D100",
        "OUT Y1 K",
        "END",
    });
    // A statement the library refused stays red.
    program.Rows()[10].extra = 1;
    IL()->RebuildList();
    // Value lines under MOV, as the value display inserts them.
    ILGridModel& grid = IL()->Editor().Grid();
    const int32_t mov = IL()->Editor().RowToItem(8);
    const int32_t deviceComment = IL()->Editor().RowToItem(2);
    const int32_t asc = IL()->Editor().RowToItem(9);
    const int32_t invalid = IL()->Editor().RowToItem(10) + 1;
    ASSERT_EQ(List().Content().ItemText(mov, 1), "MOV");
    ILGridItem values;
    values[1] = {"   (D0=100)", kILValueColour};
    values[2] = {"(D1=100)", kILValueColour};
    grid.InsertItem(mov + 1, values);
    IL()->GridChanged(mov + 1);
    // The long comment line is the selected one: its outline shows it whole.
    IL()->List().setFocus();
    QApplication::processEvents();
    List().viewport()->repaint();
    const QString file = SaveScreenshot(window, QStringLiteral("il_view_grid"));
    ASSERT_FALSE(file.isEmpty());

    const QImage image = window.grab().toImage();
    EXPECT_GT(CountColour(List(), image, 1, 0, kILCommentColour), 10) << "line comment";
    EXPECT_GT(CountColour(List(), image, deviceComment, 2, kILCommentColour), 10) << "device comment";
    EXPECT_GT(CountColour(List(), image, mov + 1, 1, kILValueColour), 10) << "value line";
    EXPECT_GT(CountColour(List(), image, invalid, 1, kILInvalidColour), 10) << "invalid statement";
    EXPECT_EQ(List().Content().ItemText(invalid, 1), "OUT Y1 K");
    EXPECT_EQ(List().Content().ItemText(asc + 1, 2), "AB CD");
    EXPECT_EQ(List().Content().ItemText(asc + 1, 3), "D100");
}

} // namespace
} // namespace qv::test
