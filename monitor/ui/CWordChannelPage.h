#pragma once
// The word channel page of the channel dialog (template 237): a C, D, F, T,
// V, W or Z device, 16 or 32 bits, integer or floating point (which takes
// 32 bits), and the value range.
#include "monitor/ui/GraphChannelPage.h"

#include <cstdint>
#include <string>

namespace qv {

class DataExchange;

class CWordChannelPage : public GraphChannelPage {
    Q_OBJECT
public:
    static constexpr int kIdd = 237;
    enum : int {
        kIdDevice = 1022,
        kIdIntegerFormat = 1057,
        kIdFloatFormat = 1059,
        kIdBits16 = 1078,
        kIdBits32 = 1079,
        kIdMaximum = 1093,
        kIdMinimum = 1141,
    };

    CWordChannelPage(const MonitorDeviceLimits& limits, QWidget* parent);

    std::string m_device = "D0";
    // 0 16 bits, 1 32 bits.
    int32_t m_bitsChoice = 0;
    // 0 integer, 1 floating point.
    int32_t m_formatChoice = 0;
    float m_maximum = 100.0f;
    float m_minimum = 0.0f;

    // Shows the values.
    void Load();
    // Reads and checks the fields: false (a message shown for a bad number,
    // none for a refused device) keeps the dialog open.
    bool OnOK();

private:
    void DoDataExchange(DataExchange& dx);
    void OnFormat(bool floating);
};

} // namespace qv
