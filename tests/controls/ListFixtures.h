#pragma once
// Small lists for the headless tests of the list controls: a geometry of
// rows 20 pixels high in a client area, and contents whose cells read
// "r<row>c<column>".
#include "controls/ListContent.h"
#include "controls/ListGeometry.h"

#include <string>
#include <vector>

namespace qv::test {

inline ListGeometry MakeGeometry(int32_t rows, std::vector<int32_t> widths, int32_t top = 0,
                                 Size client = {300, 200}, int32_t scrollX = 0) {
    ListGeometry g;
    g.itemCount = rows;
    g.topIndex = top;
    g.rowHeight = 20;
    g.scrollX = scrollX;
    g.headerHeight = 24;
    g.client = client;
    g.columnWidths = std::move(widths);
    return g;
}

inline void FillContent(ListContent& content, int32_t rows, int32_t columns) {
    for (int32_t c = content.ColumnCount(); c < columns; ++c)
        content.InsertColumn(c, ListColumn{"C" + std::to_string(c), 50, ColumnFormat::Left});
    for (int32_t r = 0; r < rows; ++r) {
        content.InsertItem(content.ItemCount(), "r" + std::to_string(r) + "c0");
        for (int32_t c = 1; c < columns; ++c)
            content.SetItemText(r, c, "r" + std::to_string(r) + "c" + std::to_string(c));
    }
}

} // namespace qv::test
