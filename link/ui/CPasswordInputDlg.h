#pragma once
// Dialog 201: the password of a controller, a project or a program, 8
// hexadecimal digits.
#include "link/ui/CodeEntryDialog.h"

namespace qv {

class CPasswordInputDlg : public CodeEntryDialog {
public:
    static constexpr int kIdd = 201;
    static constexpr int kIdPassword = 1170;

    explicit CPasswordInputDlg(QWidget* parent = nullptr);

    // Shows the dialog modally: true with the password typed on OK, false on
    // Cancel.
    static bool Ask(QWidget* parent, std::string& password);

    // The password typed, after OK.
    const std::string& Password() const { return EnteredText(); }
};

} // namespace qv
