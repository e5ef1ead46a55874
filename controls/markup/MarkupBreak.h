#pragma once
// Where a text run that does not fit the rest of a line is cut.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qv {

struct MarkupBreak {
    std::string piece; // what goes on this line
    int32_t width = 0; // its width
};

// Takes off the front of run what fits in width (run keeps the rest):
// the text up to the last break character (" -.,!:;)}]?") whose preceding
// text fits, the break character kept and trailing spaces removed, the rest
// losing its leading spaces. Without such a break, at the start of a line
// the longest front part of whole characters (at least one) that fits, or
// nothing elsewhere (the caller starts a new line). measure gives the width of
// a UTF-8 text.
MarkupBreak BreakToFit(std::string& run, int32_t width, bool atLineStart,
                       const std::function<int32_t(std::string_view)>& measure);

} // namespace qv
