#pragma once
// Find and replace of devices and instructions in the ladder blocks of an
// SFC chart: the steps' actions, the transitions' conditions and the ladder
// block nodes, in the order of the chart grid from the chart cursor. IL
// blocks are never searched nor changed. A hit is kept as the block's own
// cursor, so the next search goes on after it.
#include <cstdint>
#include <optional>
#include <string>

namespace qv {

class CSFCChart;
class SfcProgramOwner;

struct SfcSearchHit {
    int32_t row = 0; // chart row and column of the node
    int32_t column = 0;
    int32_t blockRow = 0; // ladder row and column of the cell
    int32_t blockColumn = 0;
};

// text: a canonical device, or an instruction "MNEMONIC [operands]".
std::optional<SfcSearchHit> FindInSfcChart(CSFCChart& chart, int32_t cursorRow, int32_t cursorColumn,
                                           const std::string& text, bool instruction, bool down);

// Replace results.
namespace SfcReplace {
enum : int32_t { Done = 0, InvalidDevice = 61483, CannotReplace = 61485 };
}

// Replaces the device in the element at the block cursor of the node under
// the chart cursor; with moveComment the project comment of the old device
// goes to the new one. Returns an SfcReplace code.
int32_t ReplaceDeviceAtSfcCursor(CSFCChart& chart, int32_t cursorRow, int32_t cursorColumn,
                                 const std::string& oldDevice, const std::string& newDevice, bool moveComment,
                                 SfcProgramOwner* project);

} // namespace qv
