#pragma once
// The IL grid as the rows of the view's list: the list reads item count,
// cell texts and colours straight from the grid model, so a program of tens
// of thousands of rows is shown without a copy and without a row limit.
#include "controls/ListContent.h"
#include "editors/il/ILGridModel.h"

namespace qv {

class ILGridRowSource : public ListRowSource {
public:
    explicit ILGridRowSource(const ILGridModel& grid) : m_grid(grid) {}

    int32_t RowCount() const override { return m_grid.ItemCount(); }
    const std::string& RowText(int32_t row, int32_t column) const override {
        static const std::string kNone;
        if (!IsCell(row, column)) return kNone;
        return m_grid.Item(row)[size_t(column)].text;
    }
    bool CellColours(int32_t row, int32_t column, uint32_t& text, uint32_t& background) const override {
        if (!IsCell(row, column)) return false;
        text = m_grid.Item(row)[size_t(column)].colour;
        background = kILBackgroundColour;
        return true;
    }

private:
    bool IsCell(int32_t row, int32_t column) const {
        return row >= 0 && row < m_grid.ItemCount() && column >= 0 && column < kILGridColumns;
    }

    const ILGridModel& m_grid;
};

} // namespace qv
