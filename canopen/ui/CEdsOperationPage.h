#pragma once
// Page 285 of the EDS wizard: install EDS files or uninstall a device. The
// uninstall choice is offered only while the library holds a device.
#include <QtWidgets/QWidget>

#include <cstdint>

namespace qv {

class CEdsOperationPage : public QWidget {
public:
    static constexpr int kIdd = 285;
    // The radio group: 1030 install (operation 0), 1044 uninstall (1).
    static constexpr int kIdInstall = 1030;
    static constexpr int kIdUninstall = 1044;
    static constexpr int kIdInstallText = 1084;
    static constexpr int kIdUninstallText = 1085;
    static constexpr int kTextHeading = 0xE000;

    explicit CEdsOperationPage(QWidget* parent = nullptr);

    int32_t Operation() const;
    // Offers the uninstall choice, or takes it away (choosing install).
    void EnableUninstall(bool on);
};

} // namespace qv
