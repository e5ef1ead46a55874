#pragma once
// Shortens a tab title that is too wide for its tab: the title loses its
// last two bytes at a time, at most ten times, never splitting a double-byte
// character; when anything was cut, two more bytes go and "..." is appended.
// The result may still be too wide (it is then drawn clipped).
#include <cstdint>
#include <functional>
#include <string>

namespace qv {

std::string FitTabTitle(const std::string& title, int32_t available,
                        const std::function<int32_t(const std::string&)>& textWidth);

} // namespace qv
