#pragma once
// What the small project tools of the trials need before they read or write
// a project: the resource library (its texts and tables) and the compile
// hooks the project file's programs go through.
#include "compile/InstallCompileHooks.h"
#include "platform/ResourceModule.h"

#include <cstdio>
#include <string>

namespace qv::test {

// False, with the reason on stderr, when the resource library cannot load.
inline bool StartProjectTool() {
    std::string error;
    if (!LoadResourceModule(kResourceLibraryName, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    InstallCompileHooks();
    return true;
}

} // namespace qv::test
