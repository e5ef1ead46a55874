/*
 * Edits the project's expansion chain and keeps the data derived from it in step, and words the
 * descriptions of its units. InsertModule asks the order and analogue rules and then hands over to
 * InsertModuleAfter, which changes the document; DeleteModule needs no rule. Both edits renumber
 * the chain, shift the channel modes and report the project as modified. The analogue counters are
 * derived from the module kinds and must be recounted before the limits are checked and after an
 * analogue module has come or gone.
 */
#include "params/ModuleChain.h"

#include "core/controller/ModuleCatalogue.h"
#include "core/services/ModelNames.h"
#include "core/services/ProjectModified.h"
#include "document/MessageText.h"
#include "document/ModuleAddresses.h"
#include "document/ProjectDocument.h"
#include "params/ChannelModes.h"
#include "params/ModuleInsertCommands.h"
#include "params/ModuleInsertRules.h"

#include <cstring>

namespace qv {

namespace {

constexpr int32_t kMsgBaseUnit = 61690;
constexpr int32_t kMsgInputModule = 61691;
constexpr int32_t kMsgOutputModule = 61692;
constexpr int32_t kMsgMixedModule = 61693;
constexpr int32_t kMsgAdModule = 61695;
constexpr int32_t kMsgDaModule = 62696;
constexpr int32_t kMsgAdDaModule = 62697;
// Analogue channel n has its value in D(8435 + n) (inputs) or D(8380 + n).
constexpr int32_t kAdValueBase = 8435;
constexpr int32_t kDaValueBase = 8380;

bool IsAnalogueKind(const ModuleCatalogueRow& row) {
    return row.adChannels > 0 || row.daChannels > 0;
}

// Must run after each change to the chain, since the ends are taken from the last record only once
// the addresses are assigned. With no modules left, the base unit is that last record.
void RefreshChain(ProjectDocument& doc) {
    AssignModuleAddresses(doc.baseUnit, doc.modules);
    const ExpansionModule& last = doc.modules.empty() ? doc.baseUnit : doc.modules.back();
    doc.inputEnd = last.xEnd;
    doc.outputEnd = last.yEnd;
}

std::string ModelNameOf(const ExpansionModule& record) {
    // The length is capped at the field's size, so a name that fills the field without a
    // terminator is not read past its end.
    return std::string(record.modelName, strnlen(record.modelName, sizeof record.modelName));
}

} // namespace

void RecountAnalogCounters(ProjectDocument& doc) {
    // Counted in a local and stored whole, so the result replaces the old counters instead of
    // adding to them. Kinds 40 and 240 count on both sides: one input module and two output
    // channels.
    AnalogueCounters c;
    for (const ExpansionModule& m : doc.modules) {
        const int32_t k = m.kind;
        if (k == 6) ++c.kvx02AdModules;
        if (k == 8) c.kvx02DaChannels += 2;
        if ((k >= 30 && k <= 34) || (k >= 200 && k <= 204)) ++c.adModules;
        if (k == 40 || k == 240) {
            ++c.adModules;
            c.daChannels += 2;
        }
        if (k == 50 || k == 220) c.daChannels += 2;
    }
    doc.parameters.counters = c;
}

std::optional<int32_t> PageModelCode(const ExpansionModule& baseUnit) {
    std::string name = ModelNameOf(baseUnit);
    const size_t first = name.find_first_not_of(' ');
    // An empty or all-blank name ends here; the trimming below needs at least one other character.
    if (first == std::string::npos) return std::nullopt;
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    if (const ControllerModelRecord* row = FindControllerModelByName(name)) return row->modelCode;
    return std::nullopt;
}

int32_t InsertModule(ProjectDocument& doc, int32_t modelCode, int32_t selected, int32_t kind) {
    const ModuleCatalogueRow* row = FindModuleKind(kind);
    // Accepting -1 up to the last position keeps the insert index, selected + 1, between 0 and the
    // chain's size.
    if (!row || selected < -1 || selected >= int32_t(doc.modules.size())) return kMsgCannotInsertModule;
    // CheckAnalogLimits reads the stored counters, so they have to match the chain before it is
    // asked.
    if (IsAnalogueKind(*row)) RecountAnalogCounters(doc);
    const int32_t series = ModuleSeriesOf(kind);
    if (series != 0) {
        if (const int32_t refused = CheckSeriesOrder(series, doc.modules, selected, modelCode))
            return refused;
    }
    if (const int32_t refused = CheckAnalogLimits(modelCode, kind, doc.parameters.counters)) return refused;
    InsertModuleAfter(doc, selected, kind);
    // The second recount takes in the new module, which InsertModuleAfter does not count.
    if (IsAnalogueKind(*row)) RecountAnalogCounters(doc);
    return 0;
}

// Precondition: selected lies between -1 and the last chain position, which InsertModule has
// checked before it calls.
void InsertModuleAfter(ProjectDocument& doc, int32_t selected, int32_t kind) {
    const ModuleCatalogueRow* row = FindModuleKind(kind);
    ExpansionModule module;
    module.kind = kind;
    doc.modules.insert(doc.modules.begin() + (selected + 1), module);
    // The new record holds only its kind until this call numbers it; the gaps below are opened at
    // the channel starts it receives here. A channel count of 0 opens no gap.
    RefreshChain(doc);
    const ExpansionModule& added = doc.modules[size_t(selected + 1)];
    if (row) {
        OpenChannelGap(doc.parameters.adChannelModes, added.adStart, row->adChannels);
        OpenChannelGap(doc.parameters.daChannelModes, added.daStart, row->daChannels);
    }
    NotifyProjectModified();
}

bool DeleteModule(ProjectDocument& doc, int32_t position) {
    if (position < 0 || position >= int32_t(doc.modules.size())) return false;
    // This copy keeps the kind and channel starts the module had before the erase and the
    // renumbering. For 4 input channels starting at 5, the mode of channel 9 moves to 5, that of
    // 10 to 6, and so on.
    const ExpansionModule removed = doc.modules[size_t(position)];
    if (const ModuleCatalogueRow* row = FindModuleKind(removed.kind)) {
        CloseChannelGap(doc.parameters.adChannelModes, removed.adStart, row->adChannels);
        CloseChannelGap(doc.parameters.daChannelModes, removed.daStart, row->daChannels);
    }
    doc.modules.erase(doc.modules.begin() + position);
    RecountAnalogCounters(doc);
    RefreshChain(doc);
    NotifyProjectModified();
    return true;
}

std::string DescribeBaseUnit(const ExpansionModule& b) {
    // The base unit's start is shown as stored, while its end is one past the last input or
    // output: 0 and 16 read as 0 to 17 in octal.
    return FormatMessageArgs(kMsgBaseUnit,
                             {ModelNameOf(b), MessageArg::Octal(b.xStart), MessageArg::Octal(b.xEnd - 1),
                              MessageArg::Octal(b.yStart), MessageArg::Octal(b.yEnd - 1)});
}

std::optional<std::string> DescribeModule(const ExpansionModule& m) {
    const ModuleCatalogueRow* row = FindModuleKind(m.kind);
    if (!row) return std::nullopt;
    const std::string name = row->modelName;
    // Module ranges count from 1 and include their end, so both limits drop by one: 17 to 32
    // becomes 20 to 37 in octal.
    const MessageArg x0 = MessageArg::Octal(m.xStart - 1), x1 = MessageArg::Octal(m.xEnd - 1);
    const MessageArg y0 = MessageArg::Octal(m.yStart - 1), y1 = MessageArg::Octal(m.yEnd - 1);
    // Channel numbers followed by their value registers: input channels 5 to 8 give 8440 to 8443.
    const MessageArg ad[] = {m.adStart, m.adEnd, m.adStart + kAdValueBase, m.adEnd + kAdValueBase};
    const MessageArg da[] = {m.daStart, m.daEnd, m.daStart + kDaValueBase, m.daEnd + kDaValueBase};
    // The combined cases are tested before the single ones, or a module with both directions would
    // be described by its inputs alone. What is left at the end is described by its outputs.
    if (row->adChannels > 0 && row->daChannels > 0)
        return FormatMessageArgs(kMsgAdDaModule,
                                 {name, ad[0], ad[1], ad[2], ad[3], da[0], da[1], da[2], da[3]});
    if (row->adChannels > 0) return FormatMessageArgs(kMsgAdModule, {name, ad[0], ad[1], ad[2], ad[3]});
    if (row->daChannels > 0) return FormatMessageArgs(kMsgDaModule, {name, da[0], da[1], da[2], da[3]});
    if (row->inputs > 0 && row->outputs > 0)
        return FormatMessageArgs(kMsgMixedModule, {name, x0, x1, y0, y1});
    if (row->inputs > 0) return FormatMessageArgs(kMsgInputModule, {name, x0, x1});
    return FormatMessageArgs(kMsgOutputModule, {name, y0, y1});
}

int32_t FirstUnknownModule(const ProjectDocument& doc) {
    for (size_t i = 0; i < doc.modules.size(); ++i)
        if (!FindModuleKind(doc.modules[i].kind)) return int32_t(i);
    return -1;
}

} // namespace qv
