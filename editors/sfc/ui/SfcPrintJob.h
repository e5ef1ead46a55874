#pragma once
// The print cycle of the SFC chart view: the chart at zoom 1, its used
// columns (at least 7) filling the printable width, page by page with the
// print settings' band texts above and below the rows. While the frame is in
// a list mode the job prints that list instead. A locked project or program
// prints blank pages. No Qt here: pages are drawn on the print job's context,
// so the same job serves the printer, the preview and the tests.
#include "editors/sfc/SfcChartPrint.h"
#include "print/ListPrintJob.h"
#include "print/PrintJobClient.h"

#include <functional>

namespace qv {

class CSFCChart;
class CSFCPainter;
class PrintHost;

// What the job reads of the chart view at each step.
struct SfcPrintSource {
    // The chart to print; null prints no page.
    std::function<CSFCChart*()> chart;
    // The cursor cell and whether a selection exists (the empty cursor cell
    // gets its frame on the page).
    std::function<SfcPrintCursor()> cursor;
    // The project password or identification code is in force, or the
    // program is locked.
    std::function<bool()> locked;
};

class SfcPrintJob : public PrintJobClient {
public:
    SfcPrintJob(PrintHost& host, CSFCPainter& painter, SfcPrintSource source);

    // Sets zoom 1 (the zoom in force is kept for the end), lays the chart out
    // for the printable area and sets the last page.
    void BeginPrinting(DrawContext& dc, PrintJobInfo& info) override;
    void PrintPage(DrawContext& dc, PrintJobInfo& info) override;
    // Puts the zoom back.
    void EndPrinting(DrawContext& dc, PrintJobInfo& info) override;

    // The layout and page setup of the last job begun.
    const SfcPrintLayout& Layout() const { return m_layout; }
    const SfcPrintPageSetup& PageSetup() const { return m_setup; }

private:
    PrintHost& m_host;
    CSFCPainter& m_painter;
    SfcPrintSource m_source;
    ListPrintJob m_list;
    SfcPrintLayout m_layout;
    SfcPrintPageSetup m_setup;
    float m_savedZoom = 1.0f;
    // The job that began prints a list (decided once, so that its pages and
    // its end match its begin).
    bool m_listJob = false;
    bool m_zoomSaved = false;
};

} // namespace qv
