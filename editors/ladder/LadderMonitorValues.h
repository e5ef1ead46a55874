#pragma once
// The value lists of the ladder view: the values of the last update and the
// ones before it, which the cell painter reads while monitoring or
// simulating.
#include "editors/ladder/MonitorValueRecord.h"

#include <vector>

namespace qv {

class LadderMonitorValues {
public:
    // A new list arrived: the current one becomes the previous one and a
    // copy of the new one the current (the sender keeps its list).
    void OnMonitorValues(const std::vector<MonitorValueRecord>& values);

    const std::vector<MonitorValueRecord>& Current() const { return m_current; }
    const std::vector<MonitorValueRecord>& Previous() const { return m_previous; }

private:
    std::vector<MonitorValueRecord> m_current;
    std::vector<MonitorValueRecord> m_previous;
};

} // namespace qv
