#pragma once
// Printing of an SFC chart: the page layout (the used columns, at least 7,
// fill the printable width at zoom 1; a band of three texts above and below
// the rows; the rows a page holds) and the drawing of one page in the
// chart's logical units. Grid, row and column numbers are not printed.
#include "platform/DrawContext.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CSFCChart;
class CSFCPainter;
struct SFCSelectionEntry;

struct SfcPrintPageSetup {
    // The printable area in millimetres and the device's pixels per inch.
    int32_t pageWidthMm = 200;
    int32_t pageHeightMm = 287;
    int32_t dpiX = 300;
    int32_t dpiY = 300;
    float topMarginCm = 0.0f;
    float bottomMarginCm = 0.0f;
    // Left, centre and right texts of the band above and below the rows.
    std::array<std::string, 3> header;
    std::array<std::string, 3> footer;
    // In logical units as the printer measures them (MeasureSfcBandTexts),
    // 0 when not measured: one line of the band font (SfcBandFont), and how
    // tall the header's and the footer's texts stand (more than one line
    // where a text wraps).
    int32_t bandLineHeight = 0;
    int32_t bandTextHeight = 0;
    int32_t footerTextHeight = 0;
};

struct SfcPrintLayout {
    int32_t gridColumns = 7;
    int32_t bandMm = 0;
    // Device pixels per logical unit, the same on both axes.
    double scale = 1.0;
    int32_t rowsPerPage = 1;
    int32_t pageCount = 1;
    int32_t bandHeight = 0;  // logical units
    int32_t rowsOriginY = 0; // device pixels from the page top to the band above the rows
    int32_t pageWidth = 0;   // logical units
    // Logical y of the top of a page's first row: below the band above the
    // rows and its texts, which may need more room than the band's.
    int32_t rowsTop = 16;
};

// The font of the band texts.
Font SfcBandFont();

// Lays the chart out for the page at zoom 1 (the caller sets the zoom).
// Header texts taller than the band move the rows down; footer texts taller
// than the band and a line leave room for fewer rows.
SfcPrintLayout MakeSfcPrintLayout(const CSFCChart& chart, const SfcPrintPageSetup& setup);

// Measures the band texts of the setup on a page of the layout's width, in
// the context's logical units (the page numbers of the first page standing
// for every page's), into the setup's band heights.
void MeasureSfcBandTexts(DrawContext& dc, const SfcPrintLayout& layout, SfcPrintPageSetup& setup);

// The band text of a page: the page-number field (in whichever language
// wrote it) becomes the page-number label followed by the page's number;
// any other text stays.
std::string SfcBandText(const std::string& text, int32_t page);

struct SfcPrintCursor {
    int32_t row = 1;
    int32_t column = 1;
    bool hasElement = false;
    bool selection = false;
};

// Draws page 'page' (1-based) in logical units: the two bands, then the
// rows of the page from the layout's rowsTop down and the cursor frame, so
// that no band covers a row. A locked program prints a blank page.
void DrawSfcPrintPage(DrawContext& dc, CSFCChart& chart, CSFCPainter& painter, const SfcPrintLayout& layout,
                      const SfcPrintPageSetup& setup, int32_t page, bool locked,
                      const SfcPrintCursor& cursor);

} // namespace qv
