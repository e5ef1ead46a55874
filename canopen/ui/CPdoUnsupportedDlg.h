#pragma once
// Dialog 290: after a node's device was replaced, the configured PDOs the
// new device does not offer (list 1317) and those whose mapping it does not
// accept (list 1233), by their object index. It only informs.
#include "document/EdsDevice.h"
#include "platform/qt/QtDialog.h"

#include <cstdint>
#include <vector>

namespace qv {

class CPdoUnsupportedDlg : public QtDialog {
public:
    static constexpr int kIdd = 290;
    static constexpr int kIdPdoList = 1317;
    static constexpr int kIdMappingList = 1233;
    static constexpr int kTextPdoGroup = 0xE000;
    static constexpr int kTextMappingGroup = 0xE001;

    // The positions index the device's node PDO list.
    CPdoUnsupportedDlg(const EdsDevice& device, std::vector<int32_t> mappingList,
                       std::vector<int32_t> pdoList, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;

private:
    const EdsDevice& m_device;
    std::vector<int32_t> m_mappingList;
    std::vector<int32_t> m_pdoList;
};

} // namespace qv
