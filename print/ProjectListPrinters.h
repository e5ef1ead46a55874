#pragma once
// The main frame's list printers: the device comment list and the parameter
// list, which are no editor documents. An editor that prints while the frame
// is in a list mode calls the layout of that mode from its begin step and the
// page printer for each page (ListPrintJob does both). Lengths are in 0.1 mm.
#include <cstdint>

namespace qv {

class DrawContext;
class PrintHost;
struct PrintJobInfo;

// Device comment list layout: printable width (page less the side margins),
// printable height (page less top and bottom margin and two bands of page
// height / 50, the band kept as PrintState::m_nPrintLineUnit) and the rows
// per page, at least 1 and no more than fit between the margins below the
// title. In device-list mode it rebuilds PrintState::m_aCommentPages and sets
// the last page (two pairs a row); margins that leave no printable area give
// no page at all.
void LayoutCommentListPages(PrintHost& host, DrawContext& dc, PrintJobInfo& info, int32_t& linesPerPage,
                            int32_t& printableHeight, int32_t& printableWidth);
// Draws page info.nCurPage of the device comment list.
void PrintCommentList(PrintHost& host, DrawContext& dc, PrintJobInfo& info, int32_t linesPerPage,
                      int32_t printableHeight, int32_t printableWidth);

// Parameter list layout: printable width and height (page less the margins)
// and the special-register rows per page (at least 1, as many as fit). In
// parameter mode the last page is 26 / rows + 2: page 1 holds the capacity
// and device tables, the pages after it the 26 rows of the special-register
// table; no page when the margins leave no printable area.
void LayoutParameterPages(PrintHost& host, DrawContext& dc, PrintJobInfo& info, int32_t& linesPerPage,
                          int32_t& printableHeight, int32_t& printableWidth);
// Draws page info.nCurPage of the parameter list.
void PrintParameterList(PrintHost& host, DrawContext& dc, PrintJobInfo& info, int32_t linesPerPage,
                        int32_t printableHeight, int32_t printableWidth);

// Rebuilds PrintState::m_aCommentPages from the project's comments (empty
// without a project).
void BuildPrintCommentList(PrintHost& host);

} // namespace qv
