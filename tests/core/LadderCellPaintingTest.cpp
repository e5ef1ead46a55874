/*
 * Checks how ladder cells are measured and painted. A cell works out its rectangle from its row,
 * its column and the zoom, fills the painter's text and comment slots, and then asks the painter
 * for one style. Most tests put a recording painter at that end, so they see the choice of style
 * and slots without any drawing; the last two use the simple painter and read the calls its draw
 * context recorded. Painter slots live on between calls, so a cell has to overwrite or clear what
 * the previous cell left there.
 */
#include "core/ladder/CLadderProgram.h"
#include "core/devices/DeviceCommentSource.h"
#include "core/ladder/LadderCellPainter.h"
#include "support/LadderRowText.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <map>

namespace qv {
namespace {

using test::RecordingDrawContext;

// Comment store backed by a map. A device that is not in the map gives an empty string, so callers
// cannot tell a missing entry from an empty one; the D8100 entry of the fixture's project store
// relies on this.
class MapComments : public DeviceCommentSource {
public:
    explicit MapComments(std::map<std::string, std::string> comments) : m_comments(std::move(comments)) {}
    std::string GetComment(const std::string& device) const override {
        auto it = m_comments.find(device);
        return it == m_comments.end() ? std::string() : it->second;
    }

private:
    std::map<std::string, std::string> m_comments;
};

// Records which style was asked for with which slots.
class RecordingPainter : public LadderCellPainter {
public:
    double ZoomFactor() const override { return zoom; }
    int32_t MonitorDisplayFlag() const override { return 1; }
    // Keeps the arguments of the latest call only, so a test must check them before the next
    // Paint. The text and comment slots are not arguments: they are set on the painter beforehand
    // and read from there.
    void DrawCell(LadderDrawStyle s, DrawContext&, const Rect& r, bool sel, bool comment,
                  int32_t flag) override {
        style = s;
        rect = r;
        selected = sel;
        showComment = comment;
        monitorFlag = flag;
        ++calls;
    }
    double zoom = 1.0;
    LadderDrawStyle style = LadderDrawStyle::Empty;
    Rect rect;
    bool selected = false, showComment = false;
    int32_t monitorFlag = 0, calls = 0;
};

class LadderCellPainting : public ::testing::Test {
protected:
    LadderCellPainting() {
        // The first cell is column -1, so X0 stands at column 0 and the D8100 coil at column 1.
        test::BuildRows(program, {". X:X0 (:D8100"});
        row = program.rows[0].get();
        // This is the top edge, 100, of the rectangles expected for this row.
        row->yPosition = 100;
    }
    CLadderCell& Cell(int32_t column) { return *row->GetCellAt(column); }

