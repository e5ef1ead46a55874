#include "monitor/MonitorValueRecord.h"

#include <algorithm>
#include <cstring>

namespace qv {

MonitorValueRecord MakeMonitorValueRecord(std::string_view key, int32_t value) {
    MonitorValueRecord record;
    const size_t n = std::min(key.size(), sizeof(record.name) - 1);
    std::memcpy(record.name, key.data(), n);
    record.value = value;
    return record;
}

std::string_view MonitorRecordName(const MonitorValueRecord& record) {
    // A sender's name without its NUL is still read only inside the field.
    return {record.name, strnlen(record.name, sizeof(record.name))};
}

} // namespace qv
