#pragma once
// The one box of the code conversions ASCI and HEX and of the check codes CCD
// and CRC: a data start in, a result out and a count, in a plain and a pulse
// form whose class number follows the plain one's. The statement writes the
// result before the count, so the count is the second input pin. Only the
// settings passed here tell the four apart.
#include "instructions/CBoxInstruction.h"

namespace qv {

constexpr BoxDescriptor CodeConversionBox(int32_t typeCode, const char* plain, const char* pulse,
                                          int32_t classNumber) {
    return BoxDescriptor{
        .typeCode = typeCode,
        .mnemonic = plain,
        .forms = {{plain, 0, 0, classNumber}, {pulse, 0, 1, classNumber + 1}},
        .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::In2},
        .record = BoxRecordFlags::P,
    };
}

} // namespace qv
