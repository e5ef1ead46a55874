#pragma once
// The device-use tables of an FBD program: the first free number for a new
// device block or label, and counting a block's device in or out. A device
// number outside its table is never counted.
#include "core/controller/ControllerModel.h"

#include <cstdint>
#include <string>

namespace qv {

class CElement;
class CFBDProgram;

// The table of a device block or label type code (X, Y, M, S, T, C, P, I),
// with its size; null for other codes.
int32_t* DeviceUsageTable(CFBDProgram& program, int32_t typeCode, int32_t& size);
// The number of a device text after its letter: octal for X and Y, decimal
// for the others (the run of digits); -1 when there are no digits.
int32_t DeviceTextNumber(int32_t typeCode, const std::string& deviceText);
// Adds delta to the counter of the element's device (its plain mnemonic);
// nothing for other elements or a number outside the table.
void CountElementDevice(CFBDProgram& program, const CElement& element, int32_t delta);
// The device text of a new block of the type code: the first number whose
// counter is 0 in the family's ranges, else the last number of the last
// range; the counter of the number is incremented. X and Y in octal with
// three digits, I with three digits, the others in plain decimal.
std::string TakeNextDeviceText(CFBDProgram& program, int32_t typeCode, int32_t family,
                               const DeviceRanges& ranges);

} // namespace qv
