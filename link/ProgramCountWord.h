#pragma once
// The program count word at 0xF080 of the controller's data area: the number
// of programs, raised by flag values that tell the controller whether some
// program carries a password and whether the project may be read back.
#include <cstdint>
#include <string>

namespace qv {

struct ProgramCountInputs {
    int32_t programCount = 0;
    int32_t modelFamily = 0;
    // Some program of the project has a password.
    bool programPassword = false;
    // The project password's read-allowed flag.
    int32_t readAllowed = 0;
    // The lock state of the program identification code.
    int32_t identificationState = 0;
};

uint16_t EncodeProgramCount(const ProgramCountInputs& inputs);

struct DecodedProgramCount {
    int32_t programs = 0;
    // Nonzero: the message that refuses the word (61502, 62927 or 61496).
    int32_t refusal = 0;
};

DecodedProgramCount DecodeProgramCount(uint16_t word);

// The most programs the controller takes: 24 for family 4 from version 20
// (with firmware 2010 on at version 20) and family 5 from version 19 (with
// firmware 1930 on at version 19); 8 for every other.
int32_t ControllerProgramLimit(int32_t modelFamily, int32_t version, int32_t firmware);

// Message 61496 with the limit filled in where the text has a place for it.
std::string TooManyProgramsText(int32_t limit);

} // namespace qv
