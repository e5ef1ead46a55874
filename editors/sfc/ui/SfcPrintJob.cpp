/*
 * Prints either a chart or a list, and BeginPrinting settles which for the whole cycle. For a
 * chart it switches the editor to zoom 1 and works out the layout that PrintPage then reads for
 * each page, and EndPrinting puts the zoom back. The three calls share m_listJob, m_layout,
 * m_setup and the saved zoom, so they have to come in that order.
 */
#include "editors/sfc/ui/SfcPrintJob.h"

#include "core/sfc/CSFCChart.h"
#include "document/PrintSettings.h"
#include "editors/ladder/ScaledDrawContext.h"
#include "editors/sfc/CSFCPainter.h"
#include "editors/sfc/SfcZoom.h"
#include "print/PrintHost.h"
#include "print/PrintJobInfo.h"
#include "print/PrintState.h"

#include <utility>

namespace qv {

SfcPrintJob::SfcPrintJob(PrintHost& host, CSFCPainter& painter, SfcPrintSource source)
    : m_host(host), m_painter(painter), m_source(std::move(source)), m_list(host) {}

void SfcPrintJob::BeginPrinting(DrawContext& dc, PrintJobInfo& info) {
    PrintState& state = m_host.GetPrintState();
    state.m_bPrinting = 1;
    m_listJob = ListPrintJob::Active(state);
    if (m_listJob) {
        m_list.BeginPrinting(dc, info);
        return;
    }
    CSFCChart* chart = m_source.chart ? m_source.chart() : nullptr;
    if (!chart) {
        // Leaving here, before the zoom is touched, means m_zoomSaved is not set and EndPrinting
        // has nothing to put back.
        info.SetMaxPage(0);
        return;
    }
    m_savedZoom = SfcZoomFactor();
    m_zoomSaved = true;
    SetSfcZoomFactor(1.0f);
    // The painter's fonts depend on the zoom factor, so they are applied again after each change
    // of it, here and in EndPrinting.
    m_painter.ApplyZoomFonts();

    const PrintSettings& settings = m_host.GetPrintSettings();
    const Size dpi = dc.GetLogicalDpi();
    m_setup.pageWidthMm = info.pageWidthMm;
    m_setup.pageHeightMm = info.pageHeightMm;
    m_setup.dpiX = dpi.cx;
    m_setup.dpiY = dpi.cy;
    m_setup.topMarginCm = settings.fTopMargin;
    m_setup.bottomMarginCm = settings.fBottomMargin;
    m_setup.header = settings.szHeader;
    m_setup.footer = settings.szFooter;
    // The band texts are measured on a page of the chart's width, at its
    // scale; the rows start below the header's and end above the footer's.
    m_setup.bandLineHeight = m_setup.bandTextHeight = m_setup.footerTextHeight = 0;
    // The band texts can only be measured at the layout's scale, so a first layout is made with
    // their heights at 0 just to get that scale. The second one, made after measuring, gives the
    // final row origin and page count.
    m_layout = MakeSfcPrintLayout(*chart, m_setup);
    ScaledDrawContext page(dc, m_layout.scale, m_layout.scale, {0, m_layout.rowsOriginY});
    MeasureSfcBandTexts(page, m_layout, m_setup);
    m_layout = MakeSfcPrintLayout(*chart, m_setup);
    info.SetMaxPage(m_layout.pageCount);
}

void SfcPrintJob::PrintPage(DrawContext& dc, PrintJobInfo& info) {
    // A locked project or program keeps its lists off paper too.
    if (m_source.locked && m_source.locked()) return;
    if (m_listJob) {
        m_list.PrintPage(dc, info);
        return;
    }
    CSFCChart* chart = m_source.chart ? m_source.chart() : nullptr;
    if (!chart) return;
    // The rows start one band below the top margin; one scale on both axes.
    ScaledDrawContext page(dc, m_layout.scale, m_layout.scale, {0, m_layout.rowsOriginY});
    // Without a cursor function the page is drawn with a default cursor.
    const SfcPrintCursor cursor = m_source.cursor ? m_source.cursor() : SfcPrintCursor{};
    DrawSfcPrintPage(page, *chart, m_painter, m_layout, m_setup, info.nCurPage, false, cursor);
}

void SfcPrintJob::EndPrinting(DrawContext& dc, PrintJobInfo& info) {
    if (m_listJob) m_list.EndPrinting(dc, info);
    // The flag limits this to a cycle that really replaced the zoom.
    if (m_zoomSaved) {
        SetSfcZoomFactor(m_savedZoom);
        m_painter.ApplyZoomFonts();
        m_zoomSaved = false;
    }
    m_host.GetPrintState().m_bPrinting = 0;
}

} // namespace qv
