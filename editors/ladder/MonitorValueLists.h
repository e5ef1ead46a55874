#pragma once
// The monitored values a ladder view shows: the list of the latest update and
// the one before it (edge contacts compare the two).
#include "monitor/MonitorValueRecord.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qv {

class MonitorValueLists {
public:
    // A new update: the latest list becomes the previous one and a copy of
    // the received list the latest (the sender keeps its own).
    void TakeUpdate(const std::vector<MonitorValueRecord>& values);
    // The first record of the latest list whose name equals the key exactly.
    bool FindLatest(std::string_view key, int32_t& value) const;
    // The value under the text in the previous list; -1 when absent.
    int32_t PreviousValue(std::string_view text) const;

    const std::vector<MonitorValueRecord>& Latest() const { return m_latest; }
    const std::vector<MonitorValueRecord>& Previous() const { return m_previous; }

private:
    std::vector<MonitorValueRecord> m_latest;
    std::vector<MonitorValueRecord> m_previous;
};

} // namespace qv
