#pragma once
// The strings of menu and toolbar commands: the resource library keeps one
// under each command's number, a status prompt and the command's short name
// on two lines.
#include <cstdint>
#include <string>

namespace qv {

// The short name of a command (line 1 of its string), in the system code
// page; empty when the command has no string or the string no second line.
std::string CommandShortName(uint32_t command);

} // namespace qv
