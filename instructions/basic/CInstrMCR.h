#pragma once
// MCR N0: resets master control of a nesting level. It stands alone in its
// network; the nesting level is no device and is never monitored.
#include "instructions/basic/CLeftOperandElement.h"

namespace qv {

class CInstrMCR : public CLeftOperandElement {
public:
    CInstrMCR()
        : CLeftOperandElement(ElementType::MCR, "MCR", 103, {false, false, 1, 0, true},
                              ElementMessage::CoilStatementRejected) {}

    void RegisterDevices(std::vector<MonitorDeviceEntry>&) override {}
};

} // namespace qv
