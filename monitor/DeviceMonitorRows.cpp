/*
 * Keeps the label and text cells of a device list in two vectors that are sized and emptied
 * together, so one check against the label count guards both. Layout has to run before Apply,
 * which drops texts for rows that are not laid out.
 */
#include "monitor/DeviceMonitorRows.h"

#include <algorithm>

namespace qv {

const std::string& DeviceMonitorRows::RowText(int32_t row, int32_t column) const {
    if (row < 0 || row >= LabelledRows()) return m_empty;
    if (column == 1) return m_labels[size_t(row)];
    if (column >= 2 && column <= 4) return m_texts[size_t(row)][size_t(column - 2)];
    return m_empty;
}

void DeviceMonitorRows::Layout(const DeviceMonitorBlock& block) {
    const int32_t rows = std::min(block.RowCount(), kDeviceMonitorRows);
    m_labels.resize(size_t(rows));
    for (int32_t row = 0; row < rows; ++row)
        m_labels[size_t(row)] = block.Label(row);
    // Assigning instead of resizing also blanks rows that were already there, so no text of the
    // previous block stays beside a new label.
    m_texts.assign(size_t(rows), {});
}

void DeviceMonitorRows::Clear() {
    m_labels.clear();
    m_texts.clear();
}

void DeviceMonitorRows::Apply(const std::vector<DeviceMonitorRowText>& texts) {
    for (const DeviceMonitorRowText& text : texts)
        if (text.row >= 0 && text.row < LabelledRows()) m_texts[size_t(text.row)] = text.columns;
}

} // namespace qv
