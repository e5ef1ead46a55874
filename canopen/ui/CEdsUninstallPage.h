#pragma once
// Page 30741 of the EDS wizard: the devices to uninstall. The device combo
// box and the list show the devices given in their order (the library's
// RemovableDevices), so that item i of the combo box is row i of the list.
// A ticked row is a device to uninstall: the device chosen in the combo box
// is ticked (its tick moves with the choice), and any other row is ticked
// or unticked on its box.
#include "document/EdsCatalogueEntry.h"

#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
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

    // Shows the devices and chooses (and ticks) the first.
    void Fill(const std::vector<EdsCatalogueEntry>& devices);
    // The position of the device chosen in the combo box; -1 when none is.
    int32_t SelectedIndex() const;
    // The positions of the ticked devices, in list order.
    std::vector<int32_t> TickedIndexes() const;
    // Told whenever the ticks change.
    void SetTicksListener(std::function<void()> listener) { m_ticksChanged = std::move(listener); }

    void OnBrowse();

private:
    void OnChooseDevice(int index);

    std::string m_programDir;
    CKeyListCtrl* m_list = nullptr;
    // The row the combo box's choice ticked last.
    int32_t m_chosen = -1;
    std::function<void()> m_ticksChanged;
};

} // namespace qv
