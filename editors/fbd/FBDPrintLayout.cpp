// Page tiles, printable area and page texts of a printed FBD program.
#include "editors/fbd/FBDPrintLayout.h"
#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"
#include "core/services/ResourceStrings.h"
#include "editors/fbd/FBDTextFill.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {
namespace {

constexpr double kInchesPerMillimetre = 0.03937007874015748;
constexpr int32_t kPrintWindowWidth = 950;
constexpr int32_t kPrintWindowHeight = 694;

// Rounds up for a that is not negative: 695 over 694 gives 2. Zero gives 0, which is why
// BuildPageTable raises its results to at least 1.
int32_t CeilDiv(int32_t a, int32_t b) {
    return b > 0 ? (a + b - 1) / b : 1;
}

// The left and top edges belong to the tile, the right and bottom ones to the next, so no point
// lies in two tiles: with a width of 950, x = 950 is in column 1.
bool TileHolds(const FBDPageTable& table, int32_t column, int32_t row, int32_t x, int32_t y) {
    const int32_t left = table.pageWidth * column, top = table.pageHeight * row;
    return x >= left && x < left + table.pageWidth && y >= top && y < top + table.pageHeight;
}

} // namespace

// Works from millimetres to device pixels and then to logical units. When the margins use up the
// paper in either direction, pageWidth and pageHeight stay 0, which ReserveBandRoom and
// BuildPageTable both test for.
FBDPrintableArea ComputePrintableArea(int32_t horzSizeMm, int32_t vertSizeMm, int32_t logPixelsX,
                                      int32_t logPixelsY, const FBDPrintMargins& margins) {
    FBDPrintableArea area;
    // Margins are centimetres, hence the factor 10. Each subtraction is cut to whole millimetres,
    // so the steps cannot be merged: 210 mm with margins of 0.25 cm gives 207, then 204, where one
    // step would give 205.
    const int32_t a = int32_t(double(horzSizeMm) - double(margins.left) * 10);
    area.widthMm = int32_t(double(a) - double(margins.right) * 10);
    area.bandHeightMm = vertSizeMm / 50;
    const int32_t b = int32_t(double(vertSizeMm) - double(margins.top) * 10);
    area.heightMm = int32_t(double(b) - double(margins.bottom) * 10) - 2 * area.bandHeightMm;
    area.viewportWidth = int32_t(double(logPixelsX) * (double(area.widthMm) * kInchesPerMillimetre));
    area.viewportHeight = int32_t(double(area.heightMm) * kInchesPerMillimetre * double(logPixelsY));
    area.originX = int32_t(double(int32_t(double(margins.left) * 10)) * logPixelsX * kInchesPerMillimetre);
    area.originY = int32_t(double(int32_t(double(margins.top) * 10 + area.bandHeightMm)) * logPixelsY *
                           kInchesPerMillimetre);
    area.bandHeightPixels = int32_t(double(area.bandHeightMm) * logPixelsY * kInchesPerMillimetre);
    // Isotropic mapping: one scale, the smaller of the two, for both axes.
    if (area.viewportWidth > 0 && area.viewportHeight > 0) {
        const double sx = double(area.viewportWidth) / kPrintWindowWidth;
        const double sy = double(area.viewportHeight) / kPrintWindowHeight;
        const double scale = std::min(sx, sy);
        // The axis with the smaller scale keeps its window extent and the other grows. A viewport
        // of 4488 by 6307 pixels has the scale 4488 / 950, so the tile is about 950 wide and 1335
        // high.
        area.pageWidth = int32_t(area.viewportWidth / scale);
        area.pageHeight = int32_t(area.viewportHeight / scale);
    }
    return area;
}

// Changes the area in place, so a second call takes the room again. At a scale of 4, extras of 20
// and 10 move originY down by 80 pixels and shorten the viewport by 120 pixels and the tile by 30
// units.
void ReserveBandRoom(FBDPrintableArea& area, int32_t headerExtra, int32_t footerExtra) {
    if (area.pageWidth <= 0 || area.pageHeight <= 0) return;
    // Pixels per logical unit, taken before the heights below shrink, because both enter into it.
    const double scale =
        std::min(double(area.viewportWidth) / area.pageWidth, double(area.viewportHeight) / area.pageHeight);
    // Each takes half the tile at most, so that a tile is left to print.
    area.headerExtra = std::clamp(headerExtra, 0, area.pageHeight / 2);
    area.footerExtra = std::clamp(footerExtra, 0, area.pageHeight / 2);
    const int32_t taken = area.headerExtra + area.footerExtra;
    area.originY += int32_t(area.headerExtra * scale);
    area.viewportHeight -= int32_t(taken * scale);
    area.pageHeight -= taken;
}

