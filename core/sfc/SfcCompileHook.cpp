/*
 * Holds one process-wide pair of compile functions and forwards both Compile methods to it.
 */
#include "core/sfc/SfcCompileHook.h"

#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCProgram.h"

#include <utility>

namespace qv {

namespace {
SfcCompileHook& InstalledSfcCompile() {
    // Built on first use, so installing a hook works even during static initialization; a later
    // install replaces the earlier one.
    static SfcCompileHook hook;
    return hook;
}
} // namespace

void SetSfcCompileHook(SfcCompileHook hook) {
    InstalledSfcCompile() = std::move(hook);
}

const SfcCompileHook& CurrentSfcCompileHook() {
    return InstalledSfcCompile();
}

int32_t CSFCChart::Compile() {
    const SfcCompileHook& hook = CurrentSfcCompileHook();
    return hook.compileChart ? hook.compileChart(*this) : 0;
}

int32_t CSFCProgram::Compile() {
    const SfcCompileHook& hook = CurrentSfcCompileHook();
    return hook.compileProgram ? hook.compileProgram(*this) : 0;
}

} // namespace qv
