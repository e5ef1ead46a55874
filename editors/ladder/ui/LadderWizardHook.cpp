/*
 * Keeps one hook for the whole program, created empty at first use and replaced whole by each
 * installation.
 */
#include "editors/ladder/ui/LadderWizardHook.h"

namespace qv {

namespace {

LadderWizardHook& InstalledWizardHook() {
    static LadderWizardHook hook;
    return hook;
}

} // namespace

void SetLadderWizardHook(LadderWizardHook hook) {
    InstalledWizardHook() = std::move(hook);
}

const LadderWizardHook& LadderWizards() {
    return InstalledWizardHook();
}

} // namespace qv
