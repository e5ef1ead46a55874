/*
 * Turns the records of a monitor cycle into writes on a simulated device image. Each record's name
 * is first reduced to an operand and a width (0 for a bit, 16 for a word, 32 for two words), then
 * written through the simulator core, and the image is published once after the last record.
 */
#include "monitor/MonitorImageStore.h"

#include "core/statement/StatementText.h"
#include "simulator/CSimCpu.h"

#include <mutex>

namespace qv {

MonitorImageStore::MonitorImageStore(const MonitorModel& model) : m_model(model) {
    m_state.ranges = SimDeviceRanges::ForFamily(model.family, model.ranges);
}

void MonitorStoreOperand(const MonitorModel& model, const std::string& name, std::string& operand,
                         int32_t& width) {
    operand = name;
    width = 16;
    if (name.empty()) return;
    const char first = name[0];
    if (first == '#') {
        operand = name.substr(1);
        width = 32;
        // Two words starting at the last device would run past its area, so the width drops back
        // to 16.
        DeviceRef device;
        // The last device of its area holds one word only.
        if (name.size() > 2 && ParseDeviceText(operand, device) && IsLastOfArea(model, device)) width = 16;
        return;
    }
    if (first == ';') {
        operand = name.substr(1);
        return;
    }
    if (first == 'C' || first == 'T') {
        std::vector<std::string> tokens;
        ParseOperandList(name, tokens);
        // Exactly two tokens select a word; any other count writes the contact as a bit.
        width = tokens.size() == 2 ? 16 : 0;
        return;
    }
    if (first == 'M' || first == 'S' || first == 'X' || first == 'Y') width = 0;
}

void MonitorImageStore::Store(const std::vector<MonitorValueRecord>& values) {
    {
        std::lock_guard lock(m_lock);
        CSimCpu cpu(m_state);
        std::string operand;
        int32_t width = 0;
        for (const MonitorValueRecord& record : values) {
            // Sets both outputs on each call, so nothing carries over from the previous record.
            MonitorStoreOperand(m_model, std::string(MonitorRecordName(record)), operand, width);
            cpu.WriteOperand(operand, record.value, width);
        }
    }
    m_board.Publish(m_state.image, m_state.ranges);
}

} // namespace qv
