/*
 * Keeps the clock fields shown to the user in step with the controller until the user edits them.
 * Reads fill the fields, edits stop the periodic reading, and a successful set starts it again.
 * The fields are guarded by a mutex, while the two flags are atomic so that they can be tested
 * without it. Set and SetToComputerTime both pass through Send, which makes the last range check
 * before the exchange.
 */
#include "link/ClockSettingSession.h"

#include "link/ControllerClock.h"

namespace qv {

bool ClockFieldsInRange(const ClockTime& time) {
    // The day is not checked against its month: 31 February passes, and DayOfWeek counts it on
    // into March.
    return time.second <= 59 && time.minute <= 59 && time.hour <= 23 && time.day >= 1 && time.day <= 31 &&
           time.month >= 1 && time.month <= 12;
}

ClockTime LocalClockTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    ClockTime time;
    time.second = uint32_t(local.tm_sec);
    time.minute = uint32_t(local.tm_min);
    time.hour = uint32_t(local.tm_hour);
    time.day = uint32_t(local.tm_mday);
    // The C library counts months from 0 and years from 1900, so March 2024 arrives as 2 and 124.
    time.month = uint32_t(local.tm_mon + 1);
    time.year = uint32_t(local.tm_year + 1900);
    time.weekday = local.tm_wday;
    return time;
}

ClockSettingSession::ClockSettingSession(OnlineState& online) : m_online(online) {}

ClockTime ClockSettingSession::Fields() const {
    std::lock_guard lock(m_mutex);
    return m_fields;
}

void ClockSettingSession::SetFields(const ClockTime& time) {
    std::lock_guard lock(m_mutex);
    m_fields = time;
}

int32_t ClockSettingSession::ReadClock() {
    // The exchange runs without the mutex, so the UI thread can edit or show the fields while the
    // reply is awaited.
    const ClockReading reading = ReadControllerClock(m_online);
    if (reading.message != 0) {
        m_refreshing = false;
        return reading.message;
    }
    // The user began typing while the read was under way: keep what he typed.
    std::lock_guard lock(m_mutex);
    // Edits raise the flag under this same lock, so an edit is either seen here or comes after
    // this store and wins.
    if (!m_editing) m_fields = reading.time;
    return 0;
}

int32_t ClockSettingSession::Send(const ClockTime& time) {
    // Values outside these ranges have no two-digit BCD form.
    if (!ClockFieldsInRange(time)) return kClockFieldsOutOfRange;
    if (time.year < kClockFirstYear || time.year > kClockLastYear) return kMsgClockYearRange;
    return SendControllerClock(m_online, time);
}

int32_t ClockSettingSession::Open() {
    const int32_t message = ReadClock();
    // ReadClock clears this flag on failure but never raises it, so the first good read must start
    // the refresh here.
    if (message == 0) m_refreshing = true;
    return message;
}

int32_t ClockSettingSession::Refresh() {
    // A tick queued before the refresh stopped does nothing.
    if (!m_refreshing || m_editing) return 0;
    return ReadClock();
}

void ClockSettingSession::TimeEdited() {
    m_refreshing = false;
    std::lock_guard lock(m_mutex);
    m_editing = true;
}

void ClockSettingSession::DateEdited(const ClockTime& entered) {
    m_refreshing = false;
    std::lock_guard lock(m_mutex);
    m_editing = true;
    m_fields = entered;
    m_fields.weekday = DayOfWeek(entered.year, entered.month, entered.day);
}

int32_t ClockSettingSession::Set(const ClockTime& entered) {
    m_refreshing = false;
    if (!ClockFieldsInRange(entered)) return kClockFieldsOutOfRange;
    // Stored before the year check, so that a refused year stays in the fields for correction.
    SetFields(entered);
    if (entered.year < kClockFirstYear || entered.year > kClockLastYear) return kMsgClockYearRange;
    ClockTime fields = entered;
    // The weekday passed in is ignored: 15 March 2024 is sent with 5 whatever the caller gave.
    fields.weekday = DayOfWeek(entered.year, entered.month, entered.day);
    SetFields(fields);
    const int32_t message = Send(fields);
    if (message != 0) return message;
    m_editing = false;
    m_refreshing = true;
    return 0;
}

int32_t ClockSettingSession::SetToComputerTime(const ClockTime& now) {
    m_refreshing = false;
    SetFields(now);
    const int32_t message = Send(now);
    m_editing = false;
    m_refreshing = true;
    return message;
}

} // namespace qv
