#pragma once
// The rules of the paint list: the first selected row drawn as a framed white
// box, and a colour sample line in column 2 of every row that has a colour.
#include "controls/ListContent.h"
#include "controls/ListGeometry.h"
#include "platform/DrawContext.h"

#include <vector>

namespace qv {

class PaintListLogic {
public:
    // Entry i is the colour of row i; the owner appends one per row it adds.
    std::vector<Colour> rowColours;

    // Drawn over the list's own painting. listFont is the list's font; the
    // selected row's texts are drawn in it at normal weight.
    void Paint(DrawContext& dc, const ListGeometry& list, const ListContent& content, Font listFont) const;
    // A left press selects the row under it (the list's own press handling
    // does not run); a press outside every row changes nothing. True when a
    // row was pressed.
    static bool Press(const ListGeometry& list, ListContent& content, Point point);
};

} // namespace qv
