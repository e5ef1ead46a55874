#pragma once
// Dialog 199: a first password for the connected controller, typed twice
// alike (edits 1171 and 1172, 8 hexadecimal digits), with its protection
// level (radio group 1030, opening at level 2). While a controller of family
// 2 to 5 is connected, OK also says that the password takes effect with the
// next program write.
#include "link/ui/FirstPasswordDialog.h"

#include <cstdint>
#include <string>

namespace qv {

class CPasswordOptionDlg : public FirstPasswordDialog {
public:
    static constexpr int kIdd = 199;

    CPasswordOptionDlg(bool connected, int32_t modelFamily, QWidget* parent = nullptr);

    // Shows the dialog modally: true with the password and the level radio
    // index (0-2) on OK.
    static bool Ask(QWidget* parent, bool connected, int32_t modelFamily, std::string& password,
                    int32_t& levelIndex);
};

} // namespace qv
