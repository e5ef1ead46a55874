#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Converts a value in the decimal floating-point form (mantissa and exponent
// of ten) into a floating-point value; 32-bit forms only. The source's live
// value is shown in that form.
class CInstrDEBIN : public CBoxInstruction {
public:
    CInstrDEBIN();

    std::string GetBoxOperandMonitorText(int32_t role, const std::string& operand) override;
};

} // namespace qv
