#pragma once
// The resource module: the library that holds the program's numbered texts
// and text functions (libglossia.so). The application loads it at start-up
// and makes it current before any text is asked for; every text lookup goes
// to the module that is current at that moment.
#include "platform/SharedLibrary.h"

#include <cstdint>
#include <string>

namespace qv {

inline constexpr const char* kResourceLibraryName = "libglossia.so";

// Loads the library by file name from the executable's folder and makes it
// the current resource module. False with a reason when it cannot be loaded;
// the current module is then left as it was.
bool LoadResourceModule(const std::string& fileName = kResourceLibraryName, std::string* error = nullptr);

LibraryHandle CurrentResourceModule();
void SetCurrentResourceModule(LibraryHandle module);

// A symbol of the current resource module, or null.
void* ResourceSymbol(const char* name);

// The text of string number id from the current resource module, in the
// system code page; empty when there is no module or no such string.
std::string LoadString(int32_t id);

} // namespace qv
