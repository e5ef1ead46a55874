#include "controls/TabTitleFit.h"

#include "platform/CodePage.h"
#include "platform/TextCodec.h"

namespace qv {

namespace {

// Drops at least two bytes (as the title is written in the project's code
// page) from the end, in whole characters.
void CutTwoBytes(std::string& text) {
    const size_t length = EncodedLength(text, SystemCodePage());
    const size_t target = length >= 2 ? length - 2 : 0;
    text.resize(FitToByteLength(text, target));
}

} // namespace

std::string FitTabTitle(const std::string& title, int32_t available,
                        const std::function<int32_t(const std::string&)>& textWidth) {
    std::string text = title;
    int cuts = 0;
    while (cuts < 10 && textWidth(text) > available) {
        CutTwoBytes(text);
        ++cuts;
    }
    if (cuts > 0) {
        CutTwoBytes(text);
        text += "...";
    }
    return text;
}

} // namespace qv
