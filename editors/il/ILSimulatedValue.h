#pragma once
// Reads the value of an IL watch text from the simulated device image: plain
// devices, "#" 32-bit values, ";" timer and counter values, indexed devices
// (the index register's value is added to the device number) and bit groups,
// plain or indexed.
#include <cstdint>
#include <string>

namespace qv {

class SimulationImageReader;

// False when the text cannot be decoded or a device lies outside the image;
// 'value' is then left as it was. wide: the statement works on 32-bit values,
// so a Z register indexing a bit group is read as 32 bits.
bool ReadSimulatedValue(const SimulationImageReader& image, const std::string& watchText, int32_t& value,
                        bool wide);

} // namespace qv
