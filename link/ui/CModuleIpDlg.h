#pragma once
// Dialog 272: a new IPv4 address for a network module found by the search,
// and the name the user gives it (at most 26 characters). The caller sets the
// address and name before showing it and reads them after OK.
#include "platform/qt/QtDialog.h"

#include <string>

namespace qv {

class CModuleIpDlg : public QtDialog {
public:
    static constexpr int kIdd = 272;
    static constexpr int kIdAddress = 1221;
    static constexpr int kIdName = 1223;
    static constexpr size_t kNameLength = 26;

    explicit CModuleIpDlg(QWidget* parent = nullptr);

    std::string address;
    std::string name;

    // Whether text is a dotted IPv4 address (four numbers 0-255).
    static bool IsIpv4Text(const std::string& text);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
};

} // namespace qv
