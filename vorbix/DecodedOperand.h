#pragma once
// What the decoder knows of a statement once it has written its text: the
// catalogue row it decoded and, for each operand, the form, letter, number
// and index its text was made from. The check of a decoded statement answers
// the encoder's questions from these instead of reading the text again.
#include <cstdint>

namespace qv::vorbix {

struct DecodedOperand {
    enum class Form : uint8_t {
        Text,       // only the text tells (floats, interrupt pointers)
        Decimal,    // K and a decimal constant
        Hex,        // H and a hexadecimal constant
        WordDevice, // D, T, C, Z, V, W or F by its number
        BitDevice,  // X, Y, M, S, T or C by its number
        BitGroup,   // K, the group size, then a bit device
        Pointer,    // P and its number
    };
    static constexpr uint8_t kNoIndex = 0, kIndexV = 1, kIndexZ = 2;

    // No initial values: the decoder sets every field of each operand it
    // writes (DecodedOperand{} for a fresh one), and no other is read.
    Form form;
    char letter;   // the device letter (of the grouped device for a bit group)
    uint8_t index; // kNoIndex, kIndexV or kIndexZ
    uint8_t group; // the size of a bit group
    uint8_t start; // where the operand's text stands in the statement's text
    uint8_t size;
    int64_t value; // the constant, or the device number (X and Y: the octal number's value)
};

inline constexpr int32_t kMaxDecodedOperands = 5;

struct DecodedStatement {
    // The catalogue row whose words were read, or -1 when the statement can
    // only be checked by its text.
    int32_t row = -1;
    int32_t operandCount = 0;
    DecodedOperand operand[kMaxDecodedOperands];
};

} // namespace qv::vorbix
