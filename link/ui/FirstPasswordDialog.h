#pragma once
// The base of the dialogs that set a first password: the password typed
// twice alike (edits 1171 and 1172, 8 hexadecimal digits) and the protection
// level (radio group 1030, opening at level 2). OK refuses a password that
// is not 8 hexadecimal digits or not typed alike, showing its message with
// the dialog kept open; while a controller of family 2 to 5 is connected, it
// also says that the password takes effect with the next program write.
#include "platform/qt/QtDialog.h"

#include <cstdint>
#include <string>

class QGridLayout;

namespace qv {

class FirstPasswordDialog : public QtDialog {
public:
    static constexpr int kIdPassword = 1171;
    static constexpr int kIdConfirmation = 1172;

    const std::string& Password() const { return m_password; }
    // The level radio's index, 0 to 2 (level 1 to 3).
    int32_t LevelIndex() const { return m_levelIndex; }

protected:
    // connected and modelFamily: the online state, for the note on OK. The
    // grid holds the two edits (rows 0 and 1) and the level group (row 2);
    // the dialog adds its own rows under them, then applies its texts (the
    // labels and the group frame are its texts 0xE000 to 0xE002).
    FirstPasswordDialog(bool connected, int32_t modelFamily, QWidget* parent);

    QGridLayout* Grid() const { return m_grid; }

    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;

private:
    bool m_connected;
    int32_t m_modelFamily;
    QGridLayout* m_grid;
    std::string m_password;
    std::string m_confirmation;
    int32_t m_levelIndex = 1;
};

} // namespace qv
