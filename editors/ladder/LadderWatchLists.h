#pragma once
// The devices a monitored ladder view asks the monitor engine for: the
// cells of the visible rows turned into watch texts (plain devices, ";" for
// the current value of a timer or counter, "#" for 32-bit values), sorted
// and each once, and composite texts (grouped and indexed operands) in the
// order found. Every text is the monitor key the cell painter looks up.
#include "core/ladder/CLadderProgram.h"
#include "editors/ladder/LadderViewGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct LadderWatchLists {
    std::vector<std::string> watch;
    std::vector<std::string> composite;
};

// What the cells of one row carry to the ones after them: the box or
// compare contact works on 32-bit values; MUL's product is a double word;
// DPTPO's second operand is a word.
struct LadderWatchState {
    bool wide = false;
    bool mul = false;
    bool dptpo = false;
    int32_t operandCounter = 0;
};

// The index of the first entry not below text in byte order (the size when
// all are below), or -1 when text is present.
int32_t FindSortedTextPosition(const std::vector<std::string>& list, const std::string& text);

// One cell: its own text (the mnemonic for a box head) and kind.
void AddWatchItems(LadderWatchState& state, LadderWatchLists& lists, const std::string& cellText,
                   LadderCellKind kind);

// The cells of the element rows between two y values, as the view's walk
// hands them on.
LadderWatchLists CollectLadderWatchLists(CLadderProgram& program, const LadderViewGeometry& geometry,
                                         int32_t top, int32_t bottom);

} // namespace qv
