#pragma once
// One program as the print setup's data page and the print command see it:
// its name, its full step range (or a chosen one), its index and type, and
// whether it is ticked.
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

// A name holds at most 31 bytes (a 32-byte field with its terminator).
inline constexpr size_t kPrintProgramNameBytes = 31;

struct PrintProgramInfo {
    std::string szName;
    // The full range as built: 0 and the step count for IL and ladder
    // programs, 0 and 0 for FBD programs, -1 and -1 for SFC programs.
    int32_t nFirstStep = -1;
    int32_t nLastStep = -1;
    int32_t nProgram = 0;
    int32_t nType = 0; // 0 IL, 1 ladder, 2 SFC, 3 FBD
    int32_t bChecked = 0;

    bool operator==(const PrintProgramInfo&) const = default;
};

} // namespace qv
