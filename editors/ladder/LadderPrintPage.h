#pragma once
// Draws one page of a ladder print: its rows through the ladder view's row
// painters and cell painter (set up for a printer: bold cell font, 2-unit
// pen, black comments, no live values, no cursor) at zoom 1.0, the power
// rails, the step numbers of the networks, the header and footer of the
// print settings (page-number fields filled in) and, for the ladder block of
// an SFC program, the symbol of its owner.
#include "editors/ladder/LadderPrintGeometry.h"
#include "editors/ladder/LadderPrintJob.h"
#include "editors/ladder/PrintPageSlicing.h"
#include "editors/ladder/PrintStepMap.h"
#include "platform/DrawContext.h"

namespace qv {

class CLadderCellPainter;

struct LadderPrintPageInput {
    CLadderProgram* rows = nullptr; // the print rows; their y positions are set here
    const PrintStepMap* steps = nullptr;
    const PrintSettings* settings = nullptr;
    LadderPrintTitle title;
    bool sfcBlock = false;
    int32_t page = 1;
    int32_t firstRow = 0; // the job's print range
    int32_t lastRow = 0;
    int32_t linesPerPage = 0;
    PrintPageSlice slice;
    LadderPrintGeometry geometry;
    const CLadderCellPainter* painter = nullptr; // copied for the page; null: a painter without a document
    int32_t screenDpiY = 96;                     // the cell font's height follows the screen's
    const DeviceCommentSource* projectComments = nullptr;
    const DeviceCommentSource* specialComments = nullptr;
};

// The header or footer text as printed on a page: the page-number field
// (message 61682, in whichever language wrote it) becomes message 62712
// with the page; other texts print as they are.
std::string PrintSlotTextForPage(const std::string& text, int32_t page);

// The step number as printed: at least four digits.
std::string PrintStepText(int32_t step);

// Measures the header and footer texts of the settings on the page of the
// geometry and makes room for them (ReserveLadderBandRoom). The device
// context is the printer's, in device pixels.
void ReserveLadderBandText(DrawContext& device, const PrintSettings& settings, LadderPrintGeometry& g);

// The device context is the page's, in device pixels.
void DrawLadderPrintPage(DrawContext& device, const LadderPrintPageInput& in);

} // namespace qv
