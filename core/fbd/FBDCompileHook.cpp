/*
 * Keeps one process-wide hook and has CFBDProgram::Compile call it with the program itself;
 * setting another replaces it for every program.
 */
#include "core/fbd/FBDCompileHook.h"

#include "core/fbd/CFBDProgram.h"

#include <utility>

namespace qv {

namespace {
FBDCompileHook& InstalledFbdCompile() {
    // Built on first use, so a hook can be set even during static initialisation.
    static FBDCompileHook hook;
    return hook;
}
} // namespace

void SetFBDCompileHook(FBDCompileHook hook) {
    InstalledFbdCompile() = std::move(hook);
}

const FBDCompileHook& CurrentFBDCompileHook() {
    return InstalledFbdCompile();
}

int32_t CFBDProgram::Compile() {
    const FBDCompileHook& hook = CurrentFBDCompileHook();
    return hook ? hook(*this) : 0;
}

} // namespace qv
