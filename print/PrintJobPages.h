#pragma once
// The page loop of a print job, the same on paper, in the preview and in
// tests: the client's begin step, each page from the first to the last the
// client set (one page when it set none; a page break before every page
// after the first), the end step.
#include <functional>

namespace qv {

class DrawContext;
class PrintJobClient;
struct PrintJobInfo;

// firstPage and lastPage narrow the pages to a range the user chose (0 for
// none). newPage starts a fresh sheet; it returns false when the device
// cannot, which ends the job. Returns the number of pages drawn.
int RunPrintJobPages(PrintJobClient& client, DrawContext& dc, PrintJobInfo& info,
                     const std::function<bool()>& newPage, int firstPage = 0, int lastPage = 0);

} // namespace qv
