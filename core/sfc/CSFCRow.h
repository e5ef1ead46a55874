#pragma once
// One row of an SFC chart: its number and its elements in ascending column
// (columns unique). The row owns its elements.
#include "core/sfc/CSFCElement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class CScrambledFile;
class CSFCChart;

class CSFCRow {
public:
    explicit CSFCRow(CSFCChart* owner = nullptr);
    ~CSFCRow();
    CSFCRow(const CSFCRow&) = delete;
    CSFCRow& operator=(const CSFCRow&) = delete;

    CSFCElement* FindElement(int32_t column) const;
    // The element at the column, reset to the kind when it has another one;
    // else a new element, reset to kind, column and flow role.
    CSFCElement* GetOrCreateElement(int32_t kind, int32_t column, int32_t flowRole);
    // Takes the element (which keeps its column) into column order.
    CSFCElement* InsertElement(std::unique_ptr<CSFCElement> element);
    // The same after setting the element's column.
    CSFCElement* InsertElementAt(std::unique_ptr<CSFCElement> element, int32_t column);
    // Every element at or right of the column moves one column right.
    void ShiftColumns(int32_t column);
    // Deletes the element at the column; true when there was one.
    bool DeleteElement(int32_t column);
    // Takes the element out of the row; null when the row does not hold it.
    std::unique_ptr<CSFCElement> DetachElement(const CSFCElement* element);
    int32_t ElementCount() const { return int32_t(m_elements.size()); }
    // Number of elements whose column lies in [first, last].
    int32_t CountInRange(int32_t first, int32_t last) const;
    CSFCElement* FirstElement() const { return m_elements.empty() ? nullptr : m_elements.front().get(); }
    const std::vector<std::unique_ptr<CSFCElement>>& Elements() const { return m_elements; }

    // Row number, element count and the elements. Reading refuses a row
    // number below 1, an element count that the bytes left cannot hold and
    // two elements in one column, and puts the elements in column order.
    bool Write(CScrambledFile& file) const;
    bool Read(CScrambledFile& file, std::string* error);

    // Notes a change of the row's elements on the chart that owns it.
    void NoteEdit();

    CSFCChart* owner = nullptr; // not owned
    int32_t number = 0;
    int32_t yPosition = 0;

private:
    std::vector<std::unique_ptr<CSFCElement>> m_elements;
};

} // namespace qv
