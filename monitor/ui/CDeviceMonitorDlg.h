#pragma once
// The device monitor (template 150): a modeless window listing one block of
// devices of the connected controller or of the simulator, whose rows on
// screen are refreshed every 200 ms. Each refresh of the controller is a job
// of the link worker, one at a time per window; the window keeps painting,
// scrolling and taking commands while it is on the line. Escape does not
// close it; closing hands it to the main frame, which deletes it.
#include "controls/ListOwner.h"
#include "monitor/DeviceMonitorLayout.h"
#include "monitor/DeviceMonitorPoll.h"
#include "monitor/DeviceMonitorRows.h"
#include "monitor/MonitorPasswordUnlock.h"

#include <QtWidgets/QDialog>

#include <cstdint>
#include <string>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QTimer;

namespace qv {

class CMonitorListCtrl;
class MonitorWindowHost;
class CSetValueDlg;

class CDeviceMonitorDlg : public QDialog, public ListOwner {
    Q_OBJECT
public:
    static constexpr int kIdd = 150;
    enum : int {
        kIdStart = 1,
        kIdClose = 8,
        kIdFormat = 1028,
        kIdDecimal = 1029,
        kIdHexadecimal = 1030,
        kIdList = 1031,
        kIdStop = 1033,
        kIdSetValue = 1034,
        kIdDevice = 1035,
    };
    // The texts of the format list's four entries.
    static constexpr int32_t kFormatTexts = 66516;
    static constexpr int kPollMs = 200;

    CDeviceMonitorDlg(MonitorWindowHost& host, QWidget* parent);
    ~CDeviceMonitorDlg() override;

    // The commands, as their buttons run them.
    void OnStart();
    void OnStop();
    void OnSetValue();
    // One refresh (the timer's).
    void Poll();

    bool Running() const { return m_running; }
    bool Polling() const { return m_pollInFlight; }
    const DeviceMonitorBlock& Block() const { return m_block; }
    int32_t SelectedRow() const { return m_selectedRow; }
    CMonitorListCtrl* List() const { return m_list; }
    // Opens the set-value dialog (modal) for a row; the opener the main frame
    // gives (tests replace it).
    using SetValueOpener = std::function<void(CSetValueDlg&)>;
    void SetSetValueOpener(SetValueOpener opener) { m_openSetValue = std::move(opener); }

    // ListOwner
    void OnListLButtonDblClk(unsigned keyFlags, Point point) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Start once the password check passed (at once while simulating).
    void StartMonitoring();
    void OpenSetValue();
    void UnlockThen(MonitorUnlockUse use, void (CDeviceMonitorDlg::*next)());
    void SetupRows();
    void ClearRows();
    void SetHeadings(DeviceMonitorColumns columns);
    void ApplyValues(const DeviceMonitorValues& values);
    void Redraw();
    // Stops and hands the window to the frame, once.
    void Release();

    MonitorWindowHost& m_host;
    CMonitorListCtrl* m_list = nullptr;
    QComboBox* m_format = nullptr;
    QButtonGroup* m_radix = nullptr;
    QLineEdit* m_device = nullptr;
    QTimer* m_timer = nullptr;
    DeviceMonitorRows m_rows;
    DeviceMonitorBlock m_block;
    DeviceMonitorValues m_values;
    MonitorDeviceLimits m_limits;
    std::string m_started;
    int32_t m_selectedRow = -1;
    bool m_running = false;
    bool m_pollInFlight = false;
    // Counts the layouts: a refresh planned for an earlier block is dropped.
    uint32_t m_layout = 0;
    bool m_unlocking = false;
    bool m_released = false;
    SetValueOpener m_openSetValue;
};

} // namespace qv
