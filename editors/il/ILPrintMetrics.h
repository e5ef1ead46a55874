#pragma once
// The page of an IL print in 0.1 mm: the printable width and height between
// the margins, a header and a footer band of page height / 50 each, and the
// lines of 4.8 mm that fit between them. The printed grid is set in a fixed
// pitch font, so a line holds a fixed number of characters.
#include "platform/DrawContext.h"

#include <cstdint>

namespace qv {

struct PrintSettings;

// The distance from one printed line to the next.
inline constexpr int32_t kILPrintLinePitch = 48;
// Lines per page before the first job has laid a page out.
inline constexpr int32_t kILDefaultLinesPerPage = 40;

struct ILPrintMetrics {
    int32_t width = 0;                             // W: page width less the side margins
    int32_t pageHeight = 0;                        // P
    int32_t band = 0;                              // B: height of the header and of the footer band
    int32_t height = 0;                            // H: page height less the margins and both bands
    int32_t linesPerPage = kILDefaultLinesPerPage; // L = H / 48
    int32_t left = 0;                              // left margin: x of the header, the lines and the footer
    int32_t top = 0;                               // top margin: the header's y is -top
    // How far the header's and the footer's texts reach past their bands
    // where they wrap: the lines start lower and the page holds fewer.
    int32_t headerExtra = 0;
    int32_t footerExtra = 0;
};

// From the device's printable area in millimetres and the margins of the
// settings (each cut toward zero to whole 0.1 mm). Margins that leave no room
// give a width, height or line count of 0 or below.
ILPrintMetrics ComputeILPrintMetrics(int32_t pageWidthMm, int32_t pageHeightMm,
                                     const PrintSettings& settings);

// Makes room for header and footer texts of the heights given: what does
// not fit its band is taken from the lines' height (H and L).
void ReserveILBandRoom(ILPrintMetrics& m, int32_t headerHeight, int32_t footerHeight);

// The printed grid's font: fixed pitch, character height 36, average width 22.
Font ILPrintFont();

} // namespace qv
