#pragma once
// The basic instructions: contacts, coils, timer and counter coils, SET,
// RST, pulses, step ladder, master control and the fixed words.
#include "vorbix/CodeWords.h"
#include "vorbix/EncodeContext.h"
#include "vorbix/StatementFields.h"

#include <cstdint>

namespace qv::vorbix {

// Whether the code is one of the basic instructions encoded here.
constexpr bool IsBasicCode(int32_t code) {
    return (code >= 0 && code <= 8) || (code >= 20 && code <= 29) || (code >= 40 && code <= 47) ||
           (code >= 100 && code <= 105) || code == 384 || code == 385;
}

// OUT and OUTI check their own operands: true when the statement's fields
// fit the operand's device (one operand for Y, M, S; a preset for T, C).
bool CheckCoilFields(const StatementFields& fields);

// Appends the words of a basic instruction whose operands passed their
// checks; the word count, or 0 when an operand has no coding.
int32_t EncodeBasicInstruction(int32_t code, const StatementFields& fields, const EncodeContext& ctx,
                               CodeWords& out);

} // namespace qv::vorbix
