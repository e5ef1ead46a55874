/*
 * Prints the diagram as a sequence of tiles. BeginPrinting computes m_area and m_table, PrintPage
 * looks up its tile in them, shifts the program and draws it, and EndPrinting lays the program out
 * again. The shift works on the positions of the live program, so the three calls must come in
 * this order, and a job that was begun must also be ended.
 */
#include "editors/fbd/ui/FBDPrintJob.h"

#include "core/fbd/CFBDProgram.h"
#include "document/PrintSettings.h"
#include "editors/fbd/CFBDViewController.h"
#include "editors/fbd/FBDViewPainter.h"
#include "editors/ladder/ScaledDrawContext.h"
#include "print/PageBandText.h"
#include "print/PrintHost.h"
#include "print/PrintJobInfo.h"
#include "print/PrintState.h"

#include <algorithm>

namespace qv {
namespace {

constexpr double kFbdInchesPerMm = 0.03937007874015748;
constexpr Colour kFbdPaperWhite = Rgb(255, 255, 255);

FBDPrintMargins MarginsOf(const PrintSettings& settings) {
    return {settings.fTopMargin, settings.fBottomMargin, settings.fRightMargin, settings.fLeftMargin};
}

// The smaller ratio fits the whole tile without distorting it. A viewport of 1900 x 1041 over a
// 950 x 694 page gives 2.0 and 1.5, so 1.5 is used. An empty page size yields 1.0 instead of a
// division by zero.
double IsotropicScale(const FBDPrintableArea& area) {
    if (area.pageWidth <= 0 || area.pageHeight <= 0) return 1.0;
    return std::min(double(area.viewportWidth) / area.pageWidth,
                    double(area.viewportHeight) / area.pageHeight);
}

Font FBDBandFont() {
    return Font{"", 18, 400, false, false, false, 11};
}

// The band between the side margins of the paper, as wide on the right as
// on the left, in the page's logical units, and its slots.
struct FBDBandSlots {
    PageBand band;
    PageBandPoints xs;
};

// Slots are measured on the whole paper and then moved left by the origin, because x = 0 is the
// tile's left edge. With a logical width of 1000 and an origin of 100, the band runs from 0 to 800
// and its slots start at 0, 400 and 650.
FBDBandSlots BandSlotsOf(ScaledDrawContext& page, int32_t paperWidth, int32_t originX) {
    const int32_t ox = page.LogicalX(originX);
    const int32_t width = page.LogicalX(paperWidth);
    return {{0, width - 2 * ox}, {0, width / 2 - ox, (width / 4) * 3 - ox}};
}

// The cast cuts off the fraction and the added pixel makes up for it, so the white fills reach the
// paper's edge. At 600 dpi, 210 mm is about 4960.6 pixels and gives 4961.
int32_t PaperWidthPixels(const PrintJobInfo& info, Size dpi) {
    return int32_t(info.pageWidthMm * dpi.cx * kFbdInchesPerMm) + 1;
}

} // namespace

void FBDPrintJob::BeginPrinting(DrawContext& dc, PrintJobInfo& info) {
    m_host.GetPrintState().m_bPrintJobActive = 1;
    CFBDProgram* program = m_controller.Program();
    const Size dpi = dc.GetLogicalDpi();
    m_area = ComputePrintableArea(info.pageWidthMm, info.pageHeightMm, dpi.cx, dpi.cy,
                                  MarginsOf(m_host.GetPrintSettings()));
    if (m_area.pageWidth > 0 && m_area.pageHeight > 0) {
        // The header stands in its band from the band's top, the footer a
        // line high below the tile; texts that wrap further take room from
        // the tile (the page numbers of the first page standing for every
        // page's).
        const double scale = IsotropicScale(m_area);
        ScaledDrawContext page(dc, scale, scale, {m_area.originX, m_area.originY});
        SavedDrawState saved(page);
        const PrintSettings& settings = m_host.GetPrintSettings();
        const FBDBandSlots bandSlots = BandSlotsOf(page, PaperWidthPixels(info, dpi), m_area.originX);
        const Font font = FBDBandFont();
        const int32_t header = PageBandTextHeight(page, font, bandSlots.band, bandSlots.xs,
                                                  PageBandTextsOf(settings.szHeader, 1, PageText));
        const int32_t footer = PageBandTextHeight(page, font, bandSlots.band, bandSlots.xs,
                                                  PageBandTextsOf(settings.szFooter, 1, PageText));
        // Only the excess is passed on: the header's height beyond its band and the footer's
        // beyond one line. This has to come before BuildPageTable, which cuts the tiles by the
        // height in m_area.
        ReserveBandRoom(m_area, header - page.LogicalY(m_area.bandHeightPixels),
                        footer - PageBandLineHeight(page, font));
    }
    if (!program) {
        // Without a program the table is emptied, so no tiles of an earlier job remain, and the
        // job gets no pages.
        m_table = {};
        info.SetMaxPage(0);
        return;
    }
    program->ClearSelection();
    m_controller.Relayout();
    m_table = BuildPageTable(*program, m_area.pageWidth, m_area.pageHeight);
    info.SetMaxPage(m_table.PageCount());
}

void FBDPrintJob::PrintPage(DrawContext& dc, PrintJobInfo& info) {
    CFBDProgram* program = m_controller.Program();
    if (!program || program->m_networks.empty()) return;
    int32_t column = 0;
    int32_t row = 0;
    // Empty tiles have no page number, so the tile cannot be computed from the page number alone.
    // A page outside the table prints nothing.
    if (!m_table.TileOfPage(info.nCurPage, column, row)) return;
    // Moves the program's own positions, not the drawing context. For column 2 and row 1 of 950 x
    // 694 tiles, the offsets are 1900 and 694.
    ShiftForPage(*program, m_area.pageWidth * column, m_area.pageHeight * row);

    const PrintSettings settings = m_host.GetPrintSettings();
    const Size dpi = dc.GetLogicalDpi();
    const int32_t x0 = m_area.originX;
    const int32_t y0 = m_area.originY;
    const double scale = IsotropicScale(m_area);
    ScaledDrawContext page(dc, scale, scale, {x0, y0});

    FBDPaintArea area;
    area.visible = {0, 0, m_area.pageWidth, m_area.pageHeight};
    area.maxNetworkWidth = m_controller.GetMaxNetworkWidth();
    area.printing = true;
    for (CFBDNetwork& network : program->m_networks)
        DrawFBDNetwork(page, network, *program, m_style, area);

    // What lies outside the tile is covered with white: the margins, the
    // header band and what reaches into the next tiles.
    const int32_t paperWidth = PaperWidthPixels(info, dpi);
    const int32_t paperHeight = int32_t(info.pageHeightMm * dpi.cy * kFbdInchesPerMm) + 1;
    // These edges are in device pixels, as the fills go to dc and not to the scaled page. An
    // origin of 100 and a scale of 1.5 put the right edge of a 950 wide tile at 1525. The fills
    // must follow the networks and precede the header and footer, which they would otherwise
    // cover.
    const int32_t tileRight = x0 + int32_t(m_area.pageWidth * scale);
    const int32_t tileBottom = y0 + int32_t(m_area.pageHeight * scale);
    dc.FillRect({0, 0, x0, paperHeight}, kFbdPaperWhite);
    dc.FillRect({tileRight, 0, paperWidth, paperHeight}, kFbdPaperWhite);
    dc.FillRect({0, 0, paperWidth, y0}, kFbdPaperWhite);
    dc.FillRect({0, tileBottom, paperWidth, paperHeight}, kFbdPaperWhite);

    // Header, footer and the tile's label, in the page's logical units.
    page.SaveState();
    const Font bandFont = FBDBandFont();
    page.SetFont(bandFont);
    page.SetTextColour(Rgb(0, 0, 0));
    page.SetBackgroundMode(BackgroundMode::Transparent);
    const int32_t bandHeight = page.LogicalY(m_area.bandHeightPixels);
    const FBDBandSlots bandSlots = BandSlotsOf(page, paperWidth, x0);
    // The logical origin is the tile's top-left corner, so a negative y lies above the tile.
    // headerExtra lifts a wrapped header further up.
    DrawPageBand(page, bandFont, bandSlots.band, bandSlots.xs, -bandHeight - m_area.headerExtra,
                 PageBandTextsOf(settings.szHeader, info.nCurPage, PageText));
    DrawPageBand(page, bandFont, bandSlots.band, bandSlots.xs, m_area.pageHeight + 10,
                 PageBandTextsOf(settings.szFooter, info.nCurPage, PageText));
    // With a tile height of 694 the footer starts at 704 and the label at 734, moved down by
    // footerExtra when the footer wraps.
    page.TextOut({bandSlots.xs[1], m_area.pageHeight + 40 + m_area.footerExtra},
                 FBDPageTable::Label(column, row));
    page.RestoreState();
}

void FBDPrintJob::EndPrinting(DrawContext&, PrintJobInfo&) {
    m_host.GetPrintState().m_bPrintJobActive = 0;
    m_controller.Relayout();
}

} // namespace qv
