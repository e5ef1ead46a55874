/*
 * Draws the network view back to front: DrawNetwork lays down the page and the bus, then the nodes
 * over them, and the selection band last. DrawNode sends each node to the master's or the slave's
 * drawing by builtFromEds. Slaves are placed from the rectangle stored in the node, so the layout
 * must have been run for the same client width before painting. The offsets used for a slave's
 * parts are repeated in NodePaintArea, which decides what a partial repaint may skip, so the two
 * must change together.
 */
#include "canopen/NetworkPainter.h"

#include "canopen/NodeLabel.h"

#include <algorithm>
#include <cstdio>

namespace qv {

namespace {

constexpr Point kMasterPictureAt{40, 20};

// The picture's size, or the rectangle's when the picture is missing, so
// that the id and the label keep their places.
Size PictureSize(const Image* picture, const Rect& rect) {
    return picture ? picture->GetSize() : Size{rect.Width(), rect.Height()};
}

// The picture at the point, laid over the selection fill of the rectangle
// when the node is selected.
void DrawNodePicture(DrawContext& dc, const Image* picture, const Rect& rect, Point at, bool selected) {
    // The fill comes before the check for a picture, so a selected node without one still shows as
    // a filled rectangle.
    if (selected) dc.FillRect(rect, kSelectionFill);
    if (!picture) return;
    if (selected)
        dc.DrawImage(OrWithColour(*picture, kSelectionFill), at);
    else
        dc.DrawImage(*picture, at);
}

// Black text in the box: the picture of it when one is kept, else the text.
void DrawNodeText(DrawContext& dc, NodePictures& pictures, const std::string& text, const Font& font,
                  const Rect& box, unsigned format) {
    if (const Image* picture = pictures.TextPicture(text, font, {box.Width(), box.Height()}, format)) {
        dc.DrawImage(*picture, box, picture->Bounds(), ImageBlend::AlphaChannel, 100);
        return;
    }
    // This path sets no text colour or background mode; it relies on the black and transparent
    // ones that DrawNetwork chose.
    dc.SetFont(font);
    dc.DrawText(text, box, format);
}

void DrawMaster(DrawContext& dc, const CNetworkNode& node, NodePictures& pictures) {
    const Image* picture = pictures.MasterPicture();
    const Rect rect = NodeRect(node);
    const Size size = PictureSize(picture, rect);
    const int32_t w = size.cx;
    const int32_t h = size.cy;
    DrawNodePicture(dc, picture, rect, kMasterPictureAt, node.selected != 0);
    dc.SetFont(NodeLabelFont());
    dc.DrawText(node.name, {w + 50, 50, w + 1050, h / 2 + 50},
                TextFormat::Left | TextFormat::Top | TextFormat::NoPrefix);
    dc.SetFont(NetworkDefaultFont());
    dc.SetPen(kDropLinePen);
    // The line stands under the picture's middle, 40 being the picture's left edge: a width of 48
    // gives x 64. It starts at y 100, the bus of row 0.
    dc.DrawLine({w / 2 + 40, 100}, {w / 2 + 40, h + 6});
    dc.DrawText(NodeIdText(node.nodeId), {w + 40, 20, w + 80, h / 2 + 20},
                TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine);
}

// The drop line from the row's bus at y down to the picture's top at T,
// in the style of the last network check.
void DrawDropLine(DrawContext& dc, const CNetworkNode& node, int32_t x, int32_t y, int32_t top) {
    // One slanted stroke centred 12 pixels below the bus. With the two bars of a mismatched node
    // it forms a not-equal sign; on an absent node it crosses the gap left in the line.
    const auto cross = [&] { dc.DrawLine({x + 7, y + 7}, {x - 7, y + 17}); };
    // Presence is tested first, so the scanned flag matters just for a node that is not present;
    // one neither present nor scanned gets the plain line.
    if (node.present) {
        dc.SetPen(kPresentPen);
        if (!node.identityMatches) {
            dc.DrawLine({x - 7, y + 10}, {x + 7, y + 10});
            dc.DrawLine({x - 7, y + 14}, {x + 7, y + 14});
            cross();
        }
        dc.DrawLine({x, y}, {x, top});
    } else if (node.scanned) {
        dc.SetPen(kAbsentPen);
        dc.DrawLine({x, y}, {x, y + 9});
        dc.DrawLine({x, y + 16}, {x, top});
        cross();
    } else {
        dc.SetPen(kDropLinePen);
        dc.DrawLine({x, y}, {x, top});
    }
    dc.SetPen(kDropLinePen);
}

void DrawSlave(DrawContext& dc, const CNetworkNode& node, NodePictures& pictures) {
    if (node.kind != 1) return;
    const Image* picture = pictures.SlavePicture(node.picturePath);
    const Rect rect = NodeRect(node);
    const int32_t w = PictureSize(picture, rect).cx;
    const int32_t x = rect.left + w / 2;
    // The layout puts a slave's top 50 pixels below its row's bus, so a top of 150 leads back to
    // the bus at 100. A change of that distance in the layout must be made here too.
    const int32_t y = rect.top - 50;
    DrawDropLine(dc, node, x, y, rect.top);
    DrawNodePicture(dc, picture, rect, {rect.left, rect.top}, node.selected != 0);
    DrawNodeText(dc, pictures, NodeIdText(node.nodeId), NetworkDefaultFont(),
                 {x, rect.top - 25, x + 40, rect.top},
                 TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine);
    // A 48-pixel rectangle gives a box 80 pixels wide, which is eight characters of the 10-pixel
    // label font.
    DrawNodeText(dc, pictures, NodeLabelText(node.eds.productName), NodeLabelFont(),
                 {rect.left - 16, rect.bottom + 10, rect.right + 16, rect.bottom + 80},
                 TextFormat::Left | TextFormat::Top | TextFormat::NoPrefix);
}

} // namespace

Font NodeLabelFont() {
    Font font;
    font.face = "Courier New";
    font.height = 16;
    font.width = 10;
    font.weight = 700;
    return font;
}

Font NetworkDefaultFont() {
    Font font;
    font.face = "System";
    font.height = 16;
    font.weight = 700;
    return font;
}

std::string NodeIdText(int32_t nodeId) {
    // Ids are padded to three digits, so 5 gives "005"; the longest int32_t takes 11 characters
    // and the terminator, which fits the 16.
    char text[16];
    std::snprintf(text, sizeof text, "%.3d", nodeId);
    return text;
}

Image OrWithColour(const Image& picture, Colour colour) {
    // Works on a copy, so the picture kept for unselected nodes is unchanged. Black pixels take
    // the colour and white ones stay white.
    Image out = picture;
    const uint32_t bits = PixelRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
    for (int32_t y = 0; y < out.Height(); ++y) {
        uint32_t* row = out.Row(y);
        for (int32_t x = 0; x < out.Width(); ++x)
            row[x] |= bits;
    }
    return out;
}

void DrawNode(DrawContext& dc, const CNetworkNode& node, NodePictures& pictures) {
    SavedDrawState saved(dc);
    if (node.builtFromEds)
        DrawSlave(dc, node, pictures);
    else
        DrawMaster(dc, node, pictures);
}

// For the rectangle 100, 150, 148, 198 the area is 84, 100, 164, 278. At a width of 48 the label
// box and the id box end at the same x; in a narrower rectangle the id box reaches further, hence
// the maximum.
Rect NodePaintArea(const CNetworkNode& node) {
    const Rect rect = NodeRect(node);
    // The label box reaches 16 pixels past each side and 80 below; the id
    // box 40 right of the picture's middle; the drop line 50 up to the bus.
    return {rect.left - 16, rect.top - 50, std::max(rect.right + 16, rect.left + rect.Width() / 2 + 40),
            rect.bottom + 80};
}

void DrawNetwork(DrawContext& dc, const std::vector<CNetworkNode>& nodes, int32_t clientWidth,
                 NodePictures& pictures, const std::optional<SelectionBand>& band,
                 const std::optional<Rect>& clip) {
    const Size extent = NetworkExtent(clientWidth);
    dc.SetPen(kDropLinePen);
    dc.SetBrush(Brush{false, Rgb(255, 255, 255)});
    // One pixel beyond the page on the left and top and past its extent on the right and bottom,
    // so the pen's outline stays out of the page.
    dc.DrawRectangle({-1, -1, extent.cx + 2, extent.cy + 2});
    dc.SetBrush(Brush{true, 0});
    dc.SetTextColour(Rgb(0, 0, 0));
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.DrawPolyline(BusLine(nodes, clientWidth));
    for (const CNetworkNode& node : nodes) {
        // The master is drawn whatever the clip, because NodePaintArea describes a slave's boxes
        // and the master's name runs far to the right of its picture.
        if (clip && node.builtFromEds && NodePaintArea(node).Intersected(*clip).IsEmpty()) continue;
        DrawNode(dc, node, pictures);
    }
    if (band) {
        SavedDrawState saved(dc);
        dc.SetPen(kBandPen);
        const Point s = band->start;
        const Point e = band->end;
        // Four lines between the raw corners need no ordering, so a band dragged up or to the left
        // is drawn just as well.
        dc.DrawLine(s, {e.x, s.y});
        dc.DrawLine(s, {s.x, e.y});
        dc.DrawLine({s.x, e.y}, e);
        dc.DrawLine({e.x, s.y}, e);
    }
}

} // namespace qv
