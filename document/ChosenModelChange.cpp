/*
 * Sends a model change down one of two paths: a non-null document handles it itself, and a null
 * one leads to ChangeModel with a target that reports a closed project. That target answers from
 * the value tables in the records and gives empty results for the rest.
 */
#include "document/ChosenModelChange.h"

#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"

namespace qv {

namespace {

// No project: the device value tables are all there is to check.
class ClosedProject : public ModelChangeTarget {
public:
    explicit ClosedProject(const std::vector<DeviceValueTable>& tables) : m_tables(tables) {}

    bool IsProjectOpen() const override { return false; }
    // Gives one range per table, in table order, built anew on each call.
    std::vector<ValueTableRange> ValueTableRanges() const override {
        std::vector<ValueTableRange> ranges;
        ranges.reserve(m_tables.size());
        for (const DeviceValueTable& table : m_tables)
            ranges.push_back({table.kind, table.firstDevice, table.lastDevice});
        return ranges;
    }
    // Adds nothing, so both lists stay as the caller passed them.
    void CollectUsedDevices(std::vector<std::string>&, std::vector<std::string>&) override {}
    std::vector<CProgramUnit*> Programs() override { return {}; }
    std::vector<int32_t> ExpansionModuleTypes() const override { return {}; }
    void SetLatchRanges(const LatchRanges&) override {}

private:
    // Held by reference: the tables must outlive this object, as the caller's records do in
    // ChangeChosenModel.
    const std::vector<DeviceValueTable>& m_tables;
};

} // namespace

ModelChangeResult ChangeChosenModel(std::string_view modelName, ProjectDocument* document,
                                    const ProjectRecords& records, CControllerModel& model) {
    if (document) return document->ChangeProjectModel(modelName, records, model);
    ClosedProject closed(records.valueTables);
    return ChangeModel(modelName, closed, model);
}

} // namespace qv
