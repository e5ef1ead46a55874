#pragma once
// How one instance of the program recognises the others among the running
// processes: by the name of their executable.
#include <string>

namespace qv {

inline constexpr const char* kInstanceExecutableName = "qorven";

// True when a process's executable name (without its folder) is the
// program's. Names are compared exactly: an executable renamed to anything
// else is not taken for an instance.
bool IsInstanceProcessName(const std::string& name);

} // namespace qv
