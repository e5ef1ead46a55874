/*
 * Changes the controller model to a named one if the value tables and the open project fit it. The
 * new model code is set first; then the tables, devices, instructions and expansion modules are
 * checked, as far as the new and old family call for it. A failed check shows its message and
 * restores the saved model, while success sets the family and, with a project open, the default
 * latch ranges. The checks share and alter the one model object, so the order in which the family
 * is set matters.
 */
#include "document/ModelChange.h"

#include "core/controller/ModelFamilies.h"
#include "core/services/ModelNames.h"
#include "document/MessageText.h"
#include "document/ModelFitnessChecks.h"
#include "document/SavedControllerModel.h"
#include "document/TableRangeCheck.h"
#include "document/UsedDevices.h"

namespace qv {

namespace {

// The tables are judged by the family the model holds at the time of the call, so the caller sets
// it first. No tables at all count as fitting.
bool TablesFit(const std::vector<ValueTableRange>& tables, const CControllerModel& model) {
    for (const ValueTableRange& table : tables)
        if (!CheckTableRange(table.kind, table.first, table.last, model)) return false;
    return true;
}

// The used devices followed by every covered device not among them.
std::vector<std::string> UsedDevices(ModelChangeTarget& target) {
    std::vector<std::string> used, covered;
    target.CollectUsedDevices(used, covered);
    return MergeUsedDevices(std::move(used), covered);
}

// When a device does not fit, its name comes back in failing for the message. Only the MV200 and
// MV300 checks are given the model's ranges.
bool DevicesFit(int32_t family, const std::vector<std::string>& devices, const CControllerModel& model,
                std::string& failing) {
    switch (family) {
    case ModelMode::QH:
    case ModelMode::VB8:
        return CheckDevicesSmallModel(devices, failing);
    case ModelMode::MV200:
        return CheckDevicesModelRanges(devices, failing, model.Ranges());
    case ModelMode::MV300:
        return CheckDevicesModelRangesW(devices, failing, model.Ranges());
    default:
        return CheckDevicesLargeModelNoW(devices, failing);
    }
}

bool InstructionsFit(int32_t family, ProgramList programs) {
    switch (family) {
    case ModelMode::QH:
        return CheckInstructionSet3(programs);
    case ModelMode::VB8:
        return CheckInstructionSet2(programs);
    case ModelMode::MV200:
        return CheckInstructionSet1(programs);
    case ModelMode::MV300:
        return CheckInstructionSet0(programs);
    default:
        return CheckInstructionSet5(programs);
    }
}

// Module kinds below 10 are the KVX02 modules, which the VB8, MV200 and
// MV300 base units cannot carry.
bool ExpansionModulesFit(const std::vector<int32_t>& kinds) {
    for (int32_t kind : kinds)
        if (kind < 10) return false;
    return true;
}

// The test counts on QH and MV300 being the lowest and highest values of the checked families,
// with VB8 and MV200 between them.
bool IsCheckedFamily(int32_t family) {
    return family >= ModelMode::QH && family <= ModelMode::MV300;
}

} // namespace

ModelChangeResult ChangeModel(std::string_view modelName, ModelChangeTarget& target,
                              CControllerModel& model) {
    ModelChangeResult result;
    const ControllerModelRecord* record = FindControllerModelByName(modelName);
    // An unknown name returns the untouched default result, with no message and before the model
    // is altered.
    if (!record) return result;

    // The copy has to be taken before SetModelCode below, since refuse restores the model from it.
    SavedControllerModel previous(model);
    const int32_t oldFamily = previous.Family();
    const int32_t code = record->modelCode;
    const int32_t family = ModelModeOf(code);
    model.SetModelCode(code);

    // Every failure after the model code is set must leave through here, or the model would keep
    // the new code. The message is shown before the model is restored.
    auto refuse = [&](int32_t messageId, const std::string& device = {}) {
        ShowMessage(messageId, device);
        previous.Restore();
        result.outcome = ModelChangeOutcome::Refused;
        result.messageId = messageId;
        result.failingDevice = device;
        return result;
    };
    // The device value tables against the new family's limits, with the
    // previous family set again afterwards.
    auto tablesFit = [&] {
        model.SetModelMode(family);
        const bool fit = TablesFit(target.ValueTableRanges(), model);
        model.SetModelMode(oldFamily);
        return fit;
    };
    const bool projectOpen = target.IsProjectOpen();

    if (IsCheckedFamily(family)) {
        // The tables are checked even with no project open, but not for a change within one
        // family. The device and instruction checks below run for an open project in either case.
        if (family != oldFamily && !tablesFit()) return refuse(ModelChangeMessage::TableOutOfRange);
        if (projectOpen) {
            const std::vector<std::string> devices = UsedDevices(target);
            // The range checks read the new family's limits; the small
            // models' checks use fixed ranges.
            if (family == ModelMode::MV200 || family == ModelMode::MV300) model.SetModelMode(family);
            std::string failing;
            if (!DevicesFit(family, devices, model, failing))
                return refuse(ModelChangeMessage::DeviceOutOfRange, failing);
            const std::vector<CProgramUnit*> programs = target.Programs();
            if (!InstructionsFit(family, programs)) return refuse(ModelChangeMessage::InstructionUnavailable);
            // The sense is reversed here: true from CheckInstructionSet4 leads to a refusal, while
            // the checks in InstructionsFit return true for a fit.
            if (family == ModelMode::QH && CheckInstructionSet4(programs))
                return refuse(ModelChangeMessage::VB8OnlyInstruction);
            // Only QH takes module kinds below 10, so it is exempt from this check.
            if (family != ModelMode::QH && !ExpansionModulesFit(target.ExpansionModuleTypes()))
                return refuse(ModelChangeMessage::ExpansionModuleUnfit);
            // Latch ranges are replaced only after the last check, so a refusal leaves the
            // project's own ranges alone. A change within the same family resets them too.
            target.SetLatchRanges(LatchRangeDefaults(family));
        }
    } else if (projectOpen) {
        // Coming from the Base family skips all the checks, but the latch ranges are still reset.
        if (oldFamily != ModelMode::Base) {
            if (!tablesFit()) return refuse(ModelChangeMessage::TableOutOfRange);
            const std::vector<std::string> devices = UsedDevices(target);
            model.SetModelMode(family);
            std::string failing;
            if (!DevicesFit(family, devices, model, failing))
                return refuse(ModelChangeMessage::DeviceOutOfRange, failing);
            if (!InstructionsFit(family, target.Programs()))
                return refuse(ModelChangeMessage::InstructionUnavailable);
        }
        target.SetLatchRanges(LatchRangeDefaults(family));
    }

    // Still needed after the checks: tablesFit puts the old family back, and the QH, VB8 and
    // no-project paths have not set the new one.
    model.SetModelMode(family);
    result.outcome = ModelChangeOutcome::Changed;
    // For the checked families this is a plain comparison. For the others only the old family
    // counts: MV300 to Base gives true, M7319 to Base gives false.
    result.familyChanged = IsCheckedFamily(family)
                               ? family != oldFamily
                               : oldFamily != ModelMode::Base && oldFamily != ModelMode::M7319;
    return result;
}

} // namespace qv
