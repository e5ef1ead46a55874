#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Converts a floating-point value into the decimal floating-point form
// (mantissa and exponent of ten); 32-bit forms only. The destination's live
// value is shown in that form. The record holds no flag words: the pulse
// form comes back from the stored mnemonic.
class CInstrDEBCD : public CBoxInstruction {
public:
    CInstrDEBCD();

    std::string GetBoxOperandMonitorText(int32_t role, const std::string& operand) override;
};

} // namespace qv
