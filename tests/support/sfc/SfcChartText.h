#pragma once
// A chart as rows of text, for tests: one line a row, "N: c1 c2 c3 ...",
// with N the row number and one token a column from column 1 on; rows not
// listed are empty.
//
// Tokens: "."  empty cell
//         I0   initial step 0      S10  step 10       T3  transition 3
//         J10  jump to step 10     E0   end naming 0  |   vertical line
//         LAD  ladder block node   IL   IL block node
//   line pieces, s = selection, p = parallel:
//         s<  left end (13)        s-   passing (12)
//         sv  joined below (11)    s>v  right end down (15)
//         s^  joined above (10)    s>^  right end up (14)
//         p<  p-  pv  p>v  p^  p>^ (19, 18, 17, 21, 16, 20)
// A token may end in "/1" or "/2" for the flow role; without it the role
// is 1 for the pieces joined from above and the right ends up (10, 14, 16,
// 20), else 2.
#include "core/sfc/CSFCChart.h"

#include <string>
#include <string_view>

namespace qv::test {

// Places the elements of the text with PlaceElementRaw (blocks as the kinds
// need; a ladder block node holds a ladder program of its own, as the block
// list's ladder blocks are); returns false on a token it does not know.
bool ChartFromText(CSFCChart& chart, std::string_view text);
// The chart's rows in that form, trailing empty cells left out; every line
// ends in "\n".
std::string ChartToText(const CSFCChart& chart);
// Normalises a text of that form (blanks, empty lines, trailing dots) so
// that two texts of the same chart compare equal.
std::string NormalizedChartText(std::string_view text);

} // namespace qv::test
