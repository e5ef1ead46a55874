#pragma once
// How one grid item is set on paper: its nine cells from left to right in
// slots of an eighth of the printable width, each slot worth an eighth of the
// characters a line holds. A text longer than one slot takes as many slots
// as it needs and one more; a text longer than what is left of the line is
// split, its rest continuing at the left edge of the next line.
#include "editors/il/ILGridModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct ILPrintedText {
    int32_t line = 0; // 0 for the item's first line
    int32_t x = 0;    // from the left edge of the printable width, 0.1 mm
    std::string text;

    bool operator==(const ILPrintedText&) const = default;
};

struct ILPrintedRow {
    std::vector<ILPrintedText> texts;
    int32_t lines = 1; // the lines the item takes

    bool operator==(const ILPrintedRow&) const = default;
};

// width: the printable width W; chars: the characters of a line C (W / the
// font's average character width). Texts are cut between characters, never
// inside a double-byte character; a rest longer than a whole line is cut
// again, so nothing runs past the right edge after a split.
ILPrintedRow LayOutPrintRow(const ILGridItem& item, int32_t width, int32_t chars);

} // namespace qv
