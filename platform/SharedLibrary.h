#pragma once
// Loading shared libraries by file name from the program's own folder, where
// the program's libraries are installed next to it. A library stays loaded
// for the life of the process: pointers into it (functions, texts) may be kept
// anywhere.
#include <string>

namespace qv {

using LibraryHandle = void*;

// Loads the library at path; null with a reason when it cannot be loaded.
LibraryHandle OpenLibrary(const std::string& path, std::string* error = nullptr);
// Loads a library by file name from the executable's folder, or from ../lib
// beside it (the installed layout).
LibraryHandle OpenLibraryNextToProgram(const std::string& fileName, std::string* error = nullptr);
// The address of an exported symbol, or null (also for a null handle).
void* LibrarySymbol(LibraryHandle library, const char* name);

} // namespace qv
