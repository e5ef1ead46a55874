#pragma once
// Page 30741 of the EDS wizard: the device to uninstall. The device combo
// box and the list show the devices given in their order (the library's
// RemovableDevices), so that item i of the combo box is device i.
#include "document/EdsCatalogueEntry.h"

#include <QtWidgets/QWidget>

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CKeyListCtrl;

class CEdsUninstallPage : public QWidget {
public:
    static constexpr int kIdd = 30741;
    static constexpr int kIdDevice = 1225;
    static constexpr int kIdList = 1232;
    static constexpr int kIdPath = 1309;
    static constexpr int kIdBrowse = 1306;
    static constexpr int kTextDevice = 0xE000;
    static constexpr int kTextPath = 0xE001;

    // programDir: where Browse starts (its eds/ folder).
    explicit CEdsUninstallPage(std::string programDir, QWidget* parent = nullptr);

    // Shows the devices and selects the first.
    void Fill(const std::vector<EdsCatalogueEntry>& devices);
    // The position of the chosen device; -1 when none is.
    int32_t SelectedIndex() const;

    void OnBrowse();

private:
    std::string m_programDir;
};

} // namespace qv
