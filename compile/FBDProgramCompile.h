#pragma once
// Compiling an FBD program (CFBDProgram::Compile, through the hook compile/
// installs): every network into its statement list, then the lists joined
// into the program's step list, a NOP after each network that does not end
// its rung. A network that fails stops the compile at its failing block,
// which becomes the program's current and selected element with the error
// text of the network.
#include <cstdint>

namespace qv {

class CFBDProgram;

// 1 when every network compiled; 0 at the first failing one.
int32_t CompileFBDProgram(CFBDProgram& program);

} // namespace qv
