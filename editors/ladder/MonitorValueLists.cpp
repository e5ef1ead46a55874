/*
 * Keeps the two newest value lists and looks values up by exact name, taking the first match.
 */
#include "editors/ladder/MonitorValueLists.h"

namespace qv {

namespace {

const MonitorValueRecord* FindRecord(const std::vector<MonitorValueRecord>& list, std::string_view key) {
    // An empty key would otherwise match a record with a blank name.
    if (key.empty()) return nullptr;
    for (const MonitorValueRecord& record : list)
        if (MonitorRecordName(record) == key) return &record;
    return nullptr;
}

} // namespace

void MonitorValueLists::TakeUpdate(const std::vector<MonitorValueRecord>& values) {
    // The old list must move out before the new one overwrites it.
    m_previous = std::move(m_latest);
    m_latest = values;
}

bool MonitorValueLists::FindLatest(std::string_view key, int32_t& value) const {
    const MonitorValueRecord* record = FindRecord(m_latest, key);
    // On a miss the caller's value stays untouched.
    if (!record) return false;
    value = record->value;
    return true;
}

int32_t MonitorValueLists::PreviousValue(std::string_view text) const {
    const MonitorValueRecord* record = FindRecord(m_previous, text);
    return record ? record->value : -1;
}

} // namespace qv
