#pragma once
// Page 206 of the RS and MBUS wizards: the enable condition and the serial
// settings of one port, with the 8/16-bit mode (1057, 1077), the receive
// time-out 1142 (5 to 255, in 10 ms) and the resets of the receive-complete
// (1189) and receive time-out (1191) flags.
#include "wizards/CommPortDevices.h"
#include "wizards/ui/CCommSettingsPage.h"

namespace qv {

class CProtocolPage : public CCommSettingsPage {
    Q_OBJECT
public:
    static constexpr int kIdd = 206;
    static constexpr int kIdMode = 1057; // 1057, 1077
    static constexpr int kIdTimeout = 1142;
    static constexpr int kIdTimeoutSpin = 1188;
    static constexpr int kIdResetComplete = 1189;
    static constexpr int kIdResetTimeout = 1191;

    explicit CProtocolPage(int32_t family, QWidget* parent = nullptr);

    // The page's values as the networks take them.
    wizards::ProtocolSettings Settings() const;

    int32_t mode = 0; // 0 8-bit, 1 16-bit
    int32_t timeout = 5;
    int32_t resetComplete = 0;
    int32_t resetTimeout = 0;

protected:
    void DoDataExchange(DataExchange& dx) override;
};

} // namespace qv
