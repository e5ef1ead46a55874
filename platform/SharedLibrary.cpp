/*
 * Wraps the dynamic loader: both ways of opening end in one dlopen call, whose handle the symbol
 * lookup takes.
 */
#include "platform/SharedLibrary.h"

#include "platform/Paths.h"

#include <dlfcn.h>

namespace qv {

LibraryHandle OpenLibrary(const std::string& path, std::string* error) {
    // RTLD_NOW makes an unresolved function fail here, not at its first call.
    LibraryHandle handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr && error != nullptr) {
        // Reading dlerror clears it, so the one result is kept.
        const char* reason = dlerror();
        *error = reason != nullptr ? reason : "cannot load " + path;
    }
    return handle;
}

LibraryHandle OpenLibraryNextToProgram(const std::string& fileName, std::string* error) {
    return OpenLibrary(ProgramLibraryPath(fileName), error);
}

void* LibrarySymbol(LibraryHandle library, const char* name) {
    // Null is RTLD_DEFAULT on Linux: dlsym would search the program's global symbols instead of
    // failing.
    if (library == nullptr || name == nullptr) return nullptr;
    return dlsym(library, name);
}

} // namespace qv
