#pragma once
// What each operand row of the instruction entry dialog offers for one
// mnemonic, from the instruction catalogue: how many rows, the device kinds,
// the index registers, the group counts and the default number.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr int32_t kOperandRowCount = 5;

// Operand kind of (mnemonic, row), -1 without such an operand.
int32_t OperandKindOf(const std::string& mnemonic, int32_t row);
// The catalogue's operand count of the mnemonic, 0 when it is unknown.
int32_t CatalogueOperandCount(const std::string& mnemonic);
// The rows to show: the catalogue's count, or 2 for OUT with a timer or
// counter coil (coil and preset) unless the count is kept.
int32_t OperandRowsShown(const std::string& mnemonic, const std::string& row1Device, bool keepCount);
bool IsTimerOrCounter(const std::string& device);

// The device kinds of the row in catalogue order; X, Y, M and S of word
// operands as "KnX" ... (not for RST).
std::vector<std::string> DeviceListItems(const std::string& mnemonic, int32_t row);
// Whether the row offers an index register for the selected device.
bool IndexListShown(const std::string& mnemonic, int32_t row, const std::string& selectedDevice);
// The index list of an operand kind: the no-index entry, then V0, Z0 ... V15,
// Z15 for kinds 1, 16, 18, else Z0 ... Z15.
std::vector<std::string> IndexListItems(int32_t kind);
// The largest group count the row offers for the selected device (4 or 8);
// 0 when it shows no group list.
int32_t GroupCountLimit(const std::string& mnemonic, int32_t row, const std::string& selectedDevice);
// The number a row starts with.
std::string DefaultOperandValue(const std::string& mnemonic, int32_t row);

} // namespace qv
