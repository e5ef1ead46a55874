#pragma once
// Dialog 200: a new password for a controller that holds one: the old
// password (edit 1168), the new one typed twice alike (1024, 1169), each 8
// hexadecimal digits, and the protection level (radio group 1030, opening at
// level 2). While a controller of family 2 to 5 is connected, OK also says
// that the new password takes effect with the next program write.
#include "link/ui/PasswordChangeDialog.h"

#include <cstdint>
#include <string>

namespace qv {

class CPasswordSetDlg : public PasswordChangeDialog {
public:
    static constexpr int kIdd = 200;

    CPasswordSetDlg(bool connected, int32_t modelFamily, QWidget* parent = nullptr);

    // Shows the dialog modally: true with the passwords and the level radio
    // index (0-2) on OK.
    static bool Ask(QWidget* parent, bool connected, int32_t modelFamily, std::string& oldPassword,
                    std::string& newPassword, int32_t& levelIndex);

    int32_t LevelIndex() const { return m_levelIndex; }

protected:
    void DoDataExchange(DataExchange& dx) override;

private:
    int32_t m_levelIndex = 1;
};

} // namespace qv
