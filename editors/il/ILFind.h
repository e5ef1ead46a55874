#pragma once
// The IL view's find: a device or an instruction searched from the selected
// list item of the shown program and then, past its end or start, through
// the other programs of the project without wrapping; or through every
// program from the first. The view shows the hit and the messages.
#include "document/FindRequest.h"
#include "document/ProgramEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class ILFindGrid;

struct ILFindResult {
    enum Outcome : int32_t {
        Hit = 0,
        InvalidInstruction, // message 62799
        NoDevice,           // IL error text 6
        NotFound,           // IL error text 5: select the start item again
    };
    Outcome outcome = NotFound;
    // The program that holds the hit, an index of the program list.
    int32_t program = -1;
    int32_t kind = ProgramKind::IL;
    // A hit in the shown program's list: the item to select, focus and
    // scroll to the top; -1 otherwise.
    int32_t item = -1;
    // A hit elsewhere: IL the statement row (shown with the view's go to
    // step), ladder the cursor row and column, FBD the network and element.
    int32_t row = 0;
    int32_t column = 0;
};

// Message and IL error codes of the refusals.
inline constexpr int32_t kILFindInvalidInstructionText = 62799;
inline constexpr int32_t kILFindNoDeviceError = 6;
inline constexpr int32_t kILFindNotFoundError = 5;

// Runs one find request. 'programs' is the project's program list, 'active'
// the index of the shown IL program in it, 'grid' the shown list and
// 'selectedItem' its first selected item (-1 for none).
ILFindResult RunILFind(std::vector<ProgramEntry>& programs, int32_t active, const ILFindGrid& grid,
                       int32_t selectedItem, const FindRequest& request);

// Whether the item is a hit of the device search (a canonical device text)
// or of the instruction search (an upper-case statement text).
bool ILItemHasDevice(const ILFindGrid& grid, int32_t item, const std::string& device);
bool ILItemMatchesInstruction(const ILFindGrid& grid, int32_t item, const std::string& statement);

} // namespace qv
