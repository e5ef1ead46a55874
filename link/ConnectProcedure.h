#pragma once
// The connect procedure of the connect dialog: opens the main link, finds the
// controller's station (given, or asked of the controller), searches the line
// format when the controller does not answer at the chosen one, optionally
// writes the chosen format into the controller's port, reads the model and
// version words and the port identification, and fills the online state. And
// the disconnect.
//
// Runs on a worker: the host carries out on the UI thread whatever the user
// sees (messages, the format-search dialog, status panes, the model mode).
// Cancel() may come from any thread; it acts between frames, and the step
// whose frame was not sent ends as that frame's failure would.
#include "core/services/PzSettings.h"
#include "link/CommFormatSearch.h"
#include "link/ConnectSettings.h"
#include "link/NetModuleSearch.h"
#include "link/OnlineState.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qv {

inline constexpr int32_t kMsgPortOpenFailed = 61503; // "无法打开串口!"
inline constexpr int32_t kMsgReadIdFailed = 61516;   // "读ID失败!"
inline constexpr int32_t kMsgLoopTestFailed = 61465; // "回路测试失败!"
inline constexpr int32_t kMsgConnected = 61466;      // "连接成功!"
inline constexpr int32_t kMsgFormatTooOld = 62805; // "该PLC版本太旧，不支持指定通讯格式的功能!"
inline constexpr int32_t kMsgNoAddress = 62923;      // no module and no address: give the module's address
inline constexpr int32_t kMsgAddressNotSet = 62924;  // the module did not take the address
inline constexpr int32_t kMsgBaudNotOffered = 62930; // 115200 is not available on this controller

inline constexpr uint32_t kConnectTimeoutMs = 8000;
inline constexpr uint32_t kConnectQueue = 2048;
inline constexpr uint32_t kVersionTimerMs = 15000;
inline constexpr uint32_t kFormatChangePauseMs = 1000;
inline constexpr int32_t kLoopTestTries = 4;

// What the procedure needs of the main frame and the user; each call is
// carried out on the UI thread.
class ConnectHost {
public:
    virtual ~ConnectHost() = default;
    // A message box with the text and an OK button.
    virtual void ShowText(const std::string& text) = 0;
    // The format-search dialog over search, placed at the connect dialog's
    // bottom-left corner; true when a row answered.
    virtual bool SearchFormat(CommFormatSearch& search) = 0;
    virtual void SetStatusPane(int32_t pane, const std::string& text) = 0;
    // Whether a project is open (then the model family stays the project's).
    virtual bool ProjectOpen() = 0;
    virtual void SetModelMode(int32_t family) = 0;
    // The modem dialog's connection.
    virtual bool ModemConnected() = 0;
    virtual void SetModemConnected(bool connected) = 0;
    // The main frame's timer 5 (the version-word watch of a modem link).
    virtual void StartVersionTimer(uint32_t periodMs) = 0;
    virtual void StopVersionTimer() = 0;
    // Waits ms milliseconds (tests only record it).
    virtual void Pause(uint32_t ms) = 0;
    // The host name lookup: true with the first IPv4 address dotted; false
    // with the error text to show.
    virtual bool LookUpHost(const std::string& name, std::string& address, std::string& error);

    void ShowMessage(int32_t id);
};

// The dialog's choices when Connect is pressed.
struct ConnectRequest {
    std::string entry; // the chosen port entry
    ConnectIndexes indexes;
    bool specifyStation = false;
    uint8_t station = 1;
    bool specifyFormat = false;
    bool tcpIpMode = false;
    std::optional<NetModuleRecord> module; // the selected module, when modules are listed
    std::string manualAddress;
    std::string hostName;
    PzSettings saved; // the saved link settings before the connect
};

// The port-identification bytes of the controller.
struct ConnectionFacts {
    bool tcpIpConnected = false;
    int32_t modelWord = -1;
    int32_t versionWord = -1;
    int32_t plcVersion = -1;
    int32_t firmwareVersion = -1;
    bool portIdRead = false;
    std::array<uint8_t, 4> portIdBytes{};
    std::array<int32_t, 5> portIdValues{};
    // The module address and host name given in the connect dialog, for the
    // next time it opens (a Disconnect and Connect of another visit).
    std::string manualAddress;
    std::string hostName;
};

struct ConnectOutcome {
    enum class End {
        Connected,    // the dialog closes
        Disconnected, // the disconnected state: Connect enabled, Disconnect disabled
        Stopped,      // ended with the dialog open, its buttons as they were
    };
    End end = End::Stopped;
    // Whether the dialog's data are valid: when false nothing was done.
    bool started = false;
    ConnectIndexes indexes;    // the dialog's indexes afterwards
    bool formatTaken = false;  // the found format replaced the dialog's
    PzSettings saved;          // the saved link settings afterwards
    std::string manualAddress; // after the host lookup
    std::string connection;    // the connection string opened
    bool noAddress = false;    // TCP/IP with neither a module nor an address: nothing was tried
    ConnectionFacts facts;
};

class ConnectProcedure {
public:
    ConnectProcedure(OnlineState& online, ConnectHost& host);

    // Holds the link for the whole run: a link dropped meanwhile (an adapter
    // unplugged) is closed, not deleted, under it.
    ConnectOutcome Run(const ConnectRequest& request);
    void Cancel() { m_cancel = true; }
    // The reply time-out of the opens (kConnectTimeoutMs; tests shorten it).
    void SetReplyTimeout(uint32_t ms) { m_replyTimeoutMs = ms; }

    // The connection string of a request (after the host lookup).
    static std::string ConnectionString(const ConnectRequest& request, const LinkFormat& format,
                                        bool* noAddress = nullptr);

private:
    ErrType Send(const uint8_t* request, uint32_t length, uint8_t* reply, uint32_t replyLength);
    bool Open(const std::string& connection, uint32_t baud, uint8_t dataBits, uint8_t parity,
              uint8_t stopBits);
    void DropLink();
    void Disconnected(ConnectOutcome& outcome);
    // Reads a register word: the result and the word.
    ErrType ReadWord(uint16_t address, uint8_t* reply);
    // Shows the connected controller's run state in the run/stop pane.
    void ShowRunState();
    bool ChangeControllerFormat(const ConnectRequest& request, const ConnectIndexes& indexes, uint8_t station,
                                ConnectOutcome& outcome);
    void SetModelFromWord(int32_t modelWord);
    ConnectOutcome RunOnLink(const ConnectRequest& request, ConnectOutcome outcome, bool modem,
                             bool keepOpen);

    OnlineState& m_online;
    // The link of the running connect (null between runs).
    std::shared_ptr<CPlcLink> m_link;
    ConnectHost& m_host;
    std::atomic<bool> m_cancel{false};
    uint32_t m_replyTimeoutMs = kConnectTimeoutMs;
};

// Ends the connection. isMonitoring/stopMonitoring and hangUp belong to the
// main frame; the modem-end request goes out when the modem is connected.
struct DisconnectHooks {
    std::function<bool()> isMonitoring;
    std::function<void()> stopMonitoring;
    std::function<void()> hangUpModem;
};
void Disconnect(OnlineState& online, ConnectHost& host, ConnectionFacts& facts, const DisconnectHooks& hooks);

// The modem-end request 01 3B 41 F3 and the loop test 01 3A 80 33.
std::array<uint8_t, 4> ModemEndRequest();
std::array<uint8_t, 4> LoopTestRequest();

} // namespace qv
