#pragma once
// The graph monitor's settings (template 281): the sampling period, the
// chart's time per division and the trigger (on or off, channel, edge,
// level, position). The trigger's fields serve only with channels and the
// trigger on; its position must lie on the chart and its level within the
// channel's range.
#include "monitor/GraphMonitorSettings.h"
#include "platform/qt/QtDialog.h"

class QComboBox;

namespace qv {

class CGraphSettingsDlg : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdd = 281;
    enum : int {
        kIdSecondsPerDiv = 1226,
        kIdPeriod = 1227,
        kIdTriggerOn = 1228,
        kIdChannel = 1229,
        kIdLevel = 1230,
        kIdPosition = 1231,
        kIdEdge = 1232,
    };
    static constexpr int32_t kChannelText = 62953;
    static constexpr int32_t kEdgeTexts = 62954;

    explicit CGraphSettingsDlg(QWidget* parent = nullptr);

    // Filled before the dialog shows (the channels too); read after OK.
    GraphMonitorSettings m_values;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    bool HoldsChanges() override { return Edited(); }

private:
    void EnableTrigger();
    void OnTriggerOn();
    void OnChannelChanged(int index);

    QComboBox* m_channel = nullptr;
    QComboBox* m_edge = nullptr;
};

} // namespace qv
