#pragma once
// The number of a P label: P0 to P255 but P63.
#include "editors/fbd/ui/CFBDJumpTargetDlg.h"

namespace qv {

class CFBDLabelDlg : public CFBDJumpTargetDlg {
public:
    static constexpr int32_t kIdd = 254;
    static constexpr int kComboId = 1211;
    explicit CFBDLabelDlg(QWidget* parent = nullptr)
        : CFBDJumpTargetDlg(FBDJumpTargetKind::Label, kIdd, kComboId, parent) {}
};

} // namespace qv
