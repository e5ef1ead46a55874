/*
 * Cuts a run in two at the last break character that can end the line, or between characters when
 * a line would otherwise stay empty.
 */
#include "controls/markup/MarkupBreak.h"

#include "controls/markup/MarkupText.h"

namespace qv {

MarkupBreak BreakToFit(std::string& run, int32_t width, bool atLineStart,
                       const std::function<int32_t(std::string_view)>& measure) {
    constexpr std::string_view kBreaks = " -.,!:;)}]?";
    MarkupBreak out;
    size_t best = std::string::npos;
    if (width >= 0) {
        // Starting at 1 keeps a break character at the very front from being a cut.
        for (size_t pos = 1;;) {
            size_t k = run.find_first_of(kBreaks, pos);
            if (k == std::string::npos) k = run.size();
            if (measure(std::string_view(run).substr(0, k)) > width) break;
            best = k;
            if (k >= run.size()) break;
            pos = k + 1;
        }
    }
    if (best != std::string::npos) {
        // Only the text before the break character was measured, so a kept hyphen may take the
        // piece past width. "ab cd" with room for "ab" gives "ab" and leaves "cd".
        const size_t cut = std::min(best + 1, run.size());
        out.piece = run.substr(0, cut);
        while (!out.piece.empty() && out.piece.back() == ' ')
            out.piece.pop_back();
        size_t rest = cut;
        while (rest < run.size() && run[rest] == ' ')
            ++rest;
        run.erase(0, rest);
        out.width = measure(out.piece);
        return out;
    }
    if (!atLineStart) return out;
    // Whole characters, at least one, so that a line always takes something.
    size_t bytes = Utf8CharLength(run, 0);
    // The first character is taken unmeasured, so the caller's run shrinks even at zero width.
    while (bytes < run.size()) {
        const size_t next = bytes + Utf8CharLength(run, bytes);
        if (measure(std::string_view(run).substr(0, next)) > width) break;
        bytes = next;
    }
    out.piece = run.substr(0, bytes);
    run.erase(0, bytes);
    out.width = measure(out.piece);
    return out;
}

} // namespace qv
