#pragma once
// Dialog 289: the device of the library that replaces a node's device. The
// combo box lists the catalogue's product names in catalogue order (item i
// is entry i) and starts on the last entry named like the node's device.
// OK stays disabled while the catalogue is empty.
#include "canopen/ui/EditKeepingDialog.h"
#include "document/EdsCatalogueEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CModifyDeviceDlg : public EditKeepingDialog {
public:
    static constexpr int kIdd = 289;
    static constexpr int kIdDevice = 1230;
    static constexpr int kIdCurrent = 1231;
    static constexpr int kTextCurrent = 0xE000;
    static constexpr int kTextDevice = 0xE001;

    CModifyDeviceDlg(const std::vector<EdsCatalogueEntry>& catalogue, std::string currentProductName,
                     QWidget* parent = nullptr);

    // After OK: the chosen catalogue entry and its EDS file.
    int32_t ChosenIndex() const { return m_chosen; }
    const std::string& ChosenEdsPath() const { return m_chosenPath; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    const std::vector<EdsCatalogueEntry>& m_catalogue;
    std::string m_current;
    int32_t m_chosen = -1;
    std::string m_chosenPath;
};

} // namespace qv
