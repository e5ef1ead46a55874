#pragma once
// Page 212 of the MBUS wizard: the send condition, the start condition of
// the MBUS instruction, the send and receive areas with their counts, and
// the transmission mode (RTU or ASCII; ASCII only in model families 0 to 2).
#include "platform/qt/QtDialog.h"
#include "wizards/RsWizardNetworks.h"

#include <cstdint>
#include <string>

namespace qv {

class CMbusDataPage : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdd = 212;
    static constexpr int kIdSendMnemonic = 1181, kIdSendLetter = 1182, kIdSendNumber = 1022,
                         kIdSendSpin = 1183;
    static constexpr int kIdStartMnemonic = 1184, kIdStartLetter = 1185, kIdStartNumber = 1023,
                         kIdStartSpin = 1186;
    static constexpr int kIdSendArea = 1024, kIdSendIndex = 1197, kIdSendPrefix = 1198, kIdSendCount = 1025;
    static constexpr int kIdReceiveArea = 1026, kIdReceiveIndex = 1199, kIdReceivePrefix = 1200,
                         kIdReceiveCount = 1027;
    static constexpr int kIdMode = 1030; // 1030 RTU, 1044 ASCII
    static constexpr int kIdAscii = 1044;

    explicit CMbusDataPage(int32_t family, QWidget* parent = nullptr);

    std::string SendCondition() const;
    std::string StartCondition() const;

    int32_t sendMnemonic = 0, sendLetter = 0, sendNumber = 0;
    int32_t startMnemonic = 0, startLetter = 0, startNumber = 0;
    int32_t sendArea = 0, sendIndex = 0, sendPrefix = 0;
    std::string sendCount = "0";
    int32_t receiveArea = 0, receiveIndex = 0, receivePrefix = 0;
    std::string receiveCount = "0";
    int32_t mode = 0; // 0 RTU, 1 ASCII

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;

private:
    int32_t m_family;
};

} // namespace qv
