/*
 * Drives a client through one print job: the page range is worked out only after the begin step,
 * since that is where the client sets nMaxPage.
 */
#include "print/PrintJobPages.h"

#include "platform/DrawContext.h"
#include "print/PrintJobClient.h"
#include "print/PrintJobInfo.h"

#include <algorithm>

namespace qv {

int RunPrintJobPages(PrintJobClient& client, DrawContext& dc, PrintJobInfo& info,
                     const std::function<bool()>& newPage, int firstPage, int lastPage) {
    client.BeginPrinting(dc, info);
    const int from = std::max(1, firstPage);
    // A client that never set its last page gets one page.
    const int last = info.nMaxPage == kUnknownLastPage ? 1 : info.nMaxPage;
    // A chosen range 3 to 9 of a 5-page job draws pages 3 to 5.
    const int to = lastPage > 0 ? std::min(lastPage, last) : last;
    int drawn = 0;
    for (int page = from; page <= to; ++page) {
        // Counts drawn pages, not page numbers, so a range starting at page 3 wastes no sheet.
        if (drawn > 0 && newPage && !newPage()) break;
        info.nCurPage = page;
        SavedDrawState saved(dc);
        client.PrintPage(dc, info);
        ++drawn;
    }
    client.EndPrinting(dc, info);
    return drawn;
}

} // namespace qv
