/*
 * Holds one replaceable callback that numbers the expansion modules' addresses.
 */
#include "document/ModuleAddressHook.h"

namespace qv {

namespace {

ModuleAddressAssigner& Assigner() {
    // Built on first use, so installing works even during static initialisation.
    static ModuleAddressAssigner assigner;
    return assigner;
}

} // namespace

void SetModuleAddressAssigner(ModuleAddressAssigner assigner) {
    Assigner() = std::move(assigner);
}

void AssignModuleAddresses(std::vector<ExpansionModule>& modules, const ModelRecord& model) {
    if (Assigner()) Assigner()(modules, model);
}

} // namespace qv
