#pragma once
// The 40000 rows of a device monitor's list, held here and shown by the list
// as its row source: column 1 the labels of the started block, columns 2 to
// 4 the texts of the latest refresh, every other cell empty.
#include "controls/ListContent.h"
#include "monitor/DeviceMonitorRowTexts.h"

#include <array>
#include <string>
#include <vector>

namespace qv {

class DeviceMonitorRows : public ListRowSource {
public:
    int32_t RowCount() const override { return kDeviceMonitorRows; }
    const std::string& RowText(int32_t row, int32_t column) const override;

    // Labels the rows of the block from row 0 and empties every text.
    void Layout(const DeviceMonitorBlock& block);
    // Empties every labelled row (the labels go too).
    void Clear();
    // Rows labelled now.
    int32_t LabelledRows() const { return int32_t(m_labels.size()); }
    // Puts the texts in their rows; rows outside the labelled ones are left
    // alone.
    void Apply(const std::vector<DeviceMonitorRowText>& texts);

private:
    std::vector<std::string> m_labels;
    std::vector<std::array<std::string, 3>> m_texts;
    std::string m_empty;
};

} // namespace qv
