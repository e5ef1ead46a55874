/*
 * Keeps a window's working copy of a monitor list in a vector addressed by position. Rows are
 * copied from the stored form and back, the value texts being dropped on the way. Removing and
 * replacing check the index first, so an index out of range changes nothing.
 */
#include "monitor/CCustomMonitorList.h"

namespace qv {

CCustomMonitorList::CCustomMonitorList(const CustomMonitorList& stored) {
    m_rows.reserve(stored.items.size());
    for (const CustomMonitorItem& item : stored.items)
        m_rows.push_back({item.device, item.first, item.second, {}});
}

CustomMonitorList CCustomMonitorList::Stored() const {
    CustomMonitorList stored;
    stored.items.reserve(m_rows.size());
    for (const CustomMonitorRow& row : m_rows)
        stored.items.push_back({row.device, row.width, row.format});
    return stored;
}

// Adds at the end without looking for duplicates or checking the codes.
void CCustomMonitorList::AddRow(const std::string& device, int32_t width, int32_t format) {
    m_rows.push_back({device, width, format, {}});
}

int32_t CCustomMonitorList::RemoveRow(int32_t index) {
    if (!IsRow(index)) return 0;
    // Later rows move up by one: after removing row 1, the former row 2 is row 1.
    m_rows.erase(m_rows.begin() + index);
    return 1;
}

void CCustomMonitorList::SetRow(int32_t index, const std::string& device, int32_t width, int32_t format) {
    if (!IsRow(index)) return;
    CustomMonitorRow& row = m_rows[size_t(index)];
    row.device = device;
    row.width = width;
    row.format = format;
}

void CCustomMonitorList::ClearValues() {
    for (CustomMonitorRow& row : m_rows)
        row.value.clear();
}

std::string CustomMonitorWidthText(int32_t width) {
    switch (width) {
    case CustomMonitorWidth::Bit:
        return "1";
    case CustomMonitorWidth::Word:
        return "16";
    case CustomMonitorWidth::DoubleWord:
        return "32";
    default:
        return {};
    }
}

} // namespace qv
