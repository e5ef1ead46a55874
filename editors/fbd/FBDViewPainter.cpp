/*
 * Draws an FBD program in layers, from the background up to the marks of a running mouse
 * operation. PaintFBDView clears the exposed part, then shows either the locked text or the
 * diagram with the marks on top. DrawFBDProgram walks the stacked networks from the first one in
 * sight and stops below the exposed part; DrawFBDNetwork paints bands first, then line comments,
 * blocks and links. Networks must be laid out beforehand, since the search and the early stop rely
 * on their positions. Pens, brushes and fonts are set between SaveState and RestoreState, so they
 * do not leak into the next layer.
 */
#include "editors/fbd/FBDViewPainter.h"

#include "core/element/CElement.h"
#include "core/fbd/CFBDLink.h"
#include "core/fbd/CFBDNetwork.h"
#include "core/fbd/CFBDProgram.h"
#include "core/fbd/CLineComment.h"

#include <algorithm>

namespace qv {
namespace {

// Networks stand 15 pixels apart.
constexpr int32_t kFbdNetworkGap = 15;
// Blocks start 50 pixels from the left.
constexpr int32_t kFbdLeftMargin = 50;

// Includes the gap below the network: top 100 and height 60 give 175.
int32_t NetworkBottom(const CFBDNetwork& network) {
    return network.GetTop() + network.GetHeight() + kFbdNetworkGap;
}

// Bands and line-comment frames reach to the visible right, or past the
// widest network when that lies further right.
int32_t BandRight(const FBDPaintArea& area) {
    // With a widest network of 900 the limit is 950, so a visible right of 800 gives 950 and one
    // of 1000 stays 1000.
    const int32_t widest = area.maxNetworkWidth + kFbdLeftMargin;
    return area.visible.right < widest ? widest : area.visible.right;
}

} // namespace

// The binary search needs bottoms that do not decrease along the list. For bottoms 75, 150 and
// 225, a visible top of 150 gives index 1, as a bottom exactly on the edge still counts.
size_t FirstVisibleNetwork(const CFBDProgram& program, int32_t visibleTop) {
    const auto& networks = program.m_networks;
    const auto first =
        std::partition_point(networks.begin(), networks.end(),
                             [visibleTop](const CFBDNetwork& n) { return NetworkBottom(n) < visibleTop; });
    return size_t(first - networks.begin());
}

void DrawFBDLink(DrawContext& dc, CFBDLink& link, const FBDViewStyle& style) {
    // Must run before the route points are read below; it is also why the link is not const.
    link.UpdateRoute();
    dc.SaveState();
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetPen(link.m_selected ? style.element.selectionPen : style.linkPen);
    dc.DrawPolyline({link.m_routeStart, link.m_corner1, link.m_corner2, link.m_routeEnd, link.m_routeEnd});
    dc.RestoreState();
}

void DrawFBDLineComment(DrawContext& dc, const CLineComment& comment, const FBDViewStyle& style,
                        const FBDPaintArea& area) {
    dc.SaveState();
    dc.SetPen(style.lineCommentPen);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    int32_t lines = 0;
    const std::string wrapped = CLineComment::WrapText(comment.GetText(), lines);
    const Point at = comment.GetPosition();
    // A comment placed further right than the margin can reach past the bands: at x 60 with a
    // widest network of 900, the right edge is at least 960, not 950.
    const Rect rect{at.x, at.y, std::max(BandRight(area), area.maxNetworkWidth + at.x),
                    at.y + comment.GetHeight()};
    // An unselected comment gets no fill, so a band painted earlier stays visible behind its text.
    // The fill must come before the text, which it would cover.
    if (comment.m_selected && !area.printing) {
        dc.SetBrush(Brush{true, Rgb(255, 255, 255)});
        dc.DrawRectangle(rect);
    }
    dc.SetFont(style.lineCommentFont);
    dc.SetTextColour(style.lineCommentTextColour);
    // NoPrefix shows an ampersand as written, and NoClip lets long text run beyond the rectangle.
    dc.DrawText(wrapped, rect,
                TextFormat::Left | TextFormat::Top | TextFormat::NoPrefix | TextFormat::NoClip);
    dc.RestoreState();
}

void DrawFBDNetwork(DrawContext& dc, CFBDNetwork& network, const CFBDProgram& program,
                    const FBDViewStyle& style, const FBDPaintArea& area) {
    const int32_t right = BandRight(area);
    const bool commentsShown = program.m_commentsShown != 0;
    // With comments hidden the area starts 3 pixels higher: top 100 and band height 20 give 120 or
    // 117. An area height of 40 then ends it at 175 or 172.
    const int32_t areaTop = network.GetTop() + network.m_bandHeight - (commentsShown ? 0 : 3);
    const Rect elementArea{kFbdLeftMargin, areaTop, right, areaTop + network.m_areaHeight + kFbdNetworkGap};
    dc.SaveState();
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    // A network changed since its last compile stands on a grey band, on
    // paper too.
    if (!network.m_compiled) {
        dc.SetPen(style.networkBandPen);
        dc.SetBrush(style.networkBandBrush);
        // The bands follow m_commentsShown, while the comment texts further down follow
        // m_lineCommentsShown, a separate flag.
        if (commentsShown) {
            for (const CLineComment& comment : network.m_lineComments)
                dc.DrawRectangle({kFbdLeftMargin, comment.m_y, right, comment.m_y + comment.GetHeight()});
        }
        dc.DrawRectangle(elementArea);
    }
    // Painted after the grey band so that the selection shows over it. A network that is only
    // touched gets just its selected line comments filled; the element area needs m_selected.
    if ((network.m_touched || network.m_selected) && !area.printing) {
        dc.SetPen(style.selectedNetworkPen);
        dc.SetBrush(style.selectedNetworkBrush);
        if (commentsShown) {
            for (const CLineComment& comment : network.m_lineComments) {
                if (comment.m_selected)
                    dc.DrawRectangle({kFbdLeftMargin, comment.m_y, right, comment.m_y + comment.GetHeight()});
            }
        }
        if (network.m_selected) dc.DrawRectangle(elementArea);
    }
    dc.RestoreState();
    if (program.m_lineCommentsShown) {
        for (const CLineComment& comment : network.m_lineComments)
            DrawFBDLineComment(dc, comment, style, area);
    }
    // Only the horizontal position is tested here, as DrawFBDProgram has already chosen the
    // networks by height. A block that merely touches the visible edge is skipped.
    for (const auto& element : network.m_elements) {
        if (area.printing || (area.visible.left < element->m_x + element->CalcTextWidth() &&
                              element->m_x < area.visible.right))
            element->Draw(dc);
    }
    // Links come after the blocks, so they lie over them, and are drawn without a visibility test.
    for (CFBDLink& link : network.m_links)
        DrawFBDLink(dc, link, style);
}

void DrawFBDProgram(DrawContext& dc, CFBDProgram& program, const FBDViewStyle& style,
                    const FBDPaintArea& area) {
    // An empty exposed rectangle stands for the whole visible area.
    const Rect& shown = area.exposed.IsEmpty() ? area.visible : area.exposed;
    for (size_t i = FirstVisibleNetwork(program, shown.top); i < program.m_networks.size(); ++i) {
        CFBDNetwork& network = program.m_networks[i];
        // Later networks lie lower still, so the loop can end. With a bottom of 600, a network at
        // 615 is drawn and one at 616 is not.
        if (network.GetTop() - kFbdNetworkGap > shown.bottom) break;
        DrawFBDNetwork(dc, network, program, style, area);
    }
}

void PaintFBDView(DrawContext& dc, CFBDProgram* program, const FBDViewStyle& style, const FBDPaintArea& area,
                  const FBDTransientMarks& marks, const std::string& lockedText) {
    // The background covers what is repainted; the diagram's extent beyond
    // the exposed part is never touched.
    const Rect& exposed = area.exposed.IsEmpty() ? area.visible : area.exposed;
    dc.FillRect(exposed, Rgb(255, 255, 255));
    // Tested before the null check, so the message appears even without a program.
    if (!lockedText.empty()) {
        dc.SaveState();
        dc.SetFont(style.element.boldFont);
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.SetTextColour(Rgb(255, 0, 0));
        // Placed by the visible area, not the exposed part, so a partial repaint puts the text in
        // the same spot.
        dc.TextOut(
            {area.visible.left + area.visible.Width() / 2, area.visible.top + area.visible.Height() / 2},
            lockedText);
        dc.RestoreState();
        return;
    }
    // Without a program the marks are left out too.
    if (!program) return;
    DrawFBDProgram(dc, *program, style, area);

    dc.SaveState();
    dc.SetBrush(Brush{true, Rgb(255, 255, 255)});
    if (marks.rubberLine) {
        dc.SetPen(Pen{PenStyle::Solid, 2, Rgb(0, 128, 128)});
        dc.DrawLine(marks.linkStart, marks.linkEnd);
    }
    if (marks.pinMarker) {
        const Point p = marks.pinMarkerPoint;
        dc.SetPen(style.element.lightBluePen);
        // Four separate lines leave the inside open; DrawRectangle would fill it with the white
        // brush set above.
        dc.DrawLine({p.x - 5, p.y - 5}, {p.x + 5, p.y - 5});
        dc.DrawLine({p.x - 5, p.y - 5}, {p.x - 5, p.y + 5});
        dc.DrawLine({p.x - 5, p.y + 5}, {p.x + 5, p.y + 5});
        dc.DrawLine({p.x + 5, p.y - 5}, {p.x + 5, p.y + 5});
    }
    if (marks.rubberBand) {
        dc.SetPen(style.rubberBandPen);
        // Drawn as lines, the band works whichever way it was dragged, with either corner first.
        dc.DrawLine({marks.bandX1, marks.bandY1}, {marks.bandX2, marks.bandY1});
        dc.DrawLine({marks.bandX1, marks.bandY1}, {marks.bandX1, marks.bandY2});
        dc.DrawLine({marks.bandX1, marks.bandY2}, {marks.bandX2, marks.bandY2});
        dc.DrawLine({marks.bandX2, marks.bandY1}, {marks.bandX2, marks.bandY2});
    }
    if (marks.movingLink) {
        const Point e = marks.linkEnd;
        dc.SetPen(Pen{PenStyle::Solid, 1, Rgb(0, 0, 255)});
        // The line goes first, so the white 8-pixel square covers its end.
        dc.DrawLine(marks.linkStart, e);
        dc.DrawRectangle({e.x - 4, e.y - 4, e.x + 4, e.y + 4});
    }
    dc.RestoreState();
}

} // namespace qv
