#pragma once
// Dialog 30729: the first set of the project password, with its protection
// level and read protection. OK takes the password typed twice alike, of 8
// hexadecimal digits; otherwise its message is shown and the dialog stays
// open. While a controller of family 2 to 5 is connected, OK also says that
// the password takes effect with the next program write. The level opens at
// 2 and reading the program back opens prohibited.
#include "link/ui/FirstPasswordDialog.h"

#include <cstdint>
#include <string>

namespace qv {

class CPasswordLevelDlg : public FirstPasswordDialog {
public:
    static constexpr int kIdd = 30729;

    // connected and modelFamily: the online state, for the note on OK.
    CPasswordLevelDlg(bool connected, int32_t modelFamily, QWidget* parent = nullptr);

    // Shows the dialog modally: true with what was typed and chosen on OK.
    static bool Ask(QWidget* parent, bool connected, int32_t modelFamily, std::string& password,
                    int32_t& levelIndex, bool& prohibitRead);

    bool ProhibitRead() const { return m_prohibitRead != 0; }

protected:
    void DoDataExchange(DataExchange& dx) override;

private:
    int32_t m_prohibitRead = 1;
};

} // namespace qv
