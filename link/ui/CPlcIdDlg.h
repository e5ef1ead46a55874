#pragma once
// Dialog 30755: the controller identification code, typed twice, with the
// checks of the program identification code's first set (CProgIdSetDlg).
#include "link/ui/CProgIdSetDlg.h"

namespace qv {

class CPlcIdDlg : public CProgIdSetDlg {
public:
    static constexpr int kIdd = 30755;

    explicit CPlcIdDlg(QWidget* parent = nullptr);

    // Shows the dialog modally: true with the code typed on OK.
    static bool Ask(QWidget* parent, std::string& code);
};

} // namespace qv
