// The chart view's printing: the pages of the chart at zoom 1 on a paged
// device (a printer or a PDF writer).
#include "editors/sfc/CSFCChart.h"
#include "editors/sfc/SfcZoom.h"
#include "editors/sfc/ui/CQNPlcView.h"
#include "platform/qt/QtDrawContext.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace qv {

void CQNPlcView::DrawPrintPage(QPainter& painter, const SfcPrintLayout& layout,
                               const SfcPrintPageSetup& setup, int32_t page) {
    CSFCChart* chart = GetChart();
    if (!chart) return;
    painter.save();
    // The rows start one band below the top margin; the used chart width
    // fills the printable width with the same scale on both axes.
    painter.translate(0, layout.rowsOriginY);
    painter.scale(layout.scale, layout.scale);
    QtDrawContext dc(painter);
    SfcPrintCursor cursor{m_editor.cursorRow, m_editor.cursorColumn, m_editor.cursorHasElement != 0,
                          !m_editor.selection.empty()};
    DrawSfcPrintPage(dc, *chart, m_painter, layout, setup, page, !m_host.ProgramEditable(), cursor);
    painter.restore();
}

int32_t CQNPlcView::PrintChart(QPagedPaintDevice& device, const SfcPrintPageSetup& setup) {
    CSFCChart* chart = GetChart();
    if (!chart) return 0;
    const float savedZoom = SfcZoomFactor();
    SetSfcZoomFactor(1.0f);
    m_painter.ApplyZoomFonts();
    const SfcPrintLayout layout = MakeSfcPrintLayout(*chart, setup);
    {
        QPainter painter(&device);
        for (int32_t page = 1; page <= layout.pageCount; ++page) {
            if (page > 1) device.newPage();
            DrawPrintPage(painter, layout, setup, page);
        }
    }
    SetSfcZoomFactor(savedZoom);
    m_painter.ApplyZoomFonts();
    UpdateScrollBars();
    viewport()->update();
    return layout.pageCount;
}

} // namespace qv
