// Paints a ladder program of every cell kind, with device comments and live
// values, into an image through the Qt drawing context, to look at.
#include "core/ladder/CLadderProgram.h"
#include "core/services/PzSettings.h"
#include "editors/ladder/CLadderCellPainter.h"
#include "editors/ladder/LadderOnlineHooks.h"
#include "editors/ladder/LadderViewGeometry.h"
#include "editors/ladder/LadderZoom.h"
#include "platform/qt/QtDrawContext.h"
#include "support/LadderEditHarness.h"
#include "support/LadderRowText.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

// Answers as a simulator would, with values fixed by device letter and number, so the picture is
// the same on each run. Even X inputs are on and odd ones off: X000 reads 1, X001 reads 0.
class FixedSimImage : public SimulationImageReader {
public:
    // The mode matters only for devices other than X, Y, M and T: D0 reads 100000 in mode 32, a
    // value too big for 16 bits, and 40 in other modes.
    bool GetSimDeviceValue(const std::string& device, int32_t number, int32_t& value,
                           int32_t mode) const override {
        if (device == "X")
            value = number % 2 == 0 ? 1 : 0;
        else if (device == "Y" || device == "M")
            value = 1;
        else if (device == "T")
            value = 12;
        else
            value = mode == 32 ? 100000 + number : 40 + number;
        return true;
    }
    // The previous scan is 0 for each bit, so X002, which reads 1 now, has changed from 0 to 1.
    bool GetPreviousScanBit(char, int32_t, int32_t& value) const override {
        value = 0;
        return true;
    }
};

// Holds one program with the painter, comments, aliases and live values used to paint it. The
// painter points at aliases and the hooks reach lists and image through the fixture, so these
// members must outlive every painting.
class LadderPicture : public ::testing::Test {
protected:
    void SetUp() override {
        SetLadderZoomFactor(1.0f);
        test::BuildRows(program, {
                                     "L:P5 X:X000| /:X001 ^:X002 v:X003 I - - (:Y000",
                                     ". =:>= c:D0 C:K10 - - - - (:T5",
                                     ". X:M0 - - - - B:DMOV#3 b:D0 E:D2",
                                     ". X:X004 - - - - - - (/:M1",
                                     ". X:X005 - - - - - - S:FEND",
                                     ". X:X006 - - - - - - >:002",
                                     ". . . . . . . . END",
                                 });
        // Blanks part the cells in the row texts above, so an operand with a blank of its own is
        // set on the cell directly.
        program.rows[1]->cells.back()->text = "T5 K100";
        // The picture's one selected contact, X005, whose colour the offline check counts.
        program.rows[4]->cells[1]->selected = 1;
        program.commentDisplayFlags = {1, 1, 1, 0};
        comments.comments = {
            {"X000", std::string("启动按钮")},       {"X001", std::string("停止按钮常闭触点")},
            {"Y000", std::string("运行指示灯输出")}, {"D0", std::string("设定值")},
            {"T5", std::string("延时十秒")},         {"M0", "Auto mode on"}};
        aliases = {{5, "START"}};
        painter.labelAliases = &aliases;
        painter.pen = Pen{PenStyle::Solid, 1, Rgb(0, 0, 0)};
        painter.cellFont = LadderCellFont(1.0f, 96, 400);
        std::vector<MonitorValueRecord> before, now;
        for (auto [name, value] :
             std::initializer_list<std::pair<const char*, int32_t>>{{"X002", 0}, {"X003", 1}})
            before.push_back(MakeMonitorValueRecord(name, value));
        for (auto [name, value] : std::initializer_list<std::pair<const char*, int32_t>>{{"X000", 1},
                                                                                         {"X001", 0},
                                                                                         {"X002", 1},
                                                                                         {"X003", 0},
                                                                                         {"Y000", 1},
                                                                                         {";T5", 37},
                                                                                         {"D0", 5},
                                                                                         {"M0", 1},
                                                                                         {"#D0", 70000},
                                                                                         {"#D2", 123456},
                                                                                         {"M1", 0},
                                                                                         {"X004", 1}})
            now.push_back(MakeMonitorValueRecord(name, value));
        // The order matters: the first list becomes the earlier state, so X002 goes from 0 to 1
        // and X003 from 1 to 0. Swapped, both would change the other way.
        lists.TakeUpdate(before);
        lists.TakeUpdate(now);
    }
    void TearDown() override {
        // The hooks are global and their functions capture the fixture, so left in place they
        // would point at a destroyed object in the next test. The zoom is shared in the same way.
        SetLadderOnlineHooks({});
        SetLadderZoomFactor(1.0f);
    }

