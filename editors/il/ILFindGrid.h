#pragma once
// What the IL finds read of the view's list: the nine cell texts of each
// item (step, instruction, operands 1 to 7) and the item that shows a
// program row.
#include <cstdint>
#include <string>

namespace qv {

class ILFindGrid {
public:
    virtual ~ILFindGrid() = default;
    virtual int32_t ItemCount() const = 0;
    // Column 0 to 8 of an item; "" outside the list.
    virtual std::string CellText(int32_t item, int32_t column) const = 0;
    // -1 when no item shows the row.
    virtual int32_t RowToItem(int32_t row) const = 0;
};

} // namespace qv
