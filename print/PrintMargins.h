#pragma once
// The check of the margins the print setup takes: they must leave room to
// print on the page.
#include <cstdint>

namespace qv {

// True when the four margins (centimetres) are numbers, none is negative and
// together they leave a printable area on a page of the size (millimetres;
// a size of 0 is not checked). The page's units are 0.1 mm, each margin cut
// to them toward zero.
bool MarginsLeavePrintableArea(float top, float bottom, float left, float right, int32_t pageWidthMm,
                               int32_t pageHeightMm);

} // namespace qv
