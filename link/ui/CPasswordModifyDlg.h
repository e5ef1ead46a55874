#pragma once
// Dialog 30727: the change of a program password. OK takes the old password
// (8 hexadecimal digits) and the new one typed twice alike (8 hexadecimal
// digits); otherwise its message is shown and the dialog stays open. While
// a controller of family 2 to 5 is connected, OK also says that the new
// password takes effect with the next program write.
#include "link/ui/PasswordChangeDialog.h"

#include <cstdint>
#include <string>

namespace qv {

class CPasswordModifyDlg : public PasswordChangeDialog {
public:
    static constexpr int kIdd = 30727;

    // connected and modelFamily: the online state, for the note on OK.
    CPasswordModifyDlg(bool connected, int32_t modelFamily, QWidget* parent = nullptr);

    // Shows the dialog modally: true with the passwords typed on OK.
    static bool Ask(QWidget* parent, bool connected, int32_t modelFamily, std::string& oldPassword,
                    std::string& newPassword);
};

} // namespace qv
