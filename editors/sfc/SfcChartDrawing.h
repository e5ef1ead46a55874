#pragma once
// Paints the SFC chart view: background, column and row numbers, the dotted
// grid, the empty cells of the selection, every element through the painter
// and the cursor frame of an empty cursor cell. Only the rows and cells that
// meet the exposed rectangle are drawn, so a repaint costs what is visible.
#include "editors/sfc/SfcChartLayout.h"
#include "platform/DrawContext.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CSFCChart;
class CSFCElement;
class CSFCPainter;

inline constexpr Colour kSfcGridColour = 0x66CCFF;
inline constexpr Colour kSfcCursorColour = 0xFF0000;
inline constexpr Colour kSfcLockedTextColour = 0x0000FF;

// One cell of the drag selection or of the clipboard; the element is the
// chart's (selection) or a copy owned by the clipboard.
struct SFCSelectionEntry {
    int32_t row = 0;
    int32_t column = 0;
    CSFCElement* element = nullptr;
};

struct SfcChartPaint {
    int32_t gridColumns = 16;
    int32_t gridRows = 306;
    // The exposed area and the visible client area, in chart pixels; an
    // empty exposed area draws everything.
    Rect exposed;
    Rect client;
    // A program locked by its password shows only this text.
    bool locked = false;
    std::string lockedText;
    // Printed charts carry no row and column numbers.
    bool numbers = true;
    const std::vector<SFCSelectionEntry>* selection = nullptr;
    int32_t cursorRow = 1;
    int32_t cursorColumn = 1;
    bool cursorHasElement = false;
};

// Returns the layout it drew with (the scroll size of the view).
SfcChartLayout DrawSfcChart(DrawContext& dc, CSFCChart& chart, CSFCPainter& painter,
                            const SfcChartPaint& paint);

// Text placed in a rectangle: alignment 0 left, 1 centred, 2 right;
// vertically centred.
void DrawSfcTextInRect(DrawContext& dc, const std::string& text, const Rect& rect, int32_t alignment);

} // namespace qv
