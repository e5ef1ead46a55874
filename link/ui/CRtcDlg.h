#pragma once
// Dialog 173: the controller's real-time clock, read again every second,
// which the user sets from typed values or from the computer's clock.
//
// The exchanges belong to a ClockSettingSession and run through the worker
// given to the dialog, never on the UI thread: the refresh timer only
// schedules a read, and each result comes back to the dialog on the UI
// thread. One exchange runs at a time; a button pressed while a read is on
// the line runs after it. Typing in a field stops the refresh, so that the
// values typed stay until Set or the system-time button.
#include "link/ClockSettingSession.h"
#include "platform/qt/QtDialog.h"

#include <QtCore/QTimer>

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>

namespace qv {

class CRtcDlg : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdd = 173;
    static constexpr int kIdWeekday = 1006;
    static constexpr int kIdHour = 1144;
    static constexpr int kIdMinute = 1142;
    static constexpr int kIdSecond = 1145;
    static constexpr int kIdYear = 1093;
    static constexpr int kIdMonth = 1141;
    static constexpr int kIdDay = 1022;
    static constexpr int kIdSet = 1191;
    static constexpr int kIdSystemTime = 3;

    // One exchange of the session, ending in a message number (0: none).
    using Job = std::function<int32_t()>;
    // Runs job on the worker and done with its result on the UI thread;
    // false, with nothing started, while the worker is busy with something
    // else.
    using Worker = std::function<bool(Job job, std::function<void(int32_t)> done)>;

    CRtcDlg(std::shared_ptr<ClockSettingSession> session, Worker worker, QWidget* parent = nullptr);
    ~CRtcDlg() override;

    // The computer's clock for the system-time button (tests fix it).
    void SetNow(std::function<std::time_t()> now) { m_now = std::move(now); }
    // The periodic refresh runs.
    bool Refreshing() const { return m_timer.isActive(); }
    // An exchange is on the worker.
    bool Exchanging() const { return m_exchanging; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    // Enter and the save question's Yes set the clock, as the Set button;
    // values typed and not yet set are asked about before they are dropped.
    void OnOK() override { WriteClock(); }
    bool HoldsChanges() override { return m_session->Editing(); }
    // The set button: the typed values go to the controller.
    virtual void WriteClock();
    void OnSystemTime();
    void OnDateEdit();
    void OnTimeEdit();
    void OnTimer();

private:
    // Runs job on the worker, or after the exchange in hand.
    void Run(Job job, std::function<void(int32_t)> after);
    void AfterRead(int32_t message);
    void AfterSet(int32_t message);
    // The timer follows the session's refresh state.
    void FollowRefresh();
    void StopRefresh() { m_timer.stop(); }
    void ShowFields(const ClockTime& time);
    void SelectWeekday();
    // The fields as typed, without any message; false when the date fields
    // do not hold a date.
    bool PeekFields(ClockTime& time) const;
    ClockTime Entered() const;

    std::shared_ptr<ClockSettingSession> m_session;
    Worker m_worker;
    std::function<std::time_t()> m_now;
    QTimer m_timer;
    bool m_exchanging = false;
    // The exchange waiting for the one in hand.
    Job m_nextJob;
    std::function<void(int32_t)> m_nextAfter;
    // Alive while the dialog is: results that arrive after it closed are
    // dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    uint32_t m_nHour = 0;
    uint32_t m_nMinute = 0;
    uint32_t m_nSecond = 0;
    uint32_t m_nYear = 2000;
    uint32_t m_nMonth = 1;
    uint32_t m_nDay = 1;
    int32_t m_nWeekday = 5;
};

} // namespace qv
