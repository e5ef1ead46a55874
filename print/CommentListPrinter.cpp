// The device comment list: a framed title and a table of two device and
// comment pairs a row (device 1/8 of the width, comment 3/8, twice).
#include "core/services/ResourceStrings.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"
#include "print/DeviceCommentList.h"
#include "print/ListPageDrawing.h"
#include "print/PrintHost.h"
#include "print/PrintJobInfo.h"
#include "print/PrintState.h"
#include "print/ProjectListPrinters.h"

#include <algorithm>

namespace qv {
namespace {

// The table starts 1 cm from the printable area's left edge, whatever the
// left margin.
constexpr int32_t kTableLeft = 100;
// The title takes the room of three rows above the table.
constexpr int32_t kTitleRows = 3;

} // namespace

void BuildPrintCommentList(PrintHost& host) {
    std::vector<DeviceCommentPair>& pairs = host.GetPrintState().m_aCommentPages;
    pairs.clear();
    if (ProjectDocument* doc = host.GetProjectDoc()) BuildPrintCommentList(doc->GetDeviceComments(), pairs);
}

void LayoutCommentListPages(PrintHost& host, DrawContext& dc, PrintJobInfo& info, int32_t& linesPerPage,
                            int32_t& printableHeight, int32_t& printableWidth) {
    PrintState& state = host.GetPrintState();
    const ListPageFrame frame = PageFrameOf(info, host.GetPrintSettings());
    const int32_t pitch = ListRowPitch(ListFontHeight(dc));
    const int32_t band = frame.pageHeight / 50;
    state.m_nPrintLineUnit = band;
    printableWidth = frame.WidthBetweenMargins();
    printableHeight = frame.HeightBetweenMargins() - 2 * band;
    // Rows are drawn one pitch apart below a title of three pitches: as many
    // as reach no lower than the bottom margin, one at least.
    linesPerPage = std::max(1, frame.HeightBetweenMargins() / pitch - kTitleRows);
    if (!state.m_bPrintComments) return;
    BuildPrintCommentList(host);
    const bool printable =
        printableWidth > 0 && frame.HeightBetweenMargins() > 0 && frame.left + printableWidth > kTableLeft;
    info.SetMaxPage(printable ? int32_t(state.m_aCommentPages.size()) / (2 * linesPerPage) + 1 : 0);
}

void PrintCommentList(PrintHost& host, DrawContext& dc, PrintJobInfo& info, int32_t linesPerPage,
                      int32_t /*printableHeight*/, int32_t printableWidth) {
    const std::vector<DeviceCommentPair>& pairs = host.GetPrintState().m_aCommentPages;
    const ListPageFrame frame = PageFrameOf(info, host.GetPrintSettings());
    SavedDrawState saved(dc);
    BeginListPage(dc);
    const int32_t h = dc.GetTextMetrics().height;
    const int32_t step = ListRowPitch(h);
    const int32_t pad = h / 10;
    const int32_t top = -frame.top;
    const int32_t right = frame.left + printableWidth;
    const int32_t span = right - kTableLeft;
    const int32_t columns[5] = {kTableLeft, kTableLeft + span / 8, kTableLeft + span / 2,
                                kTableLeft + 5 * span / 8, right};

    DrawFramedTitle(dc, kTableLeft + 1, top, ResourceString(62740), pad, 5 * pad, h);

    int32_t y = top - kTitleRows * step;
    int32_t line = y + pad;
    const int32_t firstLine = line;
    const int64_t first = int64_t(linesPerPage) * std::max(0, info.nCurPage - 1) * 2;
    const int64_t count = int64_t(pairs.size());
    for (int32_t row = 0; row < linesPerPage; ++row) {
        const int64_t index = first + 2 * int64_t(row);
        if (index >= count) break;
        dc.DrawLine({kTableLeft, line}, {right, line});
        for (int64_t k = 0; k < 2 && index + k < count; ++k) {
            const DeviceCommentPair& pair = pairs[size_t(index + k)];
            const int32_t c = int32_t(2 * k);
            DrawCellText(dc, columns[c] + pad, y, columns[c + 1] - pad, h, pair.strDevice);
            DrawCellText(dc, columns[c + 1] + pad, y, columns[c + 2] - pad, h, pair.strComment);
        }
        y -= step;
        line -= step;
    }
    dc.DrawLine({kTableLeft, line}, {right, line});
    for (int32_t x : columns)
        dc.DrawLine({x, firstLine}, {x, line});
}

} // namespace qv
