/*
 * Decides whether a module may join the chain, without changing anything. The model code is
 * reduced to one of three classes; the series check then looks at the neighbours of the insert
 * position, and the analogue check compares the counters with limits that depend on the class.
 * Zero means allowed, any other value is the message to show.
 */
#include "params/ModuleInsertRules.h"

#include "core/controller/ModelFamilies.h"
#include "core/controller/ModuleCatalogue.h"
#include "params/ModuleInsertCommands.h"

namespace qv {

ModelClass ModelClassOf(int32_t modelCode) {
    if (IsModelVB8(modelCode) || IsModelMV200(modelCode) || IsModelMV300(modelCode)) return ModelClass::V;
    // The mask test holds when bit 0x80 is clear: 0x45 gives 0x40 and class S, 0x85 gives 0x80 and
    // falls through to L unless the QH test takes it. The V models are taken out first, so their
    // codes never reach this test.
    if ((modelCode & 0xC0) < 0x80 || IsModelQH(modelCode)) return ModelClass::S;
    return ModelClass::L;
}

int32_t CheckSeriesOrder(int32_t series, std::span<const ExpansionModule> chain, int32_t selected,
                         int32_t modelCode) {
    const int32_t size = int32_t(chain.size());
    if (series == 3) {
        // Only modules up to and including the selected one will stand before the new module. With
        // -1 the loop does not run, as nothing but the base unit precedes it.
        for (int32_t i = 0; i <= selected && i < size; ++i)
            if (ModuleSeriesOf(chain[size_t(i)].kind) == 2) return kMsgKvx03AfterKvx02;
    } else if (series == 2) {
        if (ModelClassOf(modelCode) == ModelClass::V) return kMsgCannotInsertModule;
        // Here the modules behind the insert position matter, starting with the one that would
        // follow directly.
        for (int32_t i = selected + 1; i < size; ++i)
            if (chain[size_t(i)].kind >= 10) return kMsgKvx02BeforeKvx03;
    }
    return 0;
}

namespace {

// The input rule of a module with analogue inputs: true when refused.
bool RefusesInputs(ModelClass cls, int32_t kind, const AnalogueCounters& c) {
    const int32_t a = c.daChannels, b = c.adModules, cc = c.kvx02DaChannels, d = c.kvx02AdModules;
    switch (cls) {
    case ModelClass::V:
        // The counters do not include the new module yet, so the seventh is accepted and the
        // eighth refused.
        return b >= 7;
    case ModelClass::S:
        if (kind == 6) return d >= 2 || b > 0 || a > 0;
        return d > 0 || cc > 0 || b > 0;
    case ModelClass::L:
        // With no other analogue modules two of kind 6 are allowed; beside others only one, and
        // only while b is below 8.
        if (kind == 6) return b == 0 && a == 0 ? d >= 2 : b >= 8 || d >= 1;
        return cc == 0 && d == 0 ? b >= 8 : b >= 7 || d >= 2;
    }
    return false;
}

// The output rule of a module with da analogue outputs: true when refused.
bool RefusesOutputs(ModelClass cls, int32_t kind, int32_t da, const AnalogueCounters& c) {
    const int32_t a = c.daChannels, b = c.adModules, cc = c.kvx02DaChannels, d = c.kvx02AdModules;
    switch (cls) {
    case ModelClass::V:
        // The new outputs are added before comparing: 6 in use plus 2 gives 8 and passes, 8 plus 2
        // is refused.
        return a + da > 8;
    case ModelClass::S:
        if (kind == 8) return cc + da > 2 || a > 0 || b > 0;
        return d > 0 || cc > 0 || a + da > 2;
    case ModelClass::L:
        if (kind == 8) return b == 0 ? a > 0 : b >= 8 || a > 8 || cc + da > 2;
        return a + da > 8 || cc > 2;
    }
    return false;
}

} // namespace

int32_t CheckAnalogLimits(int32_t modelCode, int32_t kind, const AnalogueCounters& counters) {
    const ModelClass cls = ModelClassOf(modelCode);
    // Comes before the channel tests, so such a model refuses digital modules as well.
    if (cls == ModelClass::V && IsModelWithoutExpansion(modelCode)) return kMsgCannotInsertModule;
    const ModuleCatalogueRow* row = FindModuleKind(kind);
    if (!row) return kMsgCannotInsertModule;
    // A module with both inputs and outputs has to pass both rules; one with neither passes
    // untested.
    if (row->adChannels > 0 && RefusesInputs(cls, kind, counters)) return kMsgCannotInsertModule;
    if (row->daChannels > 0 && RefusesOutputs(cls, kind, row->daChannels, counters))
        return kMsgCannotInsertModule;
    return 0;
}

} // namespace qv
