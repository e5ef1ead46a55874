#pragma once
// The devices the editor on screen wants to see while monitoring: the
// editors file their operand texts here, and each monitor cycle takes a copy
// of the lists (a value it owns, so a cycle on the link worker never shares
// them with the editors). One engine exists while monitoring is on.
#include "monitor/MonitorWatchSet.h"

#include <mutex>
#include <string>
#include <vector>

namespace qv {

class CMonitorEngine {
public:
    // Replaces the address lists, the timer and counter value lists and the
    // 32-bit texts by the texts filed (the composite texts stay).
    void SetWatchList(std::vector<std::string> texts);
    // Replaces the composite texts, in their order.
    void SetWatchTexts(std::vector<std::string> texts);
    // A copy of every list, for one cycle.
    MonitorWatchSet Snapshot() const;

    // Files one text into a set: "#" 32-bit, ";" current value (";C" a
    // counter, any other a timer), a device letter its area; others, and
    // numbers that are not plain decimal digits, are ignored.
    static void FileWatchText(MonitorWatchSet& set, const std::string& text);

private:
    mutable std::mutex m_mutex;
    MonitorWatchSet m_set;
};

} // namespace qv
