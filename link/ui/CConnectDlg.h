#pragma once
// Dialog 159: how the system reaches a controller (a serial port, the
// controller's own USB device, a modem on a serial port, or a network module
// over TCP/IP), and the connecting and disconnecting itself.
//
// Connect runs the connect procedure on the dialog's own worker; the dialog
// stays responsive, shows its messages and the format search from the UI
// thread, and takes the result back as a value. Close while a connect runs
// cancels it between frames and closes once the worker has ended. The
// module searches run on the worker too, with Connect disabled until the
// modules are listed; Close stops a search at once.
#include "core/services/PzSettings.h"
#include "link/ConnectProcedure.h"
#include "link/ModuleSearchStop.h"
#include "link/NetModuleSearch.h"
#include "link/OnlineState.h"
#include "platform/qt/QtDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

class QComboBox;
class QToolButton;

namespace qv {

// What the dialog needs of the main frame; empty functions do nothing.
struct ConnectDialogServices {
    std::function<void(int32_t pane, const std::string& text)> setStatusPane;
    std::function<bool()> projectOpen;
    std::function<void(int32_t family)> setModelMode;
    std::function<int32_t()> modelFamily;
    std::function<bool()> modemConnected;
    std::function<void(bool)> setModemConnected;
    std::function<void(uint32_t periodMs)> startVersionTimer;
    std::function<void()> stopVersionTimer;
    std::function<bool()> isMonitoring;
    std::function<void()> stopMonitoring;
    // Runs on the dialog's worker, after the modem-end request: it asks its
    // question on the UI thread itself.
    std::function<void()> hangUpModem;
    // The modem button: the modem dialog with the prepared port and format.
    std::function<void(const LinkFormat& format)> modemSettings;
    // Waits (the pause after a module took its address); the default sleeps.
    std::function<void(uint32_t ms)> pause;
    std::string programDir;                   // comfile.ini lives here
    std::string sysfsTtyRoot = kSysfsTtyRoot; // the serial ports
    // The serial ports present now; when empty, those under sysfsTtyRoot.
    std::function<std::vector<SerialPortInfo>()> ports;
    ModuleSearchTargets moduleTargets;
    uint32_t replyTimeoutMs = kConnectTimeoutMs;
};

class CConnectDlg : public QtDialog {
public:
    static constexpr int kIdd = 159;
    static constexpr int kIdDisconnect = 1041;
    static constexpr int kIdDefault = 1066;
    static constexpr int kIdModem = 1203;
    static constexpr int kIdSpecifyId = 1188;
    static constexpr int kIdSpecifyFormat = 1189;
    static constexpr int kIdStation = 1190;
    static constexpr int kIdAscii = 1195;
    static constexpr int kIdPortList = 1181;
    static constexpr int kIdModuleButton = 1219;
    static constexpr int kIdModuleList = 1220;
    static constexpr int kIdModuleAddress = 1222;
    static constexpr int kIdBaud9600 = 1050;
    static constexpr int kIdBaud19200 = 1052;
    static constexpr int kIdBaud38400 = 1054;
    static constexpr int kIdBaud57600 = 1057;
    static constexpr int kIdBaud115200 = 1065;
    static constexpr int kIdData7 = 1058;
    static constexpr int kIdData8 = 1059;
    static constexpr int kIdParityEven = 1060;
    static constexpr int kIdParityOdd = 1061;
    static constexpr int kIdParityNone = 1062;
    static constexpr int kIdStop1 = 1063;
    static constexpr int kIdStop2 = 1064;

    // saved: the saved link settings (PZ.DAT); facts: the connection's
    // facts kept by the main frame.
    CConnectDlg(OnlineState& online, PzSettings& saved, ConnectionFacts& facts,
                ConnectDialogServices services, QWidget* parent = nullptr);
    ~CConnectDlg() override;

    // The ASCII check box's value (the connect command copies the main
    // frame's ASCII mode in before showing the dialog).
    int32_t asciiCheck = 0;

    // State, for the shell and tests.
    const NetModuleList& Modules() const { return m_modules; }
    const std::string& RememberedMac() const { return m_rememberedMac; }
    const std::string& ManualAddress() const { return m_manualAddress; }
    bool TcpIpMode() const { return m_tcpIpMode; }
    bool WorkerRunning() const { return m_working; }
    ConnectIndexes Indexes() const { return {m_baud, m_dataBits, m_parity, m_stopBits}; }

    // Handlers (the controls call them).
    void OnDisconnect();
    void OnDefault();
    void OnPortSelChange();
    void OnModuleSelChange();
    void OnFindIp();
    void OnModuleAddress();
    void OnSpecifyId();
    void OnParityEvenOdd();
    void OnParityNone();
    void OnModemSettings();
    void OnAsciiMode();

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    class Host;

    void Build();
    // The main frame keeps the module address and host name for the next
    // visit of the dialog.
    void KeepModuleAddress();
    void FillPortList();
    // Enables the controls that the chosen port uses, disables the others;
    // the network entry starts the module search.
    void ShowPortControls();
    std::string ChosenEntry() const;
    void Enable(int id, bool on);
    void EnableBaudRadios(bool on);
    void EnableFormatRadios(bool on);
    void SetModuleButtonText(const std::string& text);
    std::string ModuleText(const NetModuleRecord& module) const;
    // Runs work on the worker and done on the UI thread; false while busy.
    bool RunOnWorker(std::function<std::function<void()>()> work);
    // While the module search runs Connect is disabled, the module button
    // says that it searches and the pointer shows that the dialog works.
    void ShowSearching(bool on);
    // The module search into the list box, then then(count).
    void SearchModulesIntoList(std::function<void(int32_t count)> then, uint32_t pauseMs = 0);
    void ShowModules(int32_t count, const std::string& select);
    void ConnectDone(const ConnectOutcome& outcome);
    void SetDisconnectedButtons();
    void StopParityRadios();

    OnlineState& m_online;
    PzSettings& m_saved;
    ConnectionFacts& m_facts;
    ConnectDialogServices m_services;
    std::unique_ptr<Host> m_host;
    std::unique_ptr<ConnectProcedure> m_procedure;
    // The stop of the module search running or last run.
    std::shared_ptr<ModuleSearchStop> m_searchStop;
    // A module search asked for while the worker was busy; it runs next.
    std::function<void()> m_pendingSearch;
    std::thread m_worker;
    bool m_working = false;
    bool m_closeWhenDone = false;

    NetModuleList m_modules;
    std::string m_rememberedMac;
    std::string m_manualAddress;
    std::string m_hostName;
    std::vector<std::string> m_entries;
    int32_t m_baud = 1;
    int32_t m_dataBits = 1;
    int32_t m_parity = 2;
    int32_t m_stopBits = 1;
    int32_t m_specifyFormat = 0;
    int32_t m_specifyStation = 0;
    uint32_t m_station = 1;
    bool m_tcpIpMode = false;
};

} // namespace qv
