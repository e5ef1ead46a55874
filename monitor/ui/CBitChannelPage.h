#pragma once
// The bit channel page of the channel dialog (template 238): an M, S, X or
// Y device and the whole values of the chart's bottom and top edges.
#include "monitor/ui/GraphChannelPage.h"

#include <cstdint>
#include <string>

namespace qv {

class DataExchange;

class CBitChannelPage : public GraphChannelPage {
    Q_OBJECT
public:
    static constexpr int kIdd = 238;
    enum : int {
        kIdDevice = 1022,
        kIdMaximum = 1093,
        kIdMinimum = 1141,
    };

    CBitChannelPage(const MonitorDeviceLimits& limits, QWidget* parent);

    std::string m_device = "X0";
    uint32_t m_maximum = 1;
    uint32_t m_minimum = 0;

    void Load();
    // Reads and checks the fields (see the word page).
    bool OnOK();

private:
    void DoDataExchange(DataExchange& dx);
};

} // namespace qv
