#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Converts a floating-point value into an integer of 16 bits, or 32 in its
// "D" forms. The source is a 32-bit float in every form, so it registers,
// reserves its live-value room and is read at 32 bits; the destination is an
// integer of the form's width, shown as one although the type code lies in
// the floating-point range. The record holds no flag words: a load takes D
// and P from the stored mnemonic.
class CInstrINT : public CBoxInstruction {
public:
    CInstrINT();

    void RegisterDevices(std::vector<MonitorDeviceEntry>& list) override;
    int32_t CalcTextWidth() override;
    std::string GetBoxOperandMonitorText(int32_t role, const std::string& operand) override;
};

} // namespace qv
