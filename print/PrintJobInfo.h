#pragma once
// What a print job tells the code that lays out and draws its pages, and
// what that code tells the job back: the printable area of the device, the
// page being drawn and the last page of the job.
#include <cstdint>

namespace qv {

// A job without a known end prints until its client sets the last page.
inline constexpr int32_t kUnknownLastPage = 0xFFFF;

struct PrintJobInfo {
    // The printable area of the device in millimetres (the page drawn on; its
    // top-left corner is the origin of the page's coordinates).
    int32_t pageWidthMm = 0;
    int32_t pageHeightMm = 0;
    // The page being drawn, from 1.
    int32_t nCurPage = 1;
    // The last page; a client sets it when it begins printing. Below 1 the
    // job prints no page.
    int32_t nMaxPage = kUnknownLastPage;
    // The job runs into the print preview rather than on paper.
    bool bPreview = false;
    // The job was started without the printer dialog.
    bool bDirect = false;

    void SetMaxPage(int32_t page) { nMaxPage = page; }
};

} // namespace qv
