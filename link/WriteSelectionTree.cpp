/*
 * Keeps the dialog's check boxes as one flat list whose items name their parent, spreads a
 * branch's tick to the items below it and turns the final ticks into a write selection. The
 * constructor decides from the family which items exist; after that SetTicked changes the ticks
 * and the remembered branch states, and Accept reads the ticks. Accept finds programs and tables
 * by their rank below their branch, so its tables must come in the order of the names given to the
 * constructor.
 */
#include "link/WriteSelectionTree.h"

#include "core/controller/ModelFamilies.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectPartTexts.h"

#include <algorithm>

namespace qv {

namespace {

// The families whose controllers take parameters and document texts apart
// from the programs.
bool WriteSelectionTreeHasSeparateParameters(int32_t family) {
    return family == ModelMode::Base || family == ModelMode::M7319;
}

} // namespace

WriteSelectionTree::WriteSelectionTree(int32_t family, const std::vector<std::string>& programNames,
                                       const std::vector<std::string>& tableNames)
    : m_family(family) {
    // Filled field by field: GCC 12 warns falsely on the string copy of a
    // pushed aggregate once this is inlined into a larger unit.
    auto add = [this](int32_t data, std::string label, bool ticked, int32_t parent) {
        WriteSelectionItem& item = m_items.emplace_back();
        item.data = data;
        item.label = std::move(label);
        item.ticked = ticked;
        item.parent = parent;
    };
    // Programs start ticked and tables unticked, just as m_programsState and m_tablesState start:
    // if the two disagreed, the first SetTicked on a branch would spread wrongly or not at all.
    add(WriteItem::Project, ResourceString(ProjectPartText::Project), false, -1);
    add(WriteItem::Programs, ResourceString(ProjectPartText::Programs), true, WriteItem::Project);
    // Program 0 becomes item 2 and program 5 item 7; the numbers below the parameters' 2000 leave
    // room for 1998 programs.
    for (size_t i = 0; i < programNames.size(); ++i)
        add(WriteItem::FirstProgram + int32_t(i), programNames[i], true, WriteItem::Programs);
    if (WriteSelectionTreeHasSeparateParameters(family))
        add(WriteItem::Parameters, ResourceString(ProjectPartText::Parameters), false, WriteItem::Project);
    add(WriteItem::Comments, ResourceString(ProjectPartText::Comments), false, WriteItem::Project);
    if (WriteSelectionTreeHasSeparateParameters(family))
        add(WriteItem::Documents, ResourceString(ProjectPartText::FileRegisters), false, WriteItem::Project);
    add(WriteItem::ElementMemory, ResourceString(ProjectPartText::DeviceMemory), false, WriteItem::Project);
    for (size_t j = 0; j < tableNames.size(); ++j)
        add(WriteItem::FirstTable + int32_t(j), tableNames[j], false, WriteItem::ElementMemory);
}

WriteSelectionItem* WriteSelectionTree::Find(int32_t data) {
    auto it =
        std::find_if(m_items.begin(), m_items.end(), [&](const auto& item) { return item.data == data; });
    return it == m_items.end() ? nullptr : &*it;
}

const WriteSelectionItem* WriteSelectionTree::Find(int32_t data) const {
    return const_cast<WriteSelectionTree*>(this)->Find(data);
}

bool WriteSelectionTree::Has(int32_t data) const {
    return Find(data) != nullptr;
}

bool WriteSelectionTree::IsTicked(int32_t data) const {
    const WriteSelectionItem* item = Find(data);
    return item && item->ticked;
}

bool WriteSelectionTree::IsBelow(const WriteSelectionItem& item, int32_t data) const {
    // Climbs by parent number: for program item 4 and data 0 it meets 1, then 0, and answers true.
    // An item is not below itself.
    for (int32_t parent = item.parent; parent != -1;) {
        if (parent == data) return true;
        const WriteSelectionItem* above = Find(parent);
        if (!above) return false;
        parent = above->parent;
    }
    return false;
}

void WriteSelectionTree::TickBelow(int32_t data, bool ticked) {
    for (WriteSelectionItem& item : m_items)
        if (IsBelow(item, data)) item.ticked = ticked;
}

void WriteSelectionTree::SetTicked(int32_t data, bool ticked) {
    WriteSelectionItem* item = Find(data);
    if (!item) return;
    item->ticked = ticked;
    bool* remembered = data == WriteItem::Project         ? &m_rootState
                       : data == WriteItem::Programs      ? &m_programsState
                       : data == WriteItem::ElementMemory ? &m_tablesState
                                                          : nullptr;
    // Compares with the remembered state, not with the item's last tick. With program item 3
    // unticked by hand, setting the branch to true again changes no program, since true is still
    // remembered.
    if (!remembered || *remembered == ticked) return;
    TickBelow(data, ticked);
    *remembered = ticked;
    // TickBelow set the two branch items directly, so their remembered states must follow, or the
    // next click on a branch could be taken for no change.
    if (data == WriteItem::Project) m_programsState = m_tablesState = ticked;
}

int32_t WriteSelectionTree::Accept(WriteSelection& selection,
                                   const std::vector<DeviceValueTable>& tables) const {
    selection.programList.clear();
    int32_t n = 0;
    for (const WriteSelectionItem& item : m_items) {
        if (item.parent != WriteItem::Programs) continue;
        if (item.ticked) selection.programList.push_back(n);
        // Unticked programs count too: of three programs with the second unticked, the list
        // becomes {0, 2}.
        ++n;
    }
    selection.programs = selection.programList.empty() ? 0 : 1;
    if (!selection.programs && !WriteSelectionTreeHasSeparateParameters(m_family))
        return kProgramsRequiredText;

    selection.comments = IsTicked(WriteItem::Comments);
    // Where the item does not exist, the flag keeps the value the caller passed in.
    if (Has(WriteItem::Parameters)) selection.parameters = IsTicked(WriteItem::Parameters);
    if (Has(WriteItem::Documents)) selection.documents = IsTicked(WriteItem::Documents);

    selection.elementTables.clear();
    bool hasTables = false;
    n = 0;
    for (const WriteSelectionItem& item : m_items) {
        if (item.parent != WriteItem::ElementMemory) continue;
        hasTables = true;
        if (item.ticked && size_t(n) < tables.size()) selection.elementTables.push_back(tables[size_t(n)]);
        ++n;
    }
    // Without tables the branch's own box asks for an empty list, which
    // clears the controller's tables.
    selection.elementMemory =
        !selection.elementTables.empty() || (!hasTables && IsTicked(WriteItem::ElementMemory)) ? 1 : 0;

    // Families without separate parameters have a program ticked by now, so this refusal can reach
    // families 0 and 1 alone.
    const bool any = selection.programs || selection.comments || selection.parameters ||
                     selection.documents || selection.elementMemory;
    return any ? 0 : kNothingToWriteText;
}

} // namespace qv
