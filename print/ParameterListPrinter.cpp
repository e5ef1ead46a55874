// The parameter list: page 1 shows the memory capacities and the device
// settings, the pages after it the special-register table of 26 rows.
#include "core/controller/ControllerModel.h"
#include "core/services/ResourceStrings.h"
#include "document/PrintSettings.h"
#include "platform/ByteString.h"
#include "print/ListPageDrawing.h"
#include "print/ParameterListValues.h"
#include "print/PrintHost.h"
#include "print/PrintJobInfo.h"
#include "print/PrintState.h"
#include "print/ProjectListPrinters.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qv {
namespace {

// Rows of the special-register table: its header and 25 registers.
constexpr int32_t kRegisterRows = 26;

// The resource text with its first two "%d" replaced by the numbers. The
// texts come from the resource library, so they are never handed to printf.
std::string WithTwoNumbers(int32_t id, int32_t a, int32_t b) {
    std::string text = ResourceString(id);
    for (int32_t n : {a, b}) {
        const size_t at = text.find("%d");
        if (at == std::string::npos) break;
        text.replace(at, 2, std::to_string(n));
    }
    return text;
}

std::string Number(int32_t n) {
    return std::to_string(n);
}

// The three texts of a special-register row.
std::array<std::string, 3> RegisterRow(int32_t item, const ParameterListValues& v) {
    switch (item) {
    case 0:
        return {ResourceString(62751), ResourceString(62752), ResourceString(62753)};
    case 1:
        return {"D8006", ResourceString(62754), Number(v.memoryCapacity)};
    case 2:
        return {"D8256", ResourceString(62755), Number(v.kvx02AdModules)};
    case 3:
        return {"D8257", ResourceString(62756), Number(v.adModules)};
    case 4:
        return {"D8258", ResourceString(62757), Number(v.kvx02DaChannels)};
    case 5:
        return {"D8259", ResourceString(62758), Number(v.daChannels)};
    case 6:
        return {"D8260", ResourceString(62759), Number(v.adFilter)};
    default:
        break;
    }
    if (item <= 22) {
        const int32_t k = item - 7;
        return {Format("D%d", 8261 + k), WithTwoNumbers(62760, 4 * k + 1, 4 * k + 4),
                Number(v.adModeWords[size_t(k)])};
    }
    const int32_t k = item - 23;
    return {Format("D%d", 8277 + k), WithTwoNumbers(62761, 4 * k + 1, 4 * k + 4),
            Number(v.daModeWords[size_t(k)])};
}

// The geometry every page of the list shares.
struct ParameterPage {
    int32_t h = 0;  // character height
    int32_t d = 0;  // row pitch
    int32_t e = 0;  // inset of texts and frames
    int32_t x0 = 0; // left margin
    int32_t x1 = 0; // right end of the tables
    int32_t w = 0;
    int32_t top = 0;
};

// A row of cells between the column edges (the last edge closes the row):
// each text e right of its edge and e below y.
void DrawRowTexts(DrawContext& dc, const ParameterPage& g, int32_t y, const std::vector<int32_t>& edges,
                  const std::vector<std::string>& texts) {
    for (size_t c = 0; c < texts.size() && c + 1 < edges.size(); ++c)
        DrawCellText(dc, edges[c] + g.e, y - g.e, edges[c + 1] - g.e, g.h, texts[c]);
}

void DrawVerticals(DrawContext& dc, const std::vector<int32_t>& edges, int32_t from, int32_t to) {
    for (int32_t x : edges)
        dc.DrawLine({x, from}, {x, to});
}

void PrintFirstPage(DrawContext& dc, const ParameterPage& g, const ParameterListValues& v) {
    int32_t y = g.top;
    DrawFramedTitle(dc, g.x0, y, ResourceString(62735), g.e, g.e, g.h);
    y -= 3 * g.d;
    DrawFramedTitle(dc, g.x0, y, ResourceString(61647), g.e, g.e, g.h);

    // Capacities: label and value, half the width.
    y -= 2 * g.d;
    const std::vector<int32_t> capacityEdges = {g.x0, g.x0 + g.w / 3, g.x0 + g.w / 2};
    const int32_t capacityTop = y;
    dc.DrawLine({g.x0, y}, {capacityEdges.back(), y});
    const std::array<std::pair<int32_t, int32_t>, 3> capacities = {
        std::pair{62736, v.memoryCapacity}, std::pair{62737, v.memoryCapacity - v.commentCapacity},
        std::pair{62738, v.commentCapacity}};
    for (size_t r = 0; r < capacities.size(); ++r) {
        DrawRowTexts(dc, g, y, capacityEdges,
                     {ResourceString(capacities[r].first), Number(capacities[r].second)});
        y -= g.d + (r + 1 == capacities.size() ? 2 : 1) * g.e;
        dc.DrawLine({g.x0, y}, {capacityEdges.back(), y});
    }
    DrawVerticals(dc, capacityEdges, capacityTop, y);

    // Device settings: the latch ranges of the devices.
    y -= 3 * g.d;
    DrawFramedTitle(dc, g.x0, y, ResourceString(62739), g.e, g.e, g.h);
    y -= 2 * g.d;
    std::vector<int32_t> deviceEdges = {
        g.x0, g.x0 + 3 * g.w / 10, g.x0 + 2 * g.w / 5, g.x0 + 3 * g.w / 5, g.x0 + 4 * g.w / 5, g.x1};
    std::vector<std::vector<std::string>> rows = {{ResourceString(61600), ResourceString(61558),
                                                   ResourceString(61560), ResourceString(61563),
                                                   ResourceString(61564)}};
    for (const LatchRow& row : v.deviceRows) {
        std::vector<std::string> texts = {ResourceString(row.nameId), std::string(1, row.letter),
                                          Number(row.count), "--", "--"};
        if (row.textIndex >= 0) {
            texts[3] = v.latchTexts[size_t(row.textIndex)];
            texts[4] = v.latchTexts[size_t(row.textIndex) + 1];
        }
        rows.push_back(std::move(texts));
    }
    // Longer texts (the English ones) widen their columns, so that they
    // stand whole.
    deviceEdges = FittedColumnEdges(dc, deviceEdges, rows, g.e);
    const int32_t deviceTop = y;
    for (const auto& row : rows) {
        dc.DrawLine({g.x0, y}, {g.x1, y});
        DrawRowTexts(dc, g, y, deviceEdges, row);
        y -= g.d;
    }
    dc.DrawLine({g.x0, y}, {g.x1, y});
    DrawVerticals(dc, deviceEdges, deviceTop, y);
}

void PrintRegisterPage(DrawContext& dc, const ParameterPage& g, const ParameterListValues& v, int32_t page,
                       int32_t linesPerPage) {
    const int64_t first = int64_t(page - 2) * linesPerPage;
    if (first >= kRegisterRows) return;
    // The columns fit the texts of all the rows, so that they stand whole
    // and line up from page to page.
    std::vector<std::vector<std::string>> rows;
    for (int32_t item = 0; item < kRegisterRows; ++item) {
        const auto texts = RegisterRow(item, v);
        rows.emplace_back(texts.begin(), texts.end());
    }
    const std::vector<int32_t> edges =
        FittedColumnEdges(dc, {g.x0, g.x0 + 3 * g.w / 10, g.x0 + 9 * g.w / 10, g.x1}, rows, g.e);
    int32_t y = g.top;
    const int64_t end = std::min<int64_t>(kRegisterRows, first + linesPerPage);
    for (int64_t item = first; item < end; ++item) {
        dc.DrawLine({g.x0, y}, {g.x1, y});
        DrawRowTexts(dc, g, y, edges, rows[size_t(item)]);
        y -= g.d;
    }
    dc.DrawLine({g.x0, y}, {g.x1, y});
    DrawVerticals(dc, edges, g.top, y);
}

} // namespace

