#pragma once
// The graph monitor (template 234): up to eight devices of the connected
// controller or of the simulator plotted as traces over time, with an edge
// trigger that stops the sampling once the event sits where it was asked to
// on the chart. The channel list's menu (235) adds and deletes channels, a
// double click changes one; the settings dialog sets the period, the time
// scale and the trigger. Every sample of the controller is a job of the
// link worker, one at a time, so the window never waits on the line. It
// works on a copy of the settings that the opener keeps after OK.
#include "controls/ListOwner.h"
#include "monitor/GraphMonitorSettings.h"
#include "monitor/GraphSampler.h"
#include "platform/qt/QtDialog.h"

#include <memory>

namespace qv {

class CPaintListCtrl;
class CScopeCtrl;
class MonitorWindowHost;

class CGraphMonitorDlg : public QtDialog, public ListOwner, private GraphSampleSource {
    Q_OBJECT
public:
    static constexpr int kIdd = 234;
    enum : int {
        kIdList = 1031,
        kIdChart = 1227,
        kIdStart = 1229,
        kIdStop = 1230,
        kIdSetValue = 1233,
        kIdSettings = 1234,
    };
    static constexpr int32_t kChannelMenu = 235;
    static constexpr uint32_t kAddChannelCommand = 32982;
    static constexpr uint32_t kDeleteChannelCommand = 32983;

    // The clock stamps the samples (tests drive one of their own).
    CGraphMonitorDlg(MonitorWindowHost& host, QWidget* parent = nullptr,
                     GraphClock clock = SteadyGraphClock());
    ~CGraphMonitorDlg() override;

    // Filled by the opener before the dialog shows; after OK, what to keep.
    GraphMonitorSettings m_settings;

    // The commands, as their buttons and menu entries run them.
    void OnStart();
    void OnStop();
    void OnSetValue();
    void OnSettings();
    void OnAddChannel();
    void OnDeleteChannel();
    // The channel dialog for the channel of a row (a double click).
    void ModifyChannel(int32_t row);
    // The channel menu at a point of the screen.
    void ShowChannelMenu(const QPoint& globalPosition);

    bool Running() const { return m_sampler->Running(); }
    GraphSampler& Sampler() { return *m_sampler; }
    CScopeCtrl* Chart() const { return m_chart; }
    CPaintListCtrl* List() const { return m_list; }

    // ListOwner
    void OnListRButtonDown(unsigned keyFlags, Point point) override;
    void OnListLButtonDblClk(unsigned keyFlags, Point point) override;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // Channels, settings or the time scale changed since the window opened:
    // Escape and the window's close ask before they drop them.
    bool HoldsChanges() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // GraphSampleSource: the simulator's image at once, or a job of the link
    // worker.
    bool StartRead(const std::vector<GraphChannel>& channels, Done done) override;

    void AddChannelRow(size_t index);
    void WriteRow(size_t index);
    // The settings as OK would hand them back.
    GraphMonitorSettings SettingsToKeep() const;
    // The chart's time scale and trigger markers from the settings.
    void ShowTrigger(bool levelOnlyWhenOn);
    void EnableButtons();

    MonitorWindowHost& m_host;
    CPaintListCtrl* m_list = nullptr;
    CScopeCtrl* m_chart = nullptr;
    std::unique_ptr<GraphSampler> m_sampler;
    GraphMonitorSettings m_opened;
    bool m_unlocking = false;
};

} // namespace qv
