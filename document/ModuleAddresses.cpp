#include "document/ModuleAddresses.h"

#include "core/controller/ModuleCatalogue.h"

namespace qv {

namespace {

// Rounds a count up to a multiple of 8; a negative count (a damaged record)
// counts as none.
int32_t AlignTo8(int32_t value) {
    if (value <= 0) return 0;
    return value % 8 == 0 ? value : value + (8 - value % 8);
}

// Sets the start and end of one number range from the running number and
// the module's count, and moves the running number on. Starts are one above the first number (channels count
// from 1), or the running number itself when the module has none of that kind.
void Assign(int32_t& running, int32_t count, int32_t& start, int32_t& end) {
    end = running + count;
    start = count > 0 ? running + 1 : running;
    running = end;
}

} // namespace

void AssignModuleAddresses(const ExpansionModule& baseUnit, std::span<ExpansionModule> chain) {
    int32_t x = AlignTo8(baseUnit.xEnd);
    int32_t y = AlignTo8(baseUnit.yEnd);
    int32_t ad = 0;
    int32_t da = 0;
    for (ExpansionModule& module : chain) {
        const ModuleCatalogueRow* row = FindModuleKind(module.kind);
        Assign(x, row ? row->inputs : 0, module.xStart, module.xEnd);
        Assign(y, row ? row->outputs : 0, module.yStart, module.yEnd);
        Assign(ad, row ? row->adChannels : 0, module.adStart, module.adEnd);
        Assign(da, row ? row->daChannels : 0, module.daStart, module.daEnd);
    }
}

} // namespace qv
