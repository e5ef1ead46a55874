#pragma once
// What the data pages of the RS (208) and MBUS (212) wizards share: the send
// condition, the start condition of the instruction, and the send and
// receive areas with their index lists and counts.
#include "platform/qt/QtDialog.h"

#include <cstdint>
#include <string>

class QGridLayout;

namespace qv {

class CCommDataPage : public QtDialog {
public:
    static constexpr int kIdSendMnemonic = 1181, kIdSendLetter = 1182, kIdSendNumber = 1022,
                         kIdSendSpin = 1183;
    static constexpr int kIdStartMnemonic = 1184, kIdStartLetter = 1185, kIdStartNumber = 1023,
                         kIdStartSpin = 1186;
    static constexpr int kIdSendArea = 1024, kIdSendIndex = 1197, kIdSendPrefix = 1198, kIdSendCount = 1025;
    static constexpr int kIdReceiveArea = 1026, kIdReceiveIndex = 1199, kIdReceivePrefix = 1200,
                         kIdReceiveCount = 1027;

    std::string SendCondition() const;
    std::string StartCondition() const;

    int32_t sendMnemonic = 0, sendLetter = 0, sendNumber = 0;
    int32_t startMnemonic = 0, startLetter = 0, startNumber = 0;
    int32_t sendArea = 0, sendIndex = 0, sendPrefix = 0;
    std::string sendCount = "0";
    int32_t receiveArea = 0, receiveIndex = 0, receivePrefix = 0;
    std::string receiveCount = "0";

protected:
    explicit CCommDataPage(QWidget* parent) : QtDialog(parent) {}

    // Lays the two conditions into rows 0 and 1 of the grid and the send and
    // receive areas with their counts into rows 2 to 5 (labels 0xE000 to
    // 0xE005). With 'clampAreas' an area number below the model's lowest
    // register becomes the lowest while it is typed.
    void AddSharedFields(QGridLayout& grid, bool clampAreas);
    void ExchangeSharedFields(DataExchange& dx);
};

} // namespace qv
