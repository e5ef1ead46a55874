#include "editors/il/ILPrintLineLayout.h"

#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace qv {
namespace {

// The columns a text takes: the bytes it is written in (a double-byte
// character takes two).
int32_t Columns(std::string_view text) {
    return int32_t(EncodedLength(text, SystemCodePage()));
}

// The bytes of text that fit in 'budget' columns; a double-byte character
// that alone exceeds a budget of one is taken whole so that a cut always
// makes progress.
size_t CutLength(const std::string& text, int32_t budget, bool mustProgress) {
    const size_t fit = FitToByteLength(text, size_t(std::max(budget, 0)));
    if (fit == 0 && mustProgress && !text.empty()) return ReadTextCharacter(text).length;
    return fit;
}

} // namespace

ILPrintedRow LayOutPrintRow(const ILGridItem& item, int32_t width, int32_t chars) {
    const int32_t lineChars = std::max(chars, 1);
    const int32_t slotChars = std::max(lineChars / 8, 1);
    const int32_t slot = width / 8;
    ILPrintedRow row;
    int32_t line = 0;
    int32_t x = 0;
    int32_t budget = lineChars;
    for (const ILGridCell& cell : item) {
        const std::string& text = cell.text;
        const int32_t length = Columns(text);
        if (length == 0) {
            // An empty cell keeps its slot.
            x += slot;
            budget -= slotChars;
            continue;
        }
        if (length <= budget) {
            row.texts.push_back({line, x, text});
            const int32_t slots = length <= slotChars ? 1 : length / slotChars + 1;
            x += slots * slot;
            budget -= slots * slotChars;
            continue;
        }
        const size_t head = CutLength(text, budget, false);
        if (head > 0) row.texts.push_back({line, x, text.substr(0, head)});
        std::string rest = text.substr(head);
        ++line;
        while (Columns(rest) > lineChars) {
            const size_t cut = CutLength(rest, lineChars, true);
            row.texts.push_back({line, 0, rest.substr(0, cut)});
            rest.erase(0, cut);
            if (rest.empty()) break;
            ++line;
        }
        if (!rest.empty()) row.texts.push_back({line, 0, rest});
        const int32_t slots = Columns(rest) / slotChars + 1;
        x = slots * slot;
        budget = lineChars - slots * slotChars;
    }
    row.lines = line + 1;
    return row;
}

} // namespace qv
