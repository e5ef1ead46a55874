#pragma once
// Page 208 of the RS wizard: the send condition, the start condition of the
// RS instruction, the send and receive areas with their counts, the start
// and end characters and the CRC.
#include "platform/qt/QtDialog.h"
#include "wizards/RsWizardNetworks.h"

#include <cstdint>
#include <string>

namespace qv {

class CRsDataPage : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdd = 208;
    static constexpr int kIdSendMnemonic = 1181, kIdSendLetter = 1182, kIdSendNumber = 1022,
                         kIdSendSpin = 1183;
    static constexpr int kIdStartMnemonic = 1184, kIdStartLetter = 1185, kIdStartNumber = 1023,
                         kIdStartSpin = 1186;
    static constexpr int kIdSendArea = 1024, kIdSendIndex = 1197, kIdSendPrefix = 1198, kIdSendCount = 1025;
    static constexpr int kIdReceiveArea = 1026, kIdReceiveIndex = 1199, kIdReceivePrefix = 1200,
                         kIdReceiveCount = 1027;
    static constexpr int kIdStartCharOn = 1195, kIdStartChar = 1093;
    static constexpr int kIdEndCharOn = 1196, kIdEndChar = 1141;
    static constexpr int kIdCrcOn = 1201, kIdCrcSource = 1028, kIdCrcSourceIndex = 1202, kIdCrcResult = 1029,
                         kIdCrcResultIndex = 1203, kIdCrcPrefix = 1204, kIdCrcCount = 1030;

    explicit CRsDataPage(QWidget* parent = nullptr);

    std::string SendCondition() const;
    std::string StartCondition() const;
    // The page's values as the networks take them (both conditions as typed).
    wizards::RsDataSettings Settings() const;

    int32_t sendMnemonic = 0, sendLetter = 0, sendNumber = 0;
    int32_t startMnemonic = 0, startLetter = 0, startNumber = 0;
    int32_t sendArea = 0, sendIndex = 0, sendPrefix = 0;
    std::string sendCount = "0";
    int32_t receiveArea = 0, receiveIndex = 0, receivePrefix = 0;
    std::string receiveCount = "0";
    int32_t startCharOn = 0;
    std::string startChar = "2";
    int32_t endCharOn = 0;
    std::string endChar = "3";
    int32_t crcOn = 0;
    int32_t crcSource = 0, crcSourceIndex = 0, crcResult = 0, crcResultIndex = 0, crcPrefix = 0;
    std::string crcCount = "0";

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;

private:
    // Enables the character and CRC fields as their check boxes stand.
    void EnableOptionalFields();
};

} // namespace qv
