#pragma once
// The zoom shared by every ladder view and by printing, and the sizes that
// follow from it: cell width, row pitch, comment line height and the cell
// font. The factor lives in the process-wide settings of PZ.DAT, so it is
// read at start-up and written back when the main frame goes.
#include "platform/DrawContext.h"

#include <cstdint>

namespace qv {

// The zoom factor of all ladder views, 0.5 to 2.0.
float LadderZoomFactor();
void SetLadderZoomFactor(float zoom);

// Sizes in logical units at a zoom (w is the cell width).
struct LadderMetrics {
    int32_t cellWidth = 0;         // the integer nearest to zoom x 73
    int32_t rowHeight = 0;         // trunc(w x 1.3): step numbers and printing
    int32_t leftMargin = 0;        // trunc(w x 1.3): the left power rail stands here
    int32_t rowPitch = 0;          // (4 x w) / 5: one element row without comments
    int32_t commentLineHeight = 0; // the integer nearest to zoom x 18
};
LadderMetrics LadderMetricsAt(float zoom);

inline int32_t LadderRowPitch(int32_t cellWidth) {
    return 4 * cellWidth / 5;
}
int32_t LadderLeftMargin(int32_t cellWidth);
int32_t LadderCommentLineHeight(float zoom);
// The advance after an element row in the row layout: (4 x R) / 5 with R the
// integer nearest to zoom x 146 while element comments are shown, else
// nearest to zoom x 73. Not always twice the pitch (zoom 0.7: 81, not 80).
int32_t LadderElementRowStep(float zoom, bool elementComments);

// The cell font: "Times New Roman", 12 points at the zoom on a device of
// dpiY pixels per inch (16 units at 96 and zoom 1.0); weight 400 on screen,
// 700 when printing.
int32_t LadderFontHeight(float zoom, int32_t dpiY);
Font LadderCellFont(float zoom, int32_t dpiY, int32_t weight);

// The zoom commands: one step of 0.1 up or down, kept to the items of the
// zoom combo box; each is offered only while a step remains.
bool CanZoomIn(float zoom);
bool CanZoomOut(float zoom);
float ZoomedIn(float zoom);
float ZoomedOut(float zoom);

} // namespace qv
