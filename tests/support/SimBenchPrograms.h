#pragma once
// The simulator benchmark's programs of 24,000 statements, one per
// instruction mix (0 contacts and coils to 12 ramps), shared by the
// benchmark and the test that pins what their scans leave in the image.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::test {

inline constexpr size_t kSimBenchStatements = 24000;
inline constexpr int32_t kSimBenchMixes = 13;

// The statements of mix 0 to 12.
std::vector<std::string> SimBenchProgram(int32_t mix);

} // namespace qv::test
