#pragma once
// The rules of the pin dialog, which composes one operand of a block from
// its parts: the parts of an operand text, the default number of a pin, the
// index and bit-count entries an operand kind offers, one spin step of the
// number per device and model family, and the operand OK composes.
#include "core/controller/ControllerModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct FBDPinOperandParts {
    int32_t bitsGroup = -1; // K4M0: 3 (the group count minus one); -1 without a group
    std::string device;     // one letter
    std::string number;     // without leading zeros
    std::string index;      // V1, Z3 or empty
};
// K4M0V1 gives group 3, M, 0, V1; D0100 gives D, 100; K100 gives K, 100.
FBDPinOperandParts ParsePinOperand(const std::string& text);

// The number an empty pin starts from, by element code and role.
std::string DefaultPinNumber(int32_t elementCode, int32_t role);

// The index entries after "no index": V0, Z0 ... V15, Z15 for kinds 1, 16
// and 18; Z0 to Z15 for kinds 2 and 32; none for other kinds.
std::vector<std::string> PinIndexEntries(int32_t operandKind);
bool PinIndexShown(const std::string& device, int32_t operandKind);
// The occupied-bit entries (4 ... 16, or to 32 in the 32-bit form); empty
// when the device and kind take no digit group.
std::vector<std::string> PinBitCountEntries(const std::string& device, int32_t operandKind,
                                            int32_t classNumber, bool doubleWord);

// One step of the number (delta > 0 up, else down) for the device letter.
std::string StepPinNumber(const std::string& device, const std::string& number, int32_t delta,
                          bool doubleWord, int32_t family, const DeviceRanges& ranges);

// The operand OK composes: "K" and the group count (bits / 4) when a bit
// count is chosen, the device, the number ("+" or "-" alone give 0 for K)
// and the index.
std::string ComposePinOperand(const std::string& bitCount, const std::string& device,
                              const std::string& number, const std::string& index);

} // namespace qv
