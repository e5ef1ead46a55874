#pragma once
// File names that no file in the data folder's temp/ has yet, made from a
// steady clock in tenths of a second: the clock's count in decimal digits,
// its last 7 when it has more. Two calls within one tenth give the same name
// while no file has it; a caller makes its file before asking again.
#include <cstdint>
#include <functional>
#include <string>

namespace qv {

// Tenths of a second on the steady clock.
int64_t SteadyClockTenths();

// The name (no extension) for a new file in dataFolder/temp: when a file of
// the folder has the name the clock gives, the clock is read again until it
// gives one that none has. A folder that cannot be listed takes the first.
std::string MakeUniqueTempName(const std::string& dataFolder,
                               const std::function<int64_t()>& tenths = SteadyClockTenths);

} // namespace qv