    // Lays the program out and paints it as the view's rows are painted.
    QImage PaintProgram() {
        LadderViewGeometry geometry;
        geometry.SetRowSpanFrom(program);
        geometry.LayoutRows(program);
        const int32_t last = program.GetMaxUsedColumns();
        // Leaves room beyond the right rail: with last at 9 the image is 12.3 cells wide, and the
        // rail stands 10 cells plus the left margin from the edge.
        QImage image(int((last + 3.3) * geometry.cellWidth), geometry.GetRowsBottom(program) + 10,
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter qp(&image);
        QtDrawContext dc(qp);
        const int32_t x0 = LadderLeftMargin(geometry.cellWidth);
        const int32_t x1 = int32_t((last + 1) * geometry.cellWidth + x0);
        dc.SetPen(painter.pen);
        dc.DrawLine({x0, 0}, {x0, image.height()});
        dc.DrawLine({x1, 0}, {x1, image.height()});
        for (const auto& row : program.rows) {
            // Links are drawn in a second pass, after all cells of the row, so that no cell of the
            // same row can paint over one.
            for (const auto& cell : row->cells)
                cell->Paint(dc, painter, *row, &comments, nullptr);
            for (const auto& cell : row->cells)
                if (cell->verticalLink) painter.DrawVerticalLink(dc, *row, cell->column);
        }
        return image;
    }
    // Returns an empty string when the image cannot be written, which is what the tests check. A
    // folder that could not be made shows up in the same way.
    static QString Save(const QImage& image, const QString& name) {
        const QString folder = QStringLiteral(QORVEN_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        return image.save(path) ? path : QString();
    }
    // Counts exact matches only. Pixels blended at the smoothed edges of lines or letters are left
    // out, so 0 means that the pure colour is absent.
    int CountColour(const QImage& image, QRgb colour) const {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour) ++n;
        return n;
    }

    CLadderProgram program;
    CLadderCellPainter painter;
    test::MapComments comments;
    std::vector<PLabelAlias> aliases;
    MonitorValueLists lists;
    FixedSimImage image;
};

TEST_F(LadderPicture, EveryCellKindOfflineMonitoredAndSimulated) {
    const QImage offline = PaintProgram();
    EXPECT_FALSE(Save(offline, "ladder_cells_offline").isEmpty());
    // No hook is set yet, so the live values taken in SetUp must not show. Blue is the colour that
    // the monitored picture has to contain.
    EXPECT_EQ(CountColour(offline, qRgb(0, 0, 255)), 0);
    EXPECT_GT(CountColour(offline, qRgb(200, 227, 255)), 0); // the selected contact

    LadderOnlineHooks hooks;
    hooks.isMonitoring = [] { return true; };
    hooks.isSimulating = [] { return false; };
    hooks.activeMonitorLists = [this] { return &lists; };
    SetLadderOnlineHooks(hooks);
    const QImage monitored = PaintProgram();
    EXPECT_FALSE(Save(monitored, "ladder_cells_monitored").isEmpty());
    EXPECT_GT(CountColour(monitored, qRgb(0, 0, 255)), 0);

    // The monitor lists stay in the hooks, but monitoring now answers no, so the green counted
    // below has to come from the simulation.
    hooks.isMonitoring = [] { return false; };
    hooks.isSimulating = [] { return true; };
    hooks.simulationImage = [this] { return &image; };
    SetLadderOnlineHooks(hooks);
    // Touches only the simulated picture, since the other two are already painted.
    painter.hexDisplay = 1;
    const QImage simulated = PaintProgram();
    EXPECT_FALSE(Save(simulated, "ladder_cells_simulated").isEmpty());
    EXPECT_GT(CountColour(simulated, qRgb(0, 170, 0)), 0);
}

// The Qt context, noting each line of text it is asked to draw with the
// font set last.
class TextNotingContext : public QtDrawContext {
public:
    using QtDrawContext::QtDrawContext;
    // Keeps its own copy of the font, because the context's current font changes between lines.
    struct Line {
        Point at;
        std::string text;
        Font font;
    };
    // Notes the font and still passes it on, so the real drawing goes ahead as without the noting.
    void SetFont(const Font& font) override {
        m_font = font;
        QtDrawContext::SetFont(font);
    }
    void TextOut(Point topLeft, const std::string& text) override {
        lines.push_back({topLeft, text, m_font});
        QtDrawContext::TextOut(topLeft, text);
    }
    std::vector<Line> lines;

private:
    // Text drawn before the first SetFont is noted with a default font.
    Font m_font;
};

// The first and the last pixel row that a line of text inks, drawn alone.
std::pair<int, int> InkedRows(const TextNotingContext::Line& line, QSize size) {
    // A blank image of the picture's size lets the line be drawn at its own place with no other
    // ink near it, so the rows found for two lines can be compared.
    QImage alone(size, QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter qp(&alone);
        QtDrawContext dc(qp);
        dc.SetFont(line.font);
        dc.SetTextColour(Rgb(0, 0, 0));
        // An opaque background could colour pixels around the letters, and these would count as
        // ink.
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.TextOut(line.at, line.text);
    }
    // Both stay -1 when nothing is inked. Ink on rows 20 to 29 gives {20, 29}: first is set once,
    // and last moves down with each inked row.
    int first = -1, last = -1;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            if (alone.pixel(x, y) != qRgb(255, 255, 255)) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

// A two-line device comment under a contact, drawn at every zoom of the
// zoom list with the fonts of the screen: the second line's ink starts
// below the first line's.
TEST_F(LadderPicture, TheLinesOfADeviceCommentStandApartAtEveryZoom) {
    // With a Chinese character counted as two columns, the first line expected below takes 8 + 1 +
    // 1 = 10 columns, and P2 is left for the second.
    const std::string comment = std::string("温度设定 SP2");
    // The loop has no condition of its own. It ends at the bottom, after the check, so the largest
    // zoom is tested too.
    for (float zoom = ZoomOfComboItem(0);; zoom = ZoomedIn(zoom)) {
        SCOPED_TRACE(zoom);
        SetLadderZoomFactor(zoom);
        const int32_t w = LadderCellWidth(zoom);
        const int32_t p = LadderRowPitch(w);
        // Two row pitches high, with a picture larger than the cell: a width of 60 and a pitch of
        // 40 give a cell of 61 by 81 in a picture of 100 by 120, so text that runs over the cell's
        // edge is still caught.
        const Rect cell{0, 0, w + 1, 2 * p + 1};
        QImage picture(w + 40, 2 * p + 40, QImage::Format_RGB32);
        picture.fill(Qt::white);
        // Declared outside the block, as the lines are needed after the painter and its context
        // are gone.
        std::vector<TextNotingContext::Line> lines;
        {
            QPainter qp(&picture);
            TextNotingContext dc(qp);
            // SetUp made the font for zoom 1, so it has to be made again for each zoom.
            painter.cellFont = LadderCellFont(zoom, 96, 400);
            painter.elementText = "X000";
            painter.commentText = comment;
            painter.DrawCell(LadderDrawStyle::OpenContact, dc, cell, false, true, 0);
            // The context notes the element's text as well; the font face picks out the lines of
            // the comment.
            for (const TextNotingContext::Line& line : dc.lines)
                if (line.font.face == "Courier New") lines.push_back(line);
        }
        // Stops the test here, because both lines are indexed next.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].text, std::string("温度设定 S"));
        EXPECT_EQ(lines[1].text, "P2");
        const auto [firstTop, firstBottom] = InkedRows(lines[0], picture.size());
        const auto [secondTop, secondBottom] = InkedRows(lines[1], picture.size());
        // A line without ink would report -1, and any second line would then pass as lying below
        // it.
        ASSERT_GE(firstTop, 0);
        ASSERT_GE(secondTop, 0);
        // The lines may touch but not share a row: if the first ends on row 29, the second may
        // start on row 30.
        EXPECT_GT(secondTop, firstBottom) << "the second line is drawn over the first";
        // The zoom is reached by repeated steps in floating point, so it is compared with a
        // tolerance. Only this size is saved as a picture.
        if (std::abs(zoom - 1.0f) < 0.01f) {
            EXPECT_FALSE(Save(picture, "ladder_comment_lines_100").isEmpty());
        }
        if (!CanZoomIn(zoom)) break;
    }
}

} // namespace
} // namespace qv