int32_t FBDPageTable::PageCount() const {
    int32_t pages = 0;
    for (const auto& column : flags)
        for (int32_t flag : column)
            pages += flag;
    return pages;
}

// With the columns {1, 0} and {1, 1}, page 2 is column 1, row 0. On failure column and row are
// left untouched.
bool FBDPageTable::TileOfPage(int32_t page, int32_t& column, int32_t& row) const {
    int32_t sum = 0;
    for (size_t c = 0; c < flags.size(); ++c)
        for (size_t r = 0; r < flags[c].size(); ++r) {
            sum += flags[c][r];
            // The flag test matters for page 0: leading empty tiles have a sum of 0 and would
            // match otherwise.
            if (flags[c][r] && sum == page) {
                column = int32_t(c);
                row = int32_t(r);
                return true;
            }
        }
    return false;
}

// The row comes first in the text although it is the second parameter: column 2, row 0 gives 0.2,
// both counted from zero.
std::string FBDPageTable::Label(int32_t column, int32_t row) {
    return Format("%d.", row) + Format("%d", column);
}

// Expects a program already laid out, as it reads positions without setting them. An empty program
// or a page size of 0 leaves a single tile.
FBDPageTable BuildPageTable(CFBDProgram& program, int32_t pageWidth, int32_t pageHeight) {
    FBDPageTable table;
    table.pageWidth = pageWidth;
    table.pageHeight = pageHeight;
    if (!program.m_networks.empty() && pageWidth > 0 && pageHeight > 0) {
        const CFBDNetwork& last = program.m_networks.back();
        int32_t widest = 0;
        for (const CFBDNetwork& network : program.m_networks)
            widest = std::max(widest, network.GetWidth());
        // The last network's bottom stands for the whole height, which relies on the networks
        // being stacked in order. A bottom of 1400 on pages of 694 gives 3 rows.
        table.rows = std::max(1, CeilDiv(last.GetTop() + last.GetHeight(), pageHeight));
        table.columns = std::max(1, CeilDiv(widest, pageWidth));
    }
    table.flags.assign(size_t(table.columns), std::vector<int32_t>(size_t(table.rows), 0));
    for (int32_t c = 0; c < table.columns; ++c)
        for (int32_t r = 0; r < table.rows; ++r) {
            const int32_t top = pageHeight * r, bottom = top + pageHeight;
            bool hit = false;
            for (CFBDNetwork& network : program.m_networks) {
                for (auto& e : network.m_elements) {
                    // The value ShowComment returns serves as the block's height. The block marks
                    // a tile when one of its four corners lies in it.
                    const int32_t w = e->CalcTextWidth(), h = e->ShowComment(1);
                    hit = TileHolds(table, c, r, e->m_x, e->m_y) ||
                          TileHolds(table, c, r, e->m_x + w, e->m_y) ||
                          TileHolds(table, c, r, e->m_x, e->m_y + h) ||
                          TileHolds(table, c, r, e->m_x + w, e->m_y + h);
                    if (hit) break;
                }
                // A line comment spans the width: it marks the tiles of column 0 it overlaps.
                for (size_t k = 0; !hit && c == 0 && k < network.m_lineComments.size(); ++k) {
                    const CLineComment& comment = network.m_lineComments[k];
                    hit = comment.m_y < bottom && comment.m_y + comment.GetHeight() > top;
                }
                if (hit) break;
            }
            table.flags[size_t(c)][size_t(r)] = hit ? 1 : 0;
        }
    return table;
}

// Leaves the program shifted; nothing here moves it back. The layout has to come first, since the
// offsets are subtracted from the positions it leaves. Tile column 1, row 2 of a 950 by 694 grid
// needs the offsets 950 and 1388.
void ShiftForPage(CFBDProgram& program, int32_t dx, int32_t dy) {
    if (program.m_networks.empty()) return;
    program.LayoutNetworks();
    for (CFBDNetwork& network : program.m_networks) {
        network.SetTop(network.GetTop() - dy);
        for (auto& e : network.m_elements)
            e->SetPosition(e->m_x - dx, e->m_y - dy);
        for (CLineComment& comment : network.m_lineComments)
            comment.SetPosition(comment.m_x - dx, comment.m_y - dy);
    }
}

// A program without networks gives false.
bool HasUncompiledNetwork(const CFBDProgram& program) {
    return std::any_of(program.m_networks.begin(), program.m_networks.end(),
                       [](const CFBDNetwork& network) { return network.m_compiled == 0; });
}

// Any text other than that string is returned as it is, without a page number.
std::string PageText(const std::string& text, int32_t page) {
    if (!IsResourceStringOfAnyLanguage(text, 61682)) return text;
    return FillTextPlaces(ResourceString(62712), {std::to_string(page)});
}

} // namespace qv
