#pragma once
// An operand text resolved once: what the operand core makes of the text
// (device or constant, cell number, index register, bit group) before it
// looks at the image. Reading or writing a resolved operand gives the same
// result as reading or writing its text (CSimCpu), so the interpreter can
// resolve each operand of a statement when it prepares the run.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

struct SimDeviceRanges;

enum class SimOperandKind : uint8_t {
    Refused,      // the text can never be read or written at this width
    Cell,         // one cell or a constant: letter, number, width
    Indexed,      // letter, base number and width; the index register moves the number
    Group,        // Kn bit group: groupBits bits from the bit device letter/number
    IndexedGroup, // the same, moved by the index register
};

// The image cell an operand resolved once reads and writes directly, found
// when the run is prepared: a plain cell within the model family's ranges
// (the checks a read or write would make give the same answer at every
// scan), or a constant. None: the operand goes the general way (indexed
// operands, bit groups, counter values, index registers, refused texts).
enum class SimCell : uint8_t {
    None,
    Constant, // K, H or E: its number is the value
    X,
    Y,
    M,
    S,
    TContact,
    CContact,
    D16,
    W16,
    T16,
    D32, // the cell and the next, low word first
    W32,
    T32,
};

// Kept small: a statement holds up to eight of them and a scan reads them
// all in order.
struct SimOperand {
    int64_t number = 0;
    int32_t indexNumber = 0;
    SimOperandKind kind = SimOperandKind::Refused;
    char letter = 0;
    char indexLetter = 0;
    uint8_t width = 0;       // access width of the cell (0, 16 or 32)
    uint8_t indexWidth = 16; // 32 reads the V:Z pair
    uint8_t groupBits = 0;
    // The operand after this one by the successor rule (CSimCpu::NextDevice)
    // resolves to this one with its number moved on by one, or by a group's
    // size (see SimSuccessorMovesNumber).
    uint8_t successorByNumber = 0;
    // Set by BindSimOperand for the fields as they stand; whoever changes
    // the number, letter or width of a copy sets it back to None.
    SimCell cell = SimCell::None;

    bool operator==(const SimOperand&) const = default;
};

// Numbers of operand texts: the standard unsigned conversion in the radix,
// which stops at the first non-digit and takes a leading minus; the result
// is the low 32 bits.
int32_t SimParseNumber(std::string_view digits, int radix);

// How a read at width 0, 16 or 32 resolves the text.
SimOperand ResolveReadOperand(std::string_view text, int32_t width);
// How a write at the width resolves the (trimmed) text.
SimOperand ResolveWriteOperand(std::string_view text, int32_t width);
// A bit-group text Kn<bit device> (K4M0, K2X10); Refused unless it splits
// into the group prefix and the first bit device with n from 0 to 8.
SimOperand ResolveBitGroup(std::string_view text);

// Whether the successor of the text resolves to its resolved operand with
// the number moved on by one step (a group's size for a group): true for a
// plain, indexed or grouped device written in the usual form. Constants,
// index registers carrying an index, and lower-case or unusual spellings
// resolve their successor's text differently.
bool SimSuccessorMovesNumber(std::string_view text, const SimOperand& resolved);

// Finds the cell a resolved operand reads and writes directly within the
// ranges (SimCell), or None.
void BindSimOperand(SimOperand& op, const SimDeviceRanges& ranges);

} // namespace qv
