#pragma once
// The ladder view's find: a device or an instruction searched from the cursor
// of the shown ladder program, or from the first program of the project, and
// continued through the other programs in list order. A hit moves the cursor
// (ladder), the current network and element (FBD) of the program that holds
// it; what to show is left to the view, which gets the place and the message
// to show.
#include "document/FindRequest.h"
#include "document/ProgramEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CLadderProgram;

// Message numbers of a find that ends without a hit.
namespace LadderFindMessage {
enum : int32_t { None = 0, InvalidDevice = 61483, ReachedEnd = 61484, InvalidInstruction = 62799 };
}

struct LadderFindResult {
    // LadderFindMessage::None for a hit; else the message the view shows.
    int32_t message = LadderFindMessage::None;
    // The program that holds the hit (an index of the program list), -1 for
    // the shown program when it is not in the list (an SFC ladder block).
    int32_t program = -1;
    int32_t kind = ProgramKind::Ladder;
    // Ladder: the cursor row and column; IL: the statement row; FBD: the
    // network and element index; SFC: the chart row and column of the node.
    int32_t row = 0;
    int32_t column = 0;
    // The shown program was searched to its end without a hit: the view
    // redraws and scrolls to its unchanged cursor before going on.
    bool shownSearchedThrough = false;

    bool Found() const { return message == LadderFindMessage::None; }
};

// What is searched: a device in canonical form, or a statement (upper case)
// split into its mnemonic and its operand text.
struct FindTarget {
    bool instruction = false;
    std::string text; // device, or the whole statement
    std::string mnemonic;
    std::string operands;
};

// Searches one whole program of the list from its first position (forward)
// or its last (backward) and puts the hit's place into the result's row and
// column (an SFC program: the chart row and column of the node whose ladder
// block holds it). A ladder program's or ladder block's cursor and an FBD
// program's current element move only on a hit.
bool SearchProgramEntry(ProgramEntry& entry, const FindTarget& target, bool forward,
                        LadderFindResult& result);

// The request's text checked and split: a device in canonical form, or an
// instruction statement in upper case; direction 0 up, 1 down, 2 from the
// first program. Returns LadderFindMessage::None, or the message of a
// refused text.
int32_t ParseFindRequest(const FindRequest& request, FindTarget& target, int32_t& direction);

// Every program of the list from the first, each from its first position;
// the first hit sets the result's program, kind and place.
bool SearchFromFirstProgram(std::vector<ProgramEntry>& programs, const FindTarget& target,
                            LadderFindResult& result);

// The programs after 'active' (forward) or before it (backward), each whole
// in the direction; no wrap. The first hit sets the result's program, kind
// and place.
bool SearchOtherPrograms(std::vector<ProgramEntry>& programs, int32_t active, const FindTarget& target,
                         bool forward, LadderFindResult& result);

// Runs one find request of the view. 'programs' is the project's program
// list, 'active' the index of the shown program in it (-1 when the shown
// program is a block outside the list), 'shown' the program the view shows.
// The request's text is checked first: an invalid device or an unknown
// mnemonic gives its message and moves nothing.
LadderFindResult RunLadderFind(std::vector<ProgramEntry>& programs, int32_t active, CLadderProgram& shown,
                               const FindRequest& request);

// The text the find-in-all-programs window opens with for the cursor of the
// program: the first device of the element there (the interrupt label of a
// label cell); "" where there is none. Returns false when the cursor stands
// where no window opens (outside the rows, or on a normal row without cells).
bool ListFindPreset(const CLadderProgram& program, std::string& preset);

} // namespace qv
