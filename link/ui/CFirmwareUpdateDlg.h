#pragma once
// Dialog 102: loads a new firmware image into a VA100, MV200 or MV300
// controller through a serial port of its own. The port opens at once and is
// probed every 50 ms; when the controller's boot firmware answers, the image
// goes over at the chosen speed and the controller is offered a start.
//
// The dialog owns its link and its worker thread: the probe and the update
// run there, the timer only schedules the probe, and what the worker shows
// comes back to the UI thread (progress posted, messages and the question
// waited for). The dialog cannot be closed while an update runs.
#include "link/FirmwareUpdate.h"
#include "platform/qt/QtDialog.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class QComboBox;
class QProgressBar;
class QPushButton;

namespace qv {

class Timers;

class CFirmwareUpdateDlg : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdd = 102;
    static constexpr int kIdHidden = 1003;
    static constexpr int kIdProgress = 1282;
    static constexpr int kIdPort = 1181;
    static constexpr int kIdLow = 1030;
    static constexpr int kIdNormal = 1044;
    static constexpr int kIdHigh = 1046;
    static constexpr uint32_t kProbeTimer = 2;
    static constexpr uint32_t kProbePeriodMs = 50;

    // modelCode: the main frame's controller model; dataDir: the folder of
    // the firmware images; ports: the entries of the port list (empty: the
    // system's, FirmwarePortEntries); the first is opened at once.
    CFirmwareUpdateDlg(int32_t modelCode, std::string dataDir, QWidget* parent = nullptr,
                       std::vector<std::string> ports = {});
    ~CFirmwareUpdateDlg() override;

    FirmwareSession& Session() { return m_session; }
    // The port name of the selected entry.
    std::string GetPortName() const;
    // True while the worker runs a probe or an update.
    bool WorkerBusy() const { return m_busy.load(); }
    bool Updating() const { return m_updating; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    class Host;

    void OnStart();
    void OnSelChangePort();
    void OpenPort();
    void OnTimer(uint32_t id);
    void ProbeAnswered(bool answered);
    void StartUpdate();
    void UpdateEnded(FirmwareOutcome outcome);
    // Runs job on the worker; false when it is busy.
    bool RunOnWorker(std::function<void()> job);
    void JoinWorker();

    FirmwareSession m_session;
    std::string m_dataDir;
    std::vector<std::string> m_ports;
    std::string m_modelName;
    int32_t m_speed = 2;
    bool m_updating = false;
    std::unique_ptr<Timers> m_timers;
    std::unique_ptr<Host> m_host;
    std::thread m_worker;
    std::atomic<bool> m_busy{false};
    QComboBox* m_port = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_hidden = nullptr;
};

} // namespace qv