    CLadderProgram program;
    // Points into program.rows, which owns the row, so it is valid only while that row stays in
    // the program.
    CLadderRow* row;
    RecordingDrawContext dc;
    RecordingPainter painter;
    // The project knows D8100 but has an empty comment for it, which must count as no comment and
    // let the special store answer. D100 is the reverse: the special store has a note that must
    // not show up, because D100 is not a special device.
    MapComments project{{{"X0", "start button"}, {"D8100", ""}}};
    MapComments special{{{"D8100", "scan time"}, {"D100", "never asked"}, {"W5", "link word"}}};
};

TEST_F(LadderCellPainting, CellRectanglesAtZoomOne) {
    struct Case {
        int32_t column;
        Rect expected;
    };
    // Neighbouring cells share a pixel column: the step is 73 but a rectangle is 74 wide, so
    // column 0 covers 95 to 169 and column 1 starts at 95 + 73 = 168.
    for (Case c :
         {Case{-1, {0, 100, 95, 159}}, Case{0, {95, 100, 169, 159}}, Case{1, {168, 100, 242, 159}}}) {
        CLadderCell cell(row);
        cell.column = c.column;
        EXPECT_EQ(cell.GetCellRect(*row, 1.0), c.expected) << c.column;
    }
    program.commentDisplayFlags[0] = 1; // comments under the elements: twice as high
    EXPECT_EQ(Cell(0).GetCellRect(*row, 1.0).Height(), 117);
    EXPECT_EQ(LadderCellWidth(1.0), 73);
    // 73 * 1.5 is 109.5, which must come out as 110.
    EXPECT_EQ(LadderCellWidth(1.5), 110);
    // The shared edge pixel is not scaled. The width is 2 * 73 + 1 = 147, from 190 to 337, and the
    // height with comments is 2 * 116 + 1 = 233, not 2 * 117.
    EXPECT_EQ(Cell(0).GetCellRect(*row, 2.0), (Rect{190, 100, 337, 333}));
}

TEST_F(LadderCellPainting, CommentsComeFromTheProjectThenTheSpecialStore) {
    struct Case {
        std::string text;
        LadderCellKind kind;
        std::string comment;
    };
    const Case cases[] = {
        {"X0", CellOpenContact, "start button"},
        {"D8100", CellCoil, "scan time"},        // no project comment: the special note
        {"D100", CellCoil, ""},                  // not a special device
        {"MOV K1 W5", CellBoxHead, "link word"}, // every W device is special
    };
    program.commentDisplayFlags[0] = 1;
    for (const Case& c : cases) {
        CLadderCell& cell = Cell(1);
        cell.kind = c.kind;
        cell.text = c.text;
        // For the box head the comment belongs to W5, the last word of its text, while elementText
        // still receives the whole text.
        cell.Paint(dc, painter, *row, &project, &special);
        EXPECT_EQ(painter.commentText, c.comment) << c.text;
        EXPECT_EQ(painter.elementText, c.text);
        EXPECT_TRUE(painter.showComment);
    }
    program.commentDisplayFlags[0] = 0; // comments hidden: none is fetched
    // X0 has a project comment and the last case left "link word" in the slot, so an empty result
    // shows both that nothing was fetched and that the slot was cleared.
    Cell(0).Paint(dc, painter, *row, &project, &special);
    EXPECT_EQ(painter.commentText, "");
    EXPECT_FALSE(painter.showComment);
}

TEST_F(LadderCellPainting, EveryKindGoesToItsStyleWithItsSlots) {
    struct Case {
        LadderCellKind kind;
        int32_t isLast;
        LadderDrawStyle style;
        bool text, comment;
    };
    using S = LadderDrawStyle;
    // Columns are kind, isLast, expected style, and whether the text and comment slots are filled.
    // An end cell gets its end style only with isLast set; with 0 it is drawn as a middle cell.
    const Case cases[] = {
        {CellEmpty, 0, S::Empty, false, false},
        {CellHorizontalLine, 0, S::HorizontalLine, false, false},
        {CellLabel, 0, S::Label, true, true},
        {CellOpenContact, 0, S::OpenContact, true, true},
        {CellClosedContact, 0, S::ClosedContact, true, true},
        {CellRisingContact, 0, S::RisingContact, true, true},
        {CellFallingContact, 0, S::FallingContact, true, true},
        {CellInverter, 0, S::Inverter, false, false},
        {CellCompareHead, 0, S::CompareHead, true, true},
        {CellCompareMiddle, 0, S::CompareMiddle, true, true},
        {CellCompareEnd, 1, S::CompareEnd, true, true},
        {CellCompareEnd, 0, S::CompareMiddle, true, true},
        {CellCoil, 0, S::Coil, true, true},
        {CellInvertedCoil, 0, S::InvertedCoil, true, true},
        {CellBoxHead, 0, S::BoxHead, true, true},
        {CellBoxMiddle, 0, S::BoxMiddle, true, true},
        {CellBoxEnd, 1, S::BoxEnd, true, true},
        {CellBoxEnd, 0, S::BoxMiddle, true, true},
        {CellSingleInstruction, 0, S::SingleInstruction, true, true},
        {CellConnector, 0, S::Connector, true, false},
    };
    program.commentDisplayFlags[0] = 1;
    for (const Case& c : cases) {
        CLadderCell cell(row);
        cell.column = 0;
        cell.kind = c.kind;
        cell.isLast = c.isLast;
        // Each kind gets a device with a known comment, so an empty comment slot can only come
        // from the kind.
        cell.text = "X0";
        cell.selected = 1;
        // Seeded so that a kind without text fails unless Paint clears the slot.
        painter.elementText = "stale";
        cell.Paint(dc, painter, *row, &project, &special);
        EXPECT_EQ(painter.style, c.style) << static_cast<int32_t>(c.kind);
        EXPECT_EQ(painter.elementText, c.text ? "X0" : "") << static_cast<int32_t>(c.kind);
        EXPECT_EQ(painter.commentText, c.comment ? "start button" : "") << static_cast<int32_t>(c.kind);
        EXPECT_TRUE(painter.selected);
        EXPECT_EQ(painter.monitorFlag, 1);
    }
    // END keeps whatever the text slot holds; its style draws its own text.
    CLadderCell end(row);
    end.kind = CellEnd;
    end.text = "END";
    painter.elementText = "before";
    end.Paint(dc, painter, *row, &project, &special);
    EXPECT_EQ(painter.style, LadderDrawStyle::End);
    EXPECT_EQ(painter.elementText, "before");
}

TEST_F(LadderCellPainting, SimplePainterDrawsThroughTheDrawContext) {
    SimpleLadderCellPainter simple;
    CLadderCell line(row);
    line.column = 0;
    line.kind = CellHorizontalLine;
    line.selected = 1;
    line.Paint(dc, simple, *row, &project, &special);
    // y = top + ((right - left) * 4 / 5) / 2 = 100 + (74 * 4 / 5) / 2 = 129
    EXPECT_EQ(dc.CallsStartingWith("fill"), (std::vector<std::string>{"fill 95,100-169,159 #c8e3ff"}));
    EXPECT_EQ(dc.CallsStartingWith("line"), (std::vector<std::string>{"line 95,129-169,129"}));

    // Drops the selection fill of the line cell, which would break the last check. The texts are
    // not cleared, so the line must not have written any.
    dc.calls.clear();
    program.commentDisplayFlags[0] = 1;
    Cell(0).Paint(dc, simple, *row, &project, &special);
    EXPECT_EQ(dc.texts, (std::vector<std::string>{"X0", "start button"}));
    EXPECT_TRUE(dc.CallsStartingWith("fill").empty());
}

TEST(SimpleLadderCellPainter, EveryStyleButTheEmptyCellDrawsSomething) {
    SimpleLadderCellPainter painter;
    painter.elementText = "D0";
    // A fresh context in each round keeps the count to one style. Fills are not counted, only
    // lines and texts, and the element text is set so that a style drawing nothing but its text
    // still counts.
    for (int32_t style = 0; style < kLadderCellKindCount; ++style) {
        RecordingDrawContext dc;
        painter.DrawCell(LadderDrawStyle(style), dc, {0, 0, 74, 59}, false, false, 0);
        const size_t drawn = dc.CallsStartingWith("line").size() + dc.texts.size();
        EXPECT_EQ(drawn == 0, style == int32_t(LadderDrawStyle::Empty)) << style;
    }
}

} // namespace
} // namespace qv
