// The change of the project's controller model: the checks of ChangeModel
// over the document and the main frame's device value tables, then the
// project's records of the base unit brought in line with the new model.
#include "document/MessageText.h"
#include "document/ModelFitnessChecks.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"

namespace qv {

namespace {

constexpr int32_t kExpansionUnfitText = 62732;

} // namespace

std::vector<ValueTableRange> ProjectDocument::ValueTableRanges() const {
    std::vector<ValueTableRange> ranges;
    if (!m_changeTables) return ranges;
    ranges.reserve(m_changeTables->size());
    for (const DeviceValueTable& table : *m_changeTables)
        ranges.push_back({table.kind, table.firstDevice, table.lastDevice});
    return ranges;
}

std::vector<CProgramUnit*> ProjectDocument::Programs() {
    std::vector<CProgramUnit*> list;
    list.reserve(programs.size());
    for (ProgramEntry& entry : programs)
        list.push_back(entry.program.get());
    return list;
}

void ProjectDocument::SetLatchRanges(const LatchRanges& ranges) {
    latchRanges.assign(ranges.begin(), ranges.end());
}

ModelChangeResult ProjectDocument::ChangeProjectModel(std::string_view modelName,
                                                      const ProjectRecords& records,
                                                      CControllerModel& model) {
    m_changeTables = &records.valueTables;
    const ModelChangeResult result = ChangeModel(modelName, *this, model);
    m_changeTables = nullptr;
    if (result.outcome != ModelChangeOutcome::Changed) return result;

    // The name matched a row of the model table, so the code is known.
    m_modelKnown = AdoptModel(model.ModelCode());
    m_family = model.ModelMode();
    programCapacity = m_modelCapacity;
    ReassignModuleAddresses(*this);
    if (!CheckExpansionForModel(model.ModelCode(), parameters.counters, modules.size()))
        ShowMessage(kExpansionUnfitText);
    return result;
}

} // namespace qv
