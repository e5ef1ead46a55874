#pragma once
// The device image a monitor cycle stores its values in: each record is
// written with the simulator's operand core under the image lock (bits for
// X, Y, M, S and timer or counter contacts, words for the rest, two words
// for "#" texts), and the image is then published for readers on other
// threads, who never see a half-written one.
#include "monitor/DeviceAddressMap.h"
#include "monitor/MonitorValueRecord.h"
#include "simulator/SimDisplayBoard.h"
#include "simulator/SimImageLock.h"
#include "simulator/SimRunState.h"

#include <vector>

namespace qv {

class MonitorImageStore {
public:
    explicit MonitorImageStore(const MonitorModel& model);

    // On the worker, after a cycle that read everything it asked for.
    void Store(const std::vector<MonitorValueRecord>& values);
    // The latest published image; null before the first store.
    std::shared_ptr<const SimDisplayImage> Current() const { return m_board.Current(); }

private:
    MonitorModel m_model;
    SimRunState m_state;
    SimImageLock m_lock;
    SimDisplayBoard m_board;
};

// The operand text and width a record is stored with.
void MonitorStoreOperand(const MonitorModel& model, const std::string& name, std::string& operand,
                         int32_t& width);

} // namespace qv