void LayoutParameterPages(PrintHost& host, DrawContext& dc, PrintJobInfo& info, int32_t& linesPerPage,
                          int32_t& printableHeight, int32_t& printableWidth) {
    const ListPageFrame frame = PageFrameOf(info, host.GetPrintSettings());
    printableWidth = frame.WidthBetweenMargins();
    printableHeight = frame.HeightBetweenMargins();
    // The register rows are drawn one pitch apart from the top margin down.
    linesPerPage = std::max(1, printableHeight / ListRowPitch(ListFontHeight(dc)));
    if (!host.GetPrintState().m_bPrintParameters) return;
    const bool printable = printableWidth > 0 && printableHeight > 0;
    info.SetMaxPage(printable ? kRegisterRows / linesPerPage + 2 : 0);
}

void PrintParameterList(PrintHost& host, DrawContext& dc, PrintJobInfo& info, int32_t linesPerPage,
                        int32_t /*printableHeight*/, int32_t printableWidth) {
    const ListPageFrame frame = PageFrameOf(info, host.GetPrintSettings());
    // The device counts of the project's model, from the table the
    // parameter dialog shows.
    const ParameterListValues values = ParameterValuesOf(host.GetProjectDoc(), CurrentModel().ModelMode());
    SavedDrawState saved(dc);
    BeginListPage(dc);
    ParameterPage g;
    g.h = dc.GetTextMetrics().height;
    g.d = ListRowPitch(g.h);
    g.e = ListFont().weight / 30;
    g.x0 = frame.left;
    g.x1 = g.x0 + printableWidth;
    g.w = g.x1 - g.x0;
    g.top = -frame.top;
    if (info.nCurPage <= 1)
        PrintFirstPage(dc, g, values);
    else
        PrintRegisterPage(dc, g, values, info.nCurPage, std::max(1, linesPerPage));
}

} // namespace qv
