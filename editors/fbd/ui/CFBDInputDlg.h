#pragma once
// An X input element: its number (octal) and contact form.
#include "editors/fbd/ui/CFBDDeviceDlg.h"

namespace qv {

class CFBDInputDlg : public CFBDDeviceDlg {
public:
    static constexpr int32_t kIdd = 241;
    static constexpr int kComboId = 1205;
    static constexpr int kContactFormId = 1211;
    explicit CFBDInputDlg(QWidget* parent = nullptr)
        : CFBDDeviceDlg({kIdd, kComboId, kContactFormId, false, false}, parent) {}

protected:
    FBDDeviceKind DeviceKind() const override { return FBDDeviceKind::X; }
};

} // namespace qv
