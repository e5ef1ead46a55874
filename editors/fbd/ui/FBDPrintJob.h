#pragma once
// The print cycle of an FBD program: the diagram cut into page-sized tiles
// of which only those with something on them print, column by column; each
// page is drawn scaled from the tile's 950 x 694 logical window onto the
// printable area below the top margin and the header band, with the
// settings' header and footer texts and the tile's label ("row.column")
// under the footer. No Qt here: pages are drawn on the print job's context.
#include "editors/fbd/FBDPrintLayout.h"
#include "editors/fbd/FBDViewStyle.h"
#include "print/PrintJobClient.h"

#include <cstdint>

namespace qv {

class CFBDViewController;
class PrintHost;

class FBDPrintJob : public PrintJobClient {
public:
    FBDPrintJob(PrintHost& host, CFBDViewController& controller, const FBDViewStyle& style)
        : m_host(host), m_controller(controller), m_style(style) {}

    // Lays the tiles out over the program and sets the last page to the
    // number of tiles with something on them.
    void BeginPrinting(DrawContext& dc, PrintJobInfo& info) override;
    void PrintPage(DrawContext& dc, PrintJobInfo& info) override;
    // Puts the program's screen positions back.
    void EndPrinting(DrawContext& dc, PrintJobInfo& info) override;

    const FBDPageTable& PageTable() const { return m_table; }
    const FBDPrintableArea& Area() const { return m_area; }

private:
    PrintHost& m_host;
    CFBDViewController& m_controller;
    const FBDViewStyle& m_style;
    FBDPrintableArea m_area;
    FBDPageTable m_table;
};

} // namespace qv
