#pragma once
// Find in the FBD view's program from the current position, without wrap:
// downwards from the element after the current one, upwards from the one
// before it. A device search matches an operand (MatchDevice mode 0), an
// instruction search the first word of the text as mnemonic (mode 1).
#include <cstdint>
#include <string>

namespace qv {

class CFBDProgram;

// On a hit: the selection is cleared, the hit becomes the current position
// and its element and network are marked selected. False changes nothing.
bool FindStepInProgram(CFBDProgram& program, const std::string& text, bool instruction, bool downwards);
// A whole-program search from its start (downwards) or end (upwards), as for
// another program of the project: the position is restored on a miss.
bool FindInWholeProgram(CFBDProgram& program, const std::string& text, bool instruction, bool downwards);

} // namespace qv
