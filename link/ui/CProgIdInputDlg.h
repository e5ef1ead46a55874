#pragma once
// Dialog 30753: the program identification code, 8 hexadecimal digits.
#include "link/ui/CodeEntryDialog.h"

namespace qv {

class CProgIdInputDlg : public CodeEntryDialog {
public:
    static constexpr int kIdd = 30753;
    static constexpr int kIdCode = 1190;

    explicit CProgIdInputDlg(QWidget* parent = nullptr);

    // Shows the dialog modally: true with the code typed on OK, false on
    // Cancel.
    static bool Ask(QWidget* parent, std::string& code);

    // The code typed, after OK.
    const std::string& Code() const { return EnteredText(); }
};

} // namespace qv
