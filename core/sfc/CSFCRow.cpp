/*
 * Keeps a row's elements in a vector sorted by column and moves them to and from the file as an
 * eight-byte header followed by the element records. Inserting, deleting and detaching call
 * NoteEdit before they touch the vector, so the owning chart hears of the change. Lookups go by
 * column and count on each column being held once, which Read enforces for the elements it loads.
 */
#include "core/sfc/CSFCRow.h"

#include "core/file/CScrambledFile.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/SfcBlockBytes.h"

#include <algorithm>
#include <array>

namespace qv {

CSFCRow::CSFCRow(CSFCChart* ownerChart) : owner(ownerChart) {}

CSFCRow::~CSFCRow() = default;

CSFCElement* CSFCRow::FindElement(int32_t column) const {
    for (const auto& element : m_elements)
        if (element->column == column) return element.get();
    return nullptr;
}

CSFCElement* CSFCRow::GetOrCreateElement(int32_t kind, int32_t column, int32_t flowRole) {
    if (CSFCElement* existing = FindElement(column)) {
        // An element that already has this kind comes back with its contents as they are, and
        // flowRole is then ignored.
        if (existing->kind != kind) existing->Reset(kind, column, flowRole);
        return existing;
    }
    auto element = std::make_unique<CSFCElement>(this);
    CSFCElement* placed = element.get();
    // The column is the sort key of InsertElement, so it must be set before the insert. Reset
    // follows once the element stands in the row.
    element->column = column;
    InsertElement(std::move(element));
    placed->Reset(kind, column, flowRole);
    return placed;
}

void CSFCRow::NoteEdit() {
    if (owner) owner->NoteEdit();
}

CSFCElement* CSFCRow::InsertElement(std::unique_ptr<CSFCElement> element) {
    NoteEdit();
    element->owner = this;
    const int32_t column = element->column;
    // Finds the first element further right: with columns 1, 3, 5 a new 4 goes before 5, and a new
    // 9 goes to the end. A taken column is not refused here.
    auto at = std::find_if(m_elements.begin(), m_elements.end(),
                           [column](const auto& e) { return e->column > column; });
    return m_elements.insert(at, std::move(element))->get();
}

CSFCElement* CSFCRow::InsertElementAt(std::unique_ptr<CSFCElement> element, int32_t column) {
    element->column = column;
    return InsertElement(std::move(element));
}

void CSFCRow::ShiftColumns(int32_t column) {
    // The order survives because all elements from the column on move by the same amount: columns
    // 1, 3, 4 shifted at 3 become 1, 4, 5, which frees column 3.
    for (auto& element : m_elements)
        if (element->column >= column) ++element->column;
}

bool CSFCRow::DeleteElement(int32_t column) {
    auto at = std::find_if(m_elements.begin(), m_elements.end(),
                           [column](const auto& e) { return e->column == column; });
    if (at == m_elements.end()) return false;
    NoteEdit();
    m_elements.erase(at);
    return true;
}

std::unique_ptr<CSFCElement> CSFCRow::DetachElement(const CSFCElement* element) {
    auto at = std::find_if(m_elements.begin(), m_elements.end(),
                           [element](const auto& e) { return e.get() == element; });
    if (at == m_elements.end()) return nullptr;
    NoteEdit();
    // The pointer is moved out before the erase, which would otherwise destroy the element.
    std::unique_ptr<CSFCElement> taken = std::move(*at);
    m_elements.erase(at);
    taken->owner = nullptr;
    return taken;
}

int32_t CSFCRow::CountInRange(int32_t first, int32_t last) const {
    return int32_t(std::count_if(m_elements.begin(), m_elements.end(),
                                 [&](const auto& e) { return e->column >= first && e->column <= last; }));
}

bool CSFCRow::Write(CScrambledFile& file) const {
    std::array<unsigned char, 8> head{};
    PutInt32At(head.data(), number);
    PutInt32At(head.data() + 4, ElementCount());
    if (!file.Write(head.data(), uint32_t(head.size()))) return false;
    for (const auto& element : m_elements)
        if (!element->Write(file)) return false;
    return !file.HasWriteError();
}

bool CSFCRow::Read(CScrambledFile& file, std::string* error) {
    auto fail = [error](const std::string& reason) {
        if (error) *error = "SFC row: " + reason;
        return false;
    };
    std::array<unsigned char, 8> head{};
    if (file.Read(head.data(), uint32_t(head.size())) != head.size())
        return fail("the row header ends early");
    const int32_t readNumber = Int32At(head.data());
    const int32_t count = Int32At(head.data() + 4);
    if (readNumber < 1) return fail("its row number is below 1");
    if (readNumber > kSfcMaxStoredNumber) return fail("its row number is out of range");
    // From here on a failure leaves the number and the elements read so far in the row. Elements
    // are appended, so Read expects a row that holds none.
    number = readNumber;
    if (count <= 0) return true;
    // Tested before the reserve, so that a damaged count cannot ask for a huge allocation.
    if (!sfc_bytes::CountFits(file, count, kSfcElementRecordSize))
        return fail("its element count exceeds the bytes left");
    std::vector<int32_t> columns;
    columns.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        auto element = std::make_unique<CSFCElement>(this);
        if (!element->Read(file, error)) return false;
        columns.push_back(element->column);
        element->owner = this;
        m_elements.push_back(std::move(element));
    }
    // A cell holds one element: the chart would show one of two and the
    // writer keep both.
    std::sort(columns.begin(), columns.end());
    // Sorting has put equal columns side by side: 5, 2, 5 becomes 2, 5, 5 and column 5 is
    // reported.
    const auto twice = std::adjacent_find(columns.begin(), columns.end());
    if (twice != columns.end()) return fail("two elements stand in column " + std::to_string(*twice));
    // The row keeps its elements in column order, whatever order the file
    // gave them in.
    std::sort(m_elements.begin(), m_elements.end(),
              [](const auto& a, const auto& b) { return a->column < b->column; });
    return true;
}

} // namespace qv
