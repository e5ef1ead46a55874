#pragma once
// Dialog 30731: a controller reached through a telephone modem. Opening the
// dialog opens the chosen serial port at the chosen format; its buttons
// reset and initialise the modem, dial (then the dialog waits for the
// modem's CONNECT and sets the modem-connected flag), hang up and show the
// help. Closing it leaves the port open for the connect procedure.
//
// Every exchange with the modem runs on the dialog's worker, one at a time;
// the dialog's timers only schedule the reads of the modem's answer, and a
// button pressed while a step runs is ignored. Closing the dialog cancels
// the step in hand between its writes and waits for it (its waits are
// bounded).
#include "link/ModemLine.h"
#include "link/RoadRunner.h"
#include "platform/Timers.h"
#include "platform/qt/QtDialog.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace qv {

class OnlineState;

class CModemDlg : public QtDialog {
public:
    static constexpr int kIdd = 30731;
    static constexpr int kIdInit = 1022;
    static constexpr int kIdPhone = 1093;
    static constexpr int kIdExtension = 1141;
    static constexpr int kIdWaitTime = 1142;
    static constexpr int kIdStatus = 1207;
    static constexpr int kIdInitModem = 1199;
    static constexpr int kIdDial = 1200;
    static constexpr int kIdHelp = 1201;
    static constexpr int kIdHangUp = 1202;
    // Timer 1 ends the wait for CONNECT; timer 2 reads the answer so far.
    static constexpr uint32_t kWaitTimer = 1;
    static constexpr uint32_t kPollTimer = 2;
    static constexpr uint32_t kPollPeriodMs = 500;

    // settings: the serial port and format chosen in the connect dialog.
    CModemDlg(OnlineState& online, ModemPortSettings settings, QWidget* parent = nullptr);
    ~CModemDlg() override;

    // The pauses of the AT sequences (tests record them).
    void SetPause(ModemPause pause) { m_pause = std::move(pause); }
    // A step runs on the worker or its result has not arrived yet.
    bool Working() const { return m_working; }

    const std::string& Response() const { return m_wait.Response(); }
    const std::string& StatusText() const { return m_status; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;

private:
    void OnInitModem();
    void OnDial();
    void OnModemHelp();
    void OnHangUp();
    void OnTimer(uint32_t id);
    // Reads the modem's answer on the worker; the end of the wait when final.
    void ReadAnswer(bool final);
    void OnAnswer(const std::string& answer, bool final);
    void SetStatus(std::string text);
    void StopWaiting();
    // Starts work on the worker with its result handed to done; false while
    // a step runs.
    template <typename Result> bool Run(std::function<Result()> work, std::function<void(Result)> done);

    OnlineState& m_online;
    ModemPortSettings m_settings;
    ModemPause m_pause = ModemSleep;

    std::string m_initString = kModemDefaultInit;
    std::string m_phone;
    std::string m_extension;
    int32_t m_waitSeconds = 100;
    std::string m_status;
    ModemDialWait m_wait;

    std::unique_ptr<Timers> m_timers;
    // The wait time ran out while a read was running: the final read
    // follows it.
    bool m_finalPending = false;
    bool m_working = false;
    std::atomic<bool> m_cancel{false};
    // Results posted after the dialog went are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    RoadRunner m_runner;
};

} // namespace qv
