#pragma once
// The SFC compile belongs to compile/, which builds on the program models;
// CSFCChart::Compile and CSFCProgram::Compile reach it through this hook,
// which compile/ installs at start-up. Without it both answer 0.
#include <cstdint>
#include <functional>

namespace qv {

class CSFCChart;
class CSFCProgram;

struct SfcCompileHook {
    // A chart into STL statements in its step list; 1 compiled, 0 error.
    std::function<int32_t(CSFCChart&)> compileChart;
    // Every block of the program into its step list, failures reported;
    // 1 compiled, 0 error.
    std::function<int32_t(CSFCProgram&)> compileProgram;
};

void SetSfcCompileHook(SfcCompileHook hook);
const SfcCompileHook& CurrentSfcCompileHook();

} // namespace qv
