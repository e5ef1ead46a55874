#pragma once
// The page layout of a printed FBD program: the printable area of the paper
// and its header and footer bands, the grid of page-sized tiles over the
// diagram of which only the non-empty ones print, column by column, and the
// shift that brings a tile to the origin.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CFBDProgram;

struct FBDPrintMargins {
    float top = 0, bottom = 0, right = 0, left = 0; // centimetres
};

struct FBDPrintableArea {
    int32_t bandHeightMm = 0; // paper height / 50
    int32_t widthMm = 0;
    int32_t heightMm = 0;      // without the header and footer bands
    int32_t viewportWidth = 0; // device pixels
    int32_t viewportHeight = 0;
    // One tile in logical units: window extent (950, 694), isotropic.
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    // The drawing origin in device pixels: right of the left margin, below
    // the top margin and the header band.
    int32_t originX = 0;
    int32_t originY = 0;
    // The band height in device pixels.
    int32_t bandHeightPixels = 0;
    // How far the header's texts reach past their band and the footer's past
    // one line, in logical units, where they wrap (ReserveBandRoom).
    int32_t headerExtra = 0;
    int32_t footerExtra = 0;
};

FBDPrintableArea ComputePrintableArea(int32_t horzSizeMm, int32_t vertSizeMm, int32_t logPixelsX,
                                      int32_t logPixelsY, const FBDPrintMargins& margins);

// Makes room for band texts that reach further than their bands: the tile
// starts lower by the header's extra and is shorter by both, at the area's
// scale.
void ReserveBandRoom(FBDPrintableArea& area, int32_t headerExtra, int32_t footerExtra);

struct FBDPageTable {
    int32_t columns = 1;
    int32_t rows = 1;
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    // [column][row]: 1 when something is drawn on the tile.
    std::vector<std::vector<int32_t>> flags;

    int32_t PageCount() const;
    // The tile of printed page 'page' (1-based), column by column; false
    // past the last page.
    bool TileOfPage(int32_t page, int32_t& column, int32_t& row) const;
    // "row.column" of a tile.
    static std::string Label(int32_t column, int32_t row);
};

// Tiles over the laid-out program (rows by the last network's bottom,
// columns by the widest network).
FBDPageTable BuildPageTable(CFBDProgram& program, int32_t pageWidth, int32_t pageHeight);
// Lays the program out and moves every network, element and line comment by
// (-dx, -dy).
void ShiftForPage(CFBDProgram& program, int32_t dx, int32_t dy);
// True when some network changed since its last compile: the print preview
// is refused then (message 62880).
bool HasUncompiledNetwork(const CFBDProgram& program);
// A page text: string 61682 (in whichever language wrote it) becomes string
// 62712 with the page number.
std::string PageText(const std::string& text, int32_t page);

} // namespace qv
