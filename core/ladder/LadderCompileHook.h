#pragma once
// The ladder compile belongs to compile/, which builds on the program
// models; CLadderProgram::Compile and CompileToStatements reach it through
// this hook, which compile/ installs at start-up. Without it both answer 0.
#include <cstdint>
#include <functional>

namespace qv {

class CLadderProgram;

struct LadderCompileHook {
    // The whole compile: the continuation check, the joining of wrapped rows
    // and the statement compile; 1 compiled, 0 error.
    std::function<int32_t(CLadderProgram&)> compile;
    // The statement compile alone; 1 compiled, 0 error.
    std::function<int32_t(CLadderProgram&)> compileToStatements;
};

void SetLadderCompileHook(LadderCompileHook hook);
const LadderCompileHook& CurrentLadderCompileHook();

} // namespace qv
