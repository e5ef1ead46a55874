#pragma once
// The print cycle of a view, as a print job runs it: the begin step lays the
// job out (and may set its last page), then every page is drawn, then the end
// step. The drawing context is the printer's (or the preview's) in device
// pixels at each call; a client that draws in 0.1 mm selects the metric mode
// itself.
#include "print/PrintJobInfo.h"

namespace qv {

class DrawContext;

class PrintJobClient {
public:
    virtual ~PrintJobClient() = default;

    virtual void BeginPrinting(DrawContext& dc, PrintJobInfo& info) = 0;
    // Draws page info.nCurPage.
    virtual void PrintPage(DrawContext& dc, PrintJobInfo& info) = 0;
    virtual void EndPrinting(DrawContext& /*dc*/, PrintJobInfo& /*info*/) {}
};

// A view that the print commands drive: the editors (IL, ladder, SFC, FBD)
// implement it. Both commands print the view's program, or, while the frame
// is in a list mode (PrintState), the device comment list or the parameter
// list through the list printers (ListPrintJob).
class PrintableView : public PrintJobClient {
public:
    // The view's print command without its confirmation question (IL 32798,
    // ladder 32882, FBD 33002; the SFC frame's WM_USER+15): the frame calls it
    // in print-all mode when a program is activated. It shows the printer
    // dialog only while PrintState::m_bFirstPrintJob is set (and clears it),
    // clears PrintState::m_bPrintCancelled and sets it when that dialog is
    // cancelled (PrintViewJob in print/ui does all three).
    virtual void PrintNow() = 0;
    // The view's print preview command (57609).
    virtual void PrintPreview() = 0;
};

} // namespace qv
