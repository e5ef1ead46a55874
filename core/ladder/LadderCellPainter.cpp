/*
 * Draws one ladder cell as lines, boxes and text inside a given rectangle. All proportions come
 * from the cell's width: the element takes a part four fifths of the width high, with the rung
 * line through its middle, and the comment gets whatever height is left below. The style picks the
 * symbol, and neighbouring cells join up because their lines run to the shared cell edge at the
 * same height. The selection fill goes down first so that everything else lies over it.
 */
#include "core/ladder/LadderCellPainter.h"

namespace qv {

// The height of the rectangle plays no part, so cells with the same top and width share one line.
// With top 100 and width 60 the element part is 48 high and the line lies at 124.
int32_t LadderRungLineY(const Rect& rect) {
    return rect.top + ((rect.right - rect.left) * 4 / 5) / 2;
}

void SimpleLadderCellPainter::DrawCell(LadderDrawStyle style, DrawContext& dc, const Rect& rect,
                                       bool selected, bool showComment, int32_t /*monitorFlag*/) {
    if (selected) dc.FillRect(rect, kLadderSelectionColour);
    const int32_t w = rect.right - rect.left;
    const int32_t part = w * 4 / 5; // height of the element part; comments go below it
    const int32_t y = LadderRungLineY(rect);
    const int32_t l = rect.left, r = rect.right;
    // For a width of 60, third is 20 and bar is 9, so symbols reach from 9 above the rung line to
    // 9 below it. Right-hand strokes are measured back from r, which leaves the pixels lost in the
    // division in the middle gap.
    const int32_t third = w / 3, bar = part / 5;
    const Rect textRect{l, rect.top, r, y - bar};
    dc.SetPen(Pen{});
    dc.SetTextColour(Rgb(0, 0, 0));
    // Text must not paint its own background, or it would blot out the selection colour behind it.
    dc.SetBackgroundMode(BackgroundMode::Transparent);

    auto line = [&dc](int32_t x1, int32_t y1, int32_t x2, int32_t y2) { dc.DrawLine({x1, y1}, {x2, y2}); };
    auto contact = [&] {
        line(l, y, l + third, y);
        line(l + third, y - bar, l + third, y + bar);
        line(r - third, y - bar, r - third, y + bar);
        line(r - third, y, r, y);
        dc.DrawText(elementText, textRect, TextFormat::Center | TextFormat::SingleLine);
    };
    // Unlike a contact, a coil has no line on its right side: the rung ends at it.
    auto coil = [&] {
        line(l, y, l + third, y);
        line(l + third, y - bar, l + third, y + bar);
        line(r - third, y - bar, r - third, y + bar);
        dc.DrawText(elementText, textRect, TextFormat::Center | TextFormat::SingleLine);
    };
    auto boxText = [&] {
        dc.DrawText(elementText, {l, y - bar, r, y + bar},
                    TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine);
    };

    switch (style) {
    case LadderDrawStyle::Empty:
        break;
    case LadderDrawStyle::HorizontalLine:
        line(l, y, r, y);
        break;
    case LadderDrawStyle::Label:
        dc.DrawText(elementText, {l, y - bar, r, y + bar}, TextFormat::Left | TextFormat::SingleLine);
        break;
    case LadderDrawStyle::OpenContact:
        contact();
        break;
    case LadderDrawStyle::ClosedContact:
        contact();
        line(l + third, y + bar, r - third, y - bar);
        break;
    case LadderDrawStyle::RisingContact:
        contact();
        line(l + w / 2, y + bar, l + w / 2, y - bar);
        break;
    case LadderDrawStyle::FallingContact:
        contact();
        line(l + w / 2, y - bar, l + w / 2, y + bar);
        break;
    case LadderDrawStyle::Inverter:
        line(l, y, r, y);
        line(l + third, y + bar, r - third, y - bar);
        break;
    case LadderDrawStyle::CompareHead:
    // The right side stays open, since a box spans several cells. With head, middle and end cells
    // 60 wide starting at 0, the top and bottom edges run unbroken from x 20 to x 160, where the
    // end cell closes them.
    case LadderDrawStyle::BoxHead:
        line(l, y, l + third, y);
        line(l + third, y - bar, l + third, y + bar);
        line(l + third, y - bar, r, y - bar);
        line(l + third, y + bar, r, y + bar);
        boxText();
        break;
    case LadderDrawStyle::CompareMiddle:
    case LadderDrawStyle::BoxMiddle:
        line(l, y - bar, r, y - bar);
        line(l, y + bar, r, y + bar);
        boxText();
        break;
    case LadderDrawStyle::CompareEnd:
    case LadderDrawStyle::BoxEnd:
        line(l, y - bar, r - third, y - bar);
        line(l, y + bar, r - third, y + bar);
        line(r - third, y - bar, r - third, y + bar);
        if (style == LadderDrawStyle::CompareEnd) line(r - third, y, r, y); // the contact goes on
        boxText();
        break;
    case LadderDrawStyle::Coil:
        coil();
        break;
    case LadderDrawStyle::InvertedCoil:
        coil();
        line(l + third, y + bar, r - third, y - bar);
        break;
    case LadderDrawStyle::SingleInstruction:
    case LadderDrawStyle::End:
        line(l, y, l + third, y);
        // The white fill also covers the selection colour inside the box, so a selected cell shows
        // it only around the box.
        dc.SetBrush(Brush{true, Rgb(255, 255, 255)});
        dc.DrawRectangle({l + third, y - bar, r, y + bar + 1});
        dc.DrawText(style == LadderDrawStyle::End ? std::string("END") : elementText,
                    {l + third, y - bar, r, y + bar},
                    TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine);
        break;
    case LadderDrawStyle::Connector:
        // A line ending in an arrow head, the connector number above it.
        line(l, y, r - third / 2, y);
        // Both strokes run back from the tip: in a cell 60 wide, from x 50 to x 40, 4 above and 4
        // below the line.
        line(r - third / 2, y, r - third, y - bar / 2);
        line(r - third / 2, y, r - third, y + bar / 2);
        dc.DrawText(elementText, textRect, TextFormat::Center | TextFormat::SingleLine);
        break;
    }
    // Drawn for every style, Empty included. A cell no higher than four fifths of its width leaves
    // the comment no room.
    if (showComment && !commentText.empty())
        dc.DrawText(commentText, {l, rect.top + part, r, rect.bottom},
                    TextFormat::Left | TextFormat::WordBreak);
}

} // namespace qv
