#pragma once
// What a ladder program wires together, independent of the columns its cells
// stand in: every pair of element terminals (an element's input or output)
// that meet at one electrical point, and every terminal on the left rail.
// Line cells conduct, a vertical link joins the point at its column in its row
// to the same point of the next normal row, and a start connector goes on
// from the end connector of the same number in its network (by the program's
// network lists). Laying rows out and joining them again moves cells and
// links but must keep all of these.
#include "core/ladder/CLadderProgram.h"

#include <string>
#include <vector>

namespace qv::test {

struct LadderConnections {
    // One entry per connected pair of terminals, sorted; repeated elements
    // give repeated entries.
    std::vector<std::string> pairs;
    // Why the pairs may not be what the program means, or "": an element
    // without its head or end or with a link inside (the editing never
    // leaves one), a connector number used twice at the start or at the end
    // of continuations in one network (which ends belong together is then
    // the join's choice), or a link that leaves a network through its last
    // row (a layout puts the continuations under that row).
    std::string doubt;
};

LadderConnections ElementConnections(const CLadderProgram& program);

// "" when every pair of 'before' is still among 'after' (as often as before),
// else the first pair that was lost.
std::string LostConnection(const LadderConnections& before, const LadderConnections& after);

} // namespace qv::test
