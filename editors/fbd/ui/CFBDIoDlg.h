#pragma once
// A Y (kind 0) or M (kind 1) element: number, contact and coil form, comment.
#include "editors/fbd/ui/CFBDDeviceDlg.h"

namespace qv {

class CFBDIoDlg : public CFBDDeviceDlg {
public:
    static constexpr int32_t kIdd = 30732;
    static constexpr int kComboId = 1216;
    static constexpr int kContactFormId = 1215;
    explicit CFBDIoDlg(QWidget* parent = nullptr)
        : CFBDDeviceDlg({kIdd, kComboId, kContactFormId, true, true}, parent) {}

    int32_t kind = 0; // set before exec()

protected:
    FBDDeviceKind DeviceKind() const override { return kind == 1 ? FBDDeviceKind::M : FBDDeviceKind::Y; }
};

} // namespace qv
