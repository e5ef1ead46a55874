#pragma once
// One program of the project: its notation, the program object (owned), its
// name in the project tree and its position in the list.
#include "core/program/CProgramUnit.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qv {

namespace ProgramKind {
enum : int32_t { IL = 0, Ladder = 1, SFC = 2, FBD = 3 };
}

// A program name holds at most 255 characters in the project file.
inline constexpr size_t kMaxProgramNameBytes = 255;

struct ProgramEntry {
    int32_t kind = ProgramKind::IL;
    std::unique_ptr<CProgramUnit> program;
    std::string name;
    int32_t position = 0;
};

} // namespace qv
