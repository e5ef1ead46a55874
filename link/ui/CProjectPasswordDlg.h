#pragma once
// Dialog 30730: the change of the project password, with its protection
// level and read protection. OK takes the old password (8 hexadecimal
// digits) and the new one typed twice alike (8 hexadecimal digits);
// otherwise its message is shown and the dialog stays open. While a
// controller of family 2 to 5 is connected, OK also says that the new
// password takes effect with the next program write. The level opens at 2
// and reading the program back opens prohibited.
#include "link/ui/PasswordChangeDialog.h"

#include <cstdint>
#include <string>

namespace qv {

class CProjectPasswordDlg : public PasswordChangeDialog {
public:
    static constexpr int kIdd = 30730;

    // connected and modelFamily: the online state, for the note on OK.
    CProjectPasswordDlg(bool connected, int32_t modelFamily, QWidget* parent = nullptr);

    // Shows the dialog modally: true with what was typed and chosen on OK.
    static bool Ask(QWidget* parent, bool connected, int32_t modelFamily, std::string& oldPassword,
                    std::string& newPassword, int32_t& levelIndex, bool& prohibitRead);

    // The level radio's index, 0 to 2 (level 1 to 3).
    int32_t LevelIndex() const { return m_levelIndex; }
    bool ProhibitRead() const { return m_prohibitRead != 0; }

protected:
    void DoDataExchange(DataExchange& dx) override;

private:
    int32_t m_levelIndex = 1;
    int32_t m_prohibitRead = 1;
};

} // namespace qv
