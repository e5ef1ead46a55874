#pragma once
// The monitor key of an operand text: the name under which the monitor
// engine and the simulator keep its value. Forms: a device (X000, D100), a
// device with its index (D100Z0), "#" + device for a 32-bit or floating value
// (#D100), ";" + timer or counter for its current value (;T5) and bit groups
// (K4M0, K4M0Z0).
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The key of an operand text for a cell kind (contacts 3 to 6 keep a timer
// or counter as its bit); wide: the element works on 32-bit or floating
// values.
std::string BuildMonitorKey(std::string_view text, int32_t cellKind, bool wide);

class SimulationImageReader;

// The value of a key in the simulation image; false when the key cannot be
// decoded or a device lies outside the image.
bool EvaluateSimKey(const std::string& key, bool wide, const SimulationImageReader& image, int32_t& value);

// The previous-scan state of a bit device text (X, Y octal; M, S, T, C
// decimal); 0 for any other text or a device outside the image.
int32_t PreviousSimBit(std::string_view text, const SimulationImageReader& image);

} // namespace qv
