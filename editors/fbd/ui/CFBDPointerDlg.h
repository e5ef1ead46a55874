#pragma once
// The number of an I pointer: I000-I010, I020-I060 by tens, I100-I899.
#include "editors/fbd/ui/CFBDJumpTargetDlg.h"

namespace qv {

class CFBDPointerDlg : public CFBDJumpTargetDlg {
public:
    static constexpr int32_t kIdd = 30733;
    static constexpr int kComboId = 1212;
    explicit CFBDPointerDlg(QWidget* parent = nullptr)
        : CFBDJumpTargetDlg(FBDJumpTargetKind::Pointer, kIdd, kComboId, parent) {}
};

} // namespace qv
