#pragma once
// Compiling an SFC program: every block of the list, in list order, into
// one step list (chart blocks as STL ending in RET, ladder blocks as their
// compiled statements, IL blocks as their rows). The program's step list is
// replaced only when every block compiled.
#include "compile/SFCCompileReport.h"

#include <cstdint>

namespace qv {

class CSFCProgram;

// 1 when every block compiled; 0 after reporting the failure through report.
int32_t CompileSFCProgram(CSFCProgram& program, const SFCCompileReport& report);

} // namespace qv
