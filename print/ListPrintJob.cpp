/*
 * Passes each step of a print run to the comment or the parameter list, reading the host's print
 * state anew each time. BeginPrinting must come first, since PrintPage hands on the measures kept
 * from the layout.
 */
#include "print/ListPrintJob.h"

#include "print/PrintHost.h"
#include "print/PrintState.h"
#include "print/ProjectListPrinters.h"

namespace qv {

bool ListPrintJob::Active(const PrintState& state) {
    return state.m_bPrintComments || state.m_bPrintParameters;
}

void ListPrintJob::BeginPrinting(DrawContext& dc, PrintJobInfo& info) {
    const PrintState& state = m_host.GetPrintState();
    if (state.m_bPrintComments)
        LayoutCommentListPages(m_host, dc, info, m_linesPerPage, m_printableHeight, m_printableWidth);
    else if (state.m_bPrintParameters)
        LayoutParameterPages(m_host, dc, info, m_linesPerPage, m_printableHeight, m_printableWidth);
}

void ListPrintJob::PrintPage(DrawContext& dc, PrintJobInfo& info) {
    const PrintState& state = m_host.GetPrintState();
    // Tested in the same order as in BeginPrinting: with both flags set, the comment list wins in
    // both steps.
    if (state.m_bPrintComments)
        PrintCommentList(m_host, dc, info, m_linesPerPage, m_printableHeight, m_printableWidth);
    else if (state.m_bPrintParameters)
        PrintParameterList(m_host, dc, info, m_linesPerPage, m_printableHeight, m_printableWidth);
}

} // namespace qv
