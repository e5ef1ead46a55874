#pragma once
// An S (kind 0), T (kind 1) or C (kind 2) element: number, contact form and
// comment.
#include "editors/fbd/ui/CFBDDeviceDlg.h"

namespace qv {

class CFBDOutputPropDlg : public CFBDDeviceDlg {
public:
    static constexpr int32_t kIdd = 235;
    static constexpr int kComboId = 1183;
    static constexpr int kContactFormId = 1215;
    explicit CFBDOutputPropDlg(QWidget* parent = nullptr)
        : CFBDDeviceDlg({kIdd, kComboId, kContactFormId, false, true}, parent) {}

    int32_t kind = 0; // set before exec()

protected:
    FBDDeviceKind DeviceKind() const override {
        return kind == 2 ? FBDDeviceKind::C : kind == 1 ? FBDDeviceKind::T : FBDDeviceKind::S;
    }
};

} // namespace qv
