/*
 * Runs the inherited twice-typed code dialog under its own resource number and returns the code.
 */
#include "link/ui/CPlcIdDlg.h"

namespace qv {

CPlcIdDlg::CPlcIdDlg(QWidget* parent) : CProgIdSetDlg(kIdd, parent) {}

bool CPlcIdDlg::Ask(QWidget* parent, std::string& code) {
    CPlcIdDlg dialog(parent);
    if (dialog.exec() != Accepted) return false;
    code = dialog.Code();
    return true;
}

} // namespace qv
