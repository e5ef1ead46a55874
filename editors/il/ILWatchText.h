#pragma once
// The texts by which the IL view polls a device and looks its value up
// again: the devices a statement's operand cells name, each with the prefix
// that gives its width ("#" a 32-bit value, ";" the current value of a timer
// or counter, none for bits and 16-bit words). Registration with the monitor
// engine and the lookup of arriving values both use these functions, so a
// value row always asks for the text that was registered.
#include "editors/il/ILGridModel.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// At most this many devices are watched per statement.
inline constexpr size_t kILMaxRowDevices = 20;

// One watched device of a statement: the device as the value row labels it
// (D100, K4M0, D0V1, T5), the operand it came from (1 = grid column 2) and
// its index register (V1, Z0) when it is indexed.
struct ILWatchedDevice {
    std::string device;
    int32_t operand = 0;
    std::string indexRegister;
};

// False for the contact instructions (LD, AND, OR and their inverted and
// edge forms) and for mnemonics outside the catalogue; true for all others:
// their timer and counter operands are read as values.
bool IsValueOperandInstruction(std::string_view mnemonic);

// The devices of a statement item in operand order, read from its operand
// cells (columns 2 on, up to an empty cell or a device-comment text);
// constants and labels are skipped, bit groups ("K4" + bit device) are one
// device, and an index register belongs to the device in front of it in the
// same cell. Nothing for comment items or an empty column 0.
std::vector<ILWatchedDevice> WatchedDevicesOfItem(const ILGridItem& item);

// The watch text of a device operand of mnemonic 'mnemonic'.
std::string WatchTextOf(std::string_view mnemonic, const std::string& device, int32_t operand);

// The operand text, or an empty text for a constant ("K" and decimal
// digits, "H" and hexadecimal digits).
std::string FilterConstantOperand(const std::string& operand);

// Inserts text into a list kept in ascending byte order unless present.
void AddSortedUnique(std::vector<std::string>& list, const std::string& text);

} // namespace qv
