#pragma once
// Paints the network view: the white page, the serpentine bus, every node
// with its picture, drop line, node id, label and selection, and the
// selection band while it is dragged.
#include "canopen/NetworkLayout.h"
#include "platform/DrawContext.h"
#include "platform/Image.h"

#include <optional>
#include <string>
#include <vector>

namespace qv {

// The pictures the nodes are drawn with; the view loads and keeps them.
class NodePictures {
public:
    virtual ~NodePictures() = default;
    // The master's picture; null when it cannot be loaded.
    virtual const Image* MasterPicture() = 0;
    // The picture file of a slave, or for an empty path the built-in slave
    // picture; null when it cannot be loaded.
    virtual const Image* SlavePicture(const std::string& path) = 0;
    // The sizes of the master's and the slaves' node rectangles.
    virtual NodeLayoutSizes LayoutSizes() = 0;
    // The text as DrawText lays it out with the font and format in a box of
    // the size, in black on a clear picture of that size, so that a repaint
    // lays the picture over the page instead of laying the text out again.
    // Null where no such pictures are kept: the text is then drawn.
    virtual const Image* TextPicture(const std::string& text, const Font& font, Size box, unsigned format) {
        (void)text;
        (void)font;
        (void)box;
        (void)format;
        return nullptr;
    }
};

inline constexpr Colour kSelectionFill = Rgb(32, 96, 192);
inline constexpr Pen kPresentPen{PenStyle::Solid, 2, Rgb(0, 236, 236)};
inline constexpr Pen kAbsentPen{PenStyle::Solid, 2, Rgb(255, 0, 0)};
inline constexpr Pen kDropLinePen{PenStyle::Solid, 1, Rgb(0, 0, 0)};
inline constexpr Pen kBandPen{PenStyle::Dot, 1, Rgb(0, 0, 255)};

// The label font: a bold fixed-pitch face, 16 pixels high and 10 wide.
Font NodeLabelFont();
// The font of the node ids and the pen of the bus and the master's drop
// line: those a fresh device context starts with.
Font NetworkDefaultFont();

// "%.3d" of the node id.
std::string NodeIdText(int32_t nodeId);

// The picture with every pixel ORed with the colour: what laying the
// picture over a fill of that colour with a bitwise OR gives.
Image OrWithColour(const Image& picture, Colour colour);

// Draws one node as its layout rectangle places it; a slave of another kind
// than 1 draws nothing.
void DrawNode(DrawContext& dc, const CNetworkNode& node, NodePictures& pictures);

// The band being dragged, from where the button went down to the mouse.
struct SelectionBand {
    Point start;
    Point end;
};

// Everything a node paints: its picture, the drop line up to its row's bus,
// its id and its label.
Rect NodePaintArea(const CNetworkNode& node);

// The whole view of client width W: page, bus, nodes in list order, band.
// With a clip box (the part of the view being repainted) the slaves that
// paint nothing inside it are passed over.
void DrawNetwork(DrawContext& dc, const std::vector<CNetworkNode>& nodes, int32_t clientWidth,
                 NodePictures& pictures, const std::optional<SelectionBand>& band,
                 const std::optional<Rect>& clip = std::nullopt);

} // namespace qv
