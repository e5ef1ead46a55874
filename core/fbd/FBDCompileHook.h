#pragma once
// The FBD compile belongs to compile/, which builds on the program models;
// CFBDProgram::Compile reaches it through this hook, which compile/ installs
// at start-up. Without it the compile answers 0.
#include <cstdint>
#include <functional>

namespace qv {

class CFBDProgram;

// The whole compile of a program; 1 compiled, 0 error.
using FBDCompileHook = std::function<int32_t(CFBDProgram&)>;

void SetFBDCompileHook(FBDCompileHook hook);
const FBDCompileHook& CurrentFBDCompileHook();

} // namespace qv
