#pragma once
// The pieces that the IL and ladder programs share when they collect the
// devices they use: device lists kept in byte-wise order without repeats,
// bit groups, the devices that follow a device and the partner words of
// 32-bit operands. A device enters a list only when the controller model's
// device test accepts it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Adds the device unless the device test refuses it or the list holds it
// already; X and Y numbers are written with three digits. False when refused.
bool AddCollectedDevice(std::vector<std::string>& list, std::string_view device);

// A bit group such as K4X010: its first bit goes to 'used', the other
// 4 x n - 1 bits to 'covered'.
void ExpandBitGroup(std::string_view operand, std::vector<std::string>& used,
                    std::vector<std::string>& covered);

// Adds the 'count' devices after 'device' (a counter from C200 on holds two
// words, so it counts count / 2).
void AddFollowingDevices(std::string_view device, int32_t count, std::vector<std::string>& list);

// The partner word of a 32-bit operand: the next D, T or W; the next counter
// below C200; V(n) for Z(n) and Z(n+1) for V(n); "" for anything else.
std::string DoubleWordPartner(std::string_view operand);

// IL form: the partner of every operand word of the text (a whole statement
// stops at its mnemonic); the first letter of a word decides (D0Z1 -> D1).
void AddDoubleWordPartners(std::string_view text, std::vector<std::string>& list, std::string_view mnemonic);

// Ladder form: the partner of every index register of one cell's text, and
// of a D, T, W or C device only when the text is that device alone.
void AddCellDoubleWordPartners(std::string_view text, std::vector<std::string>& list);

// True for 32-bit integer and floating-point instructions.
bool IsWideInstruction(std::string_view mnemonic);

} // namespace qv
