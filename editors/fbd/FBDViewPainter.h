#pragma once
// Paints an FBD program as the view shows it: the white background, the
// networks that meet the visible area (with their bands, line comments,
// blocks and links) and the marks of the mouse operations, or the
// locked-program message instead of the diagram. Printing uses the network
// drawing alone, with every block drawn and no selection fill.
//
// Networks are stacked from the top in list order, so the first visible one
// is found by a binary search on their bottoms and painting only touches the
// networks on screen; the widest network comes from the view controller,
// which keeps it from the last layout, never from a pass over all networks.
#include "editors/fbd/CFBDViewController.h"
#include "editors/fbd/FBDViewStyle.h"
#include "platform/DrawContext.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

class CFBDLink;
class CFBDNetwork;
class CFBDProgram;
class CLineComment;

// Where the painting goes: the visible rectangle in logical pixels (the
// client area at the scroll position), the part of it to repaint, and the
// widest network (bands and line comments reach at least to it).
struct FBDPaintArea {
    Rect visible;
    Rect exposed;
    int32_t maxNetworkWidth = 0;
    bool printing = false;
};

// The index of the first network whose band (up to 15 pixels below it)
// reaches the visible top; the network count when none does.
size_t FirstVisibleNetwork(const CFBDProgram& program, int32_t visibleTop);

void DrawFBDLink(DrawContext& dc, CFBDLink& link, const FBDViewStyle& style);
void DrawFBDLineComment(DrawContext& dc, const CLineComment& comment, const FBDViewStyle& style,
                        const FBDPaintArea& area);
void DrawFBDNetwork(DrawContext& dc, CFBDNetwork& network, const CFBDProgram& program,
                    const FBDViewStyle& style, const FBDPaintArea& area);
// The networks that meet the visible area.
void DrawFBDProgram(DrawContext& dc, CFBDProgram& program, const FBDViewStyle& style,
                    const FBDPaintArea& area);

// One paint of the view. A locked program (lockedText not empty) shows the
// text in red, bold, from the centre of the visible area, and nothing else.
void PaintFBDView(DrawContext& dc, CFBDProgram* program, const FBDViewStyle& style, const FBDPaintArea& area,
                  const FBDTransientMarks& marks, const std::string& lockedText);

} // namespace qv
