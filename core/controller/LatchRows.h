#pragma once
// The device classes of a model family as the PLC parameters show them: each
// class's name, letter, device count and numbers, and the range its latch
// range must lie in. The parameter dialog's latch page and the printed
// parameter list both list these rows.
#include <cstdint>
#include <vector>

namespace qv {

struct LatchRow {
    int32_t nameId; // string-table number of the class name
    char letter;
    int32_t count; // number of devices
    int32_t first; // first and last device number
    int32_t last;
    int32_t latchLow;  // the range a latch range must lie in; -1 when the
    int32_t latchHigh; // row cannot be latched
    int32_t textIndex; // index of its start text in the ten latch texts; -1 for none
};

// Rows M, S, T, C 16-bit, C 32-bit and D, and W for family 5.
std::vector<LatchRow> LatchRowsOfFamily(int32_t family);

} // namespace qv
