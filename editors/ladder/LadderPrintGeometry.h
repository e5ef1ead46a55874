#pragma once
// The page of a ladder print: a logical window 950 units wide (1004 for the
// ladder block of an SFC program) stretched over the width between the left
// and the right margin, placed below the top margin. Both directions take the
// same scale, so cells, texts and symbols keep the proportions they have on
// screen; the printable height in those units decides how many rows a page
// holds.
#include "platform/DrawGeometry.h"

#include <cstdint>

namespace qv {

struct PrintSettings;

struct LadderPrintGeometry {
    int32_t extraMarginMm = 0; // page height / 50: the gap above the rows
    int32_t windowWidth = 0;   // logical: the width between the margins
    double scaleX = 1.0;       // device pixels per logical unit
    double scaleY = 1.0;
    Point origin;                // device point of logical (0, 0): left and top margin
    int32_t printableHeight = 0; // logical; 0 when the margins leave no room either way
    int32_t gap = 0;             // the extra margin in logical units
    int32_t originX = 0;         // the origin's x in logical units
    int32_t originY = 0;         // the origin's y in logical units
    Rect drawRect;               // the page's size in logical units, from (0, 0)
    // How much taller than one line of the band's font the header's and the
    // footer's texts stand, in logical units: 0 unless a text wraps.
    int32_t headerExtra = 0;
    int32_t footerExtra = 0;
    // The paper in logical units: drawRect moved by the origin, which sits at
    // the margins, so that what is filled ends at the paper's edges.
    Rect PaperRect() const {
        return {-originX, -originY, drawRect.right - originX, drawRect.bottom - originY};
    }
};

// From the printable area of the page in millimetres, the device resolution
// in pixels per inch and the margins of the settings.
LadderPrintGeometry ComputeLadderPrintGeometry(int32_t pageWidthMm, int32_t pageHeightMm, Size dpi,
                                               const PrintSettings& settings, bool sfcBlock);

// Makes room for header and footer texts that stand taller than one line of
// lineHeight: the rows start lower by the header's extra height and the page
// holds fewer of them by both extra heights.
void ReserveLadderBandRoom(LadderPrintGeometry& g, int32_t lineHeight, int32_t headerHeight,
                           int32_t footerHeight);

} // namespace qv
