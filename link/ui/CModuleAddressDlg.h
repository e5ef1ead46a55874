#pragma once
// Dialog 282: a network module's address given by hand: its MAC text (at most
// 17 characters), an IPv4 address and a host name. The connect dialog reads
// the three texts after OK.
#include "platform/qt/QtDialog.h"

#include <string>

namespace qv {

class CModuleAddressDlg : public QtDialog {
public:
    static constexpr int kIdd = 282;
    static constexpr int kIdMac = 1318;
    static constexpr int kIdAddress = 1221;
    static constexpr int kIdHostName = 1226;
    static constexpr size_t kMacLength = 17;

    explicit CModuleAddressDlg(QWidget* parent = nullptr);

    std::string mac;
    std::string address;
    std::string hostName;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;
};

} // namespace qv
