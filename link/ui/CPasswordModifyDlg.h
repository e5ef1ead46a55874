#pragma once
// Dialog 30727: the change of a program password. OK takes the old password
// (8 hexadecimal digits) and the new one typed twice alike (8 hexadecimal
// digits); otherwise its message is shown and the dialog stays open. While
// a controller of family 2 to 5 is connected, OK also says that the new
// password takes effect with the next program write.
#include "link/ui/PasswordDialogParts.h"
#include "platform/qt/QtDialog.h"

#include <cstdint>
#include <string>

namespace qv {

class CPasswordModifyDlg : public QtDialog {
public:
    static constexpr int kIdd = 30727;
    static constexpr int kIdOldPassword = kIdOldPasswordEdit;
    static constexpr int kIdNewPassword = kIdNewPasswordEdit;
    static constexpr int kIdConfirmation = kIdConfirmationEdit;

    // connected and modelFamily: the online state, for the note on OK.
    CPasswordModifyDlg(bool connected, int32_t modelFamily, QWidget* parent = nullptr);

    // Shows the dialog modally: true with the passwords typed on OK.
    static bool Ask(QWidget* parent, bool connected, int32_t modelFamily, std::string& oldPassword,
                    std::string& newPassword);

    const std::string& OldPassword() const { return m_old; }
    const std::string& NewPassword() const { return m_new; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;

private:
    bool m_connected;
    int32_t m_modelFamily;
    std::string m_old;
    std::string m_new;
    std::string m_confirmation;
};

} // namespace qv
