#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// High-speed counter set: preset value, counter and the point it sets, which
// may be an interrupt pointer ("I..."). 32-bit form only; a statement's first
// word is not read. An interrupt pointer has no value to watch: it shows no
// live value and its column keeps no room for one.
class CInstrDHSCS : public CBoxInstruction {
public:
    CInstrDHSCS();

    int32_t CalcTextWidth() override;
    std::string GetBoxOperandMonitorText(int32_t role, const std::string& operand) override;

private:
    bool OutputIsInterruptPointer() const;
};

} // namespace qv
