#pragma once
// A range of rows of a program, shared by the program kinds that cut their
// rows into networks.
#include <cstdint>

namespace qv {

// Rows firstRow to lastRow (row numbers, firstRow <= lastRow).
struct RowRange {
    int32_t firstRow = 0;
    int32_t lastRow = 0;

    bool Contains(int32_t row) const { return row >= firstRow && row <= lastRow; }
    bool operator==(const RowRange&) const = default;
};

} // namespace qv
