/*
 * Moves the current list to the previous one before the new values overwrite it.
 */
#include "editors/ladder/LadderMonitorValues.h"

namespace qv {

void LadderMonitorValues::OnMonitorValues(const std::vector<MonitorValueRecord>& values) {
    m_previous = std::move(m_current);
    m_current = values;
}

} // namespace qv
