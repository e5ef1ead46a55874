#pragma once
// Dialog 199: a first password for the connected controller, typed twice
// alike (edits 1171 and 1172, 8 hexadecimal digits), with its protection
// level (radio group 1030, opening at level 2). While a controller of family
// 2 to 5 is connected, OK also says that the password takes effect with the
// next program write.
#include "platform/qt/QtDialog.h"

#include <cstdint>
#include <string>

namespace qv {

class CPasswordOptionDlg : public QtDialog {
public:
    static constexpr int kIdd = 199;
    static constexpr int kIdPassword = 1171;
    static constexpr int kIdConfirmation = 1172;

    CPasswordOptionDlg(bool connected, int32_t modelFamily, QWidget* parent = nullptr);

    // Shows the dialog modally: true with the password and the level radio
    // index (0-2) on OK.
    static bool Ask(QWidget* parent, bool connected, int32_t modelFamily, std::string& password,
                    int32_t& levelIndex);

    const std::string& Password() const { return m_password; }
    int32_t LevelIndex() const { return m_levelIndex; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;

private:
    bool m_connected;
    int32_t m_modelFamily;
    std::string m_password;
    std::string m_confirmation;
    int32_t m_levelIndex = 1;
};

} // namespace qv
