#include "print/PageBandText.h"

namespace qv {

int32_t PageBandTextX(DrawContext& dc, size_t slot, const std::string& text, int32_t slotX) {
    if (slot != 1) return slotX;
    return slotX - dc.GetTextExtent(text).cx / 2;
}

} // namespace qv
