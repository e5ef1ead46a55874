#pragma once
// What the clock dialog does, without the dialog: the fields it shows, the
// editing flag that keeps the periodic refresh off the fields while the user
// types, and whether the refresh runs. The dialog owns one session, shows
// Fields() after Open, DateEdited, Set and SetToComputerTime, and after
// Refresh while not Editing() (a read that crossed the user's typing must
// not overwrite it); it runs a timer of kClockRefreshMs while Refreshing(),
// calls Refresh() on each tick, and shows the message number a call returns
// when it is above 0.
//
// Threads: Open, Refresh, Set and SetToComputerTime exchange with the
// controller and belong on a worker, one at a time; TimeEdited and
// DateEdited may come from the UI thread meanwhile. A refresh whose reply
// arrives after an edit began leaves the fields as typed.
#include "link/ClockFrames.h"
#include "link/OnlineState.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <mutex>

namespace qv {

inline constexpr uint32_t kClockRefreshMs = 1000;
inline constexpr int32_t kMsgClockYearRange = 61544; // "年份设置请选择2000至2099!"
inline constexpr uint32_t kClockFirstYear = 2000;
inline constexpr uint32_t kClockLastYear = 2099;

// Set refuses fields outside their ranges with this result and sends
// nothing; the dialog's own range check shows the message before that.
inline constexpr int32_t kClockFieldsOutOfRange = -1;

// Seconds 0-59, minutes 0-59, hours 0-23, day 1-31, month 1-12 (the year is
// checked apart, with its own message).
bool ClockFieldsInRange(const ClockTime& time);

// The computer's local time at when, weekday from Sunday 0.
ClockTime LocalClockTime(std::time_t when);

class ClockSettingSession {
public:
    explicit ClockSettingSession(OnlineState& online);

    ClockTime Fields() const;
    bool Editing() const { return m_editing.load(); }
    bool Refreshing() const { return m_refreshing.load(); }

    // Reads the clock; the refresh starts when that succeeds.
    int32_t Open();
    // One tick: reads the clock while refreshing and not editing; a failed
    // read stops the refresh until a successful set.
    int32_t Refresh();
    // An hour, minute or second field changed: the refresh stops.
    void TimeEdited();
    // A day, month or year field changed (entered, range checked by the
    // dialog): the refresh stops and the weekday follows the date.
    void DateEdited(const ClockTime& entered);
    // The set button: sends the entered values with the weekday of their
    // date. A year outside 2000-2099 is refused (61544) and nothing is sent.
    // Success ends the editing and restarts the refresh; any failure leaves
    // the refresh stopped.
    int32_t Set(const ClockTime& entered);
    // The system-time button: the fields become now and are sent; editing
    // ends and the refresh restarts whatever the send gave.
    int32_t SetToComputerTime(const ClockTime& now);

private:
    int32_t ReadClock();
    int32_t Send(const ClockTime& time);
    void SetFields(const ClockTime& time);

    OnlineState& m_online;
    mutable std::mutex m_mutex; // guards m_fields
    ClockTime m_fields;
    std::atomic<bool> m_editing{false};
    std::atomic<bool> m_refreshing{false};
};

} // namespace qv
