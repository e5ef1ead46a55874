#pragma once
// The values of the catalogue's kind, width and operand-kind columns. Plain
// constants, shared by the program and the conversion library.
#include <cstdint>

namespace qv {

namespace InstrKind {
enum : int32_t {
    Block = -1,
    Nop = 0,
    Contact = 3,
    NegatedContact = 4,
    RisingContact = 5,
    FallingContact = 6,
    Inversion = 7,
    Comparison = 8,
    Output = 11,
    InvertedOutput = 12,
    WithOperands = 13,
    WithoutOperands = 16,
    End = 17
};
}

namespace InstrWidth {
enum : uint16_t { Word16 = 0, Word32 = 1, Float = 2, None = 65535 };
}

namespace OperandKind {
enum : int32_t {
    Nesting = 0,
    Bit = 1,
    Bit32 = 2,
    BasicBit = 3,
    Word16 = 16,
    Word16NoIndex = 17,
    Range16 = 18,
    String = 19,
    Word32 = 32,
    Word32NoIndex = 33
};
}

} // namespace qv
