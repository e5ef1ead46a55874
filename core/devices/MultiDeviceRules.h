#pragma once
// Instructions that read or write a block of consecutive devices through one
// operand (a comparison result in three devices, a time in three words, ten
// key inputs ...). For the device collection the named device counts as used
// and the devices after it as covered; this table says how many follow which
// operand. The IL and the ladder walk apply the same table.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Families whose handling goes beyond "operand + count".
enum class DeviceFamilyKind {
    Plain,
    Text,          // ASC: the first operand is a text, not a device
    IntConvert,    // INT, INTP: only the first operand is 32-bit
    FloatConvert,  // FLT, FLTP: only the last operand is 32-bit
    WordProduct,   // MUL, DIV and their pulse forms: 16-bit, destination of two words
    DoubleProduct, // DMUL, DDIV and their pulse forms
};

// One part of a rule: the devices after an operand. 'operand' is 1-based;
// kLastOperand names the statement's last operand. The blocks of DSW and SEGL
// depend on n, read from their last operand.
enum class BlockCount { Fixed, SwitchInputs, SwitchRegisters, SegmentSource, SegmentOutputs };
struct DeviceBlock {
    int32_t operand;
    int32_t count; // for BlockCount::Fixed
    BlockCount kind;
};
inline constexpr int32_t kLastOperand = 0;

struct DeviceFamily {
    std::vector<std::string_view> mnemonics;
    DeviceFamilyKind kind;
    std::vector<DeviceBlock> blocks;
};

// The family of a mnemonic (exact comparison), or null.
const DeviceFamily* FindDeviceFamily(std::string_view mnemonic);

// n of DSW and SEGL: the value of the last operand's last character when it
// is a digit, else 0.
int32_t SetCountOf(std::string_view lastOperand);
// The number of devices of a block for a given n.
int32_t BlockSize(const DeviceBlock& block, int32_t n);
// True when a block's size depends on n.
bool DependsOnSetCount(const DeviceBlock& block);

} // namespace qv
