#pragma once
// A list of IL items written cell by cell, with the program row each item
// shows (-1 for lines that show no row).
#include "editors/il/ILFindGrid.h"

#include <array>
#include <string>
#include <vector>

namespace qv::test {

class FakeILGrid : public ILFindGrid {
public:
    using Cells = std::array<std::string, 9>;

    // Appends an item; 'row' is the program row it shows.
    FakeILGrid& Add(Cells cells, int32_t row = -1) {
        items.push_back(std::move(cells));
        rows.push_back(row);
        return *this;
    }

    int32_t ItemCount() const override { return int32_t(items.size()); }
    std::string CellText(int32_t item, int32_t column) const override {
        if (item < 0 || item >= ItemCount() || column < 0 || column > 8) return {};
        return items[size_t(item)][size_t(column)];
    }
    int32_t RowToItem(int32_t row) const override {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == row) return int32_t(i);
        return -1;
    }

    std::vector<Cells> items;
    std::vector<int32_t> rows;
};

} // namespace qv::test
