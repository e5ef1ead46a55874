#include "platform/EllipsisText.h"

#include "platform/TextCodec.h"

#include <vector>

namespace qv {

std::string EllipsisText(const std::string& text, int32_t width,
                         const std::function<int32_t(const std::string&)>& textWidth) {
    if (textWidth(text) <= width) return text;
    // The ends of the whole characters, so that a cut never falls inside one.
    std::vector<size_t> ends;
    for (size_t i = 0; i < text.size();) {
        i += ReadTextCharacter(std::string_view(text).substr(i)).length;
        ends.push_back(i);
    }
    // The widths grow with the length: the longest prefix that fits is found
    // by halving.
    size_t lo = 0, hi = ends.size();
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (textWidth(text.substr(0, ends[mid - 1]) + "...") <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo == 0 ? std::string("...") : text.substr(0, ends[lo - 1]) + "...";
}

std::string EllipsisText(DrawContext& dc, const std::string& text, int32_t width) {
    return EllipsisText(text, width, [&dc](const std::string& s) { return dc.GetTextExtent(s).cx; });
}

} // namespace qv
