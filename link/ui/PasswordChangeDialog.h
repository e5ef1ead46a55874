#pragma once
// The base of the dialogs that change a password: the old password (edit
// 1168) and the new one typed twice alike (1024, 1169), each 8 hexadecimal
// digits, in rows 0 to 2 of the grid. OK refuses what is not, showing its
// message with the refused field focused and the dialog kept open; while a
// controller of family 2 to 5 is connected, it also says that the new
// password takes effect with the next program write.
#include "link/ui/PasswordDialogParts.h"
#include "platform/qt/QtDialog.h"

#include <cstdint>
#include <string>

class QGridLayout;

namespace qv {

class PasswordChangeDialog : public QtDialog {
public:
    static constexpr int kIdOldPassword = kIdOldPasswordEdit;
    static constexpr int kIdNewPassword = kIdNewPasswordEdit;
    static constexpr int kIdConfirmation = kIdConfirmationEdit;

    const std::string& OldPassword() const { return m_old; }
    const std::string& NewPassword() const { return m_new; }

protected:
    // connected and modelFamily: the online state, for the note on OK. The
    // dialog adds its own rows from row 3 on, then applies its texts (the
    // three labels are its texts 0xE000 to 0xE002).
    PasswordChangeDialog(bool connected, int32_t modelFamily, QWidget* parent);

    QGridLayout* Grid() const { return m_grid; }

    // Exchanges the three edits, old password first.
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;

    std::string m_old;
    std::string m_new;
    std::string m_confirmation;

private:
    bool m_connected;
    int32_t m_modelFamily;
    QGridLayout* m_grid;
};

} // namespace qv
