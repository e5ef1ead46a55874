/*
 * Turns the user's ticks into read flags, and the flags into an ordered list of transfers. A
 * ReadSelectionTree is filled once for a model family, changed through SetTicked, and read out by
 * Accept into flags the caller owns. WidenToWholeController can then raise further flags, so
 * ReadSteps has to be called after it. The family decides whether parameters and documents appear
 * as parts of their own.
 */
#include "link/ReadSelection.h"

#include "core/controller/ModelFamilies.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectPartTexts.h"

#include <algorithm>

namespace qv {

namespace {

// The families whose controllers keep parameters and document texts apart
// from the programs.
bool HasSeparateParameters(int32_t family) {
    return family == ModelMode::Base || family == ModelMode::M7319;
}

} // namespace

ReadSelectionTree::ReadSelectionTree(int32_t family) : m_family(family) {
    auto add = [this](int32_t data, int32_t text, bool ticked) {
        m_items.push_back({data, ResourceString(text), ticked});
    };
    add(ReadItem::Project, ProjectPartText::Project, false);
    add(ReadItem::Programs, ProjectPartText::Programs, true);
    if (HasSeparateParameters(family)) add(ReadItem::Parameters, ProjectPartText::Parameters, false);
    add(ReadItem::Comments, ProjectPartText::Comments, false);
    if (HasSeparateParameters(family)) add(ReadItem::Documents, ProjectPartText::FileRegisters, false);
    add(ReadItem::ElementMemory, ProjectPartText::DeviceMemory, false);
}

// The pointer goes into m_items and stays good because nothing is added after the constructor;
// null means the tree has no such item.
ReadSelectionItem* ReadSelectionTree::Find(int32_t data) {
    auto it =
        std::find_if(m_items.begin(), m_items.end(), [&](const auto& item) { return item.data == data; });
    return it == m_items.end() ? nullptr : &*it;
}

bool ReadSelectionTree::Has(int32_t data) const {
    return std::any_of(m_items.begin(), m_items.end(), [&](const auto& item) { return item.data == data; });
}

bool ReadSelectionTree::IsTicked(int32_t data) const {
    return std::any_of(m_items.begin(), m_items.end(),
                       [&](const auto& item) { return item.data == data && item.ticked; });
}

void ReadSelectionTree::SetTicked(int32_t data, bool ticked) {
    ReadSelectionItem* item = Find(data);
    if (!item) return;
    item->ticked = ticked;
    if (data == ReadItem::Project) {
        // Acting only on a change keeps a click on the root's label from
        // undoing the ticks set one by one since.
        if (ticked == m_rootFlag) return;
        for (ReadSelectionItem& below : m_items)
            below.ticked = ticked;
        // Kept so that the next call can tell a change from a repeat: after root on and comments
        // off, a second root on returns early and comments stay off.
        m_rootFlag = ticked;
        if (!ticked) m_programsFlag = false;
    } else if (data == ReadItem::Programs) {
        m_programsFlag = ticked; // no items below it
    }
}

int32_t ReadSelectionTree::Accept(ReadSelection& selection) const {
    if (IsTicked(ReadItem::Programs)) {
        selection.programs = 1;
        // With no parameters item to ask, the flag follows the programs: family 3 with just
        // programs ticked ends with programs 1 and parameters 1.
        if (!HasSeparateParameters(m_family)) selection.parameters = 1;
    } else {
        selection.programs = 0;
    }
    selection.comments = IsTicked(ReadItem::Comments);
    if (Has(ReadItem::Parameters)) selection.parameters = IsTicked(ReadItem::Parameters);
    selection.documents = IsTicked(ReadItem::Documents);
    selection.elementMemory = IsTicked(ReadItem::ElementMemory);
    return selection.Any() ? 0 : kNothingSelectedText;
}

int32_t WidenToWholeController(ReadSelection& selection, int32_t controllerFamily) {
    // The copy shows whether a flag had to be raised: family 2 with programs alone set gains
    // comments and element memory and returns 61542; the same call again returns 0.
    const ReadSelection before = selection;
    selection.programs = selection.comments = selection.elementMemory = 1;
    if (HasSeparateParameters(controllerFamily)) selection.parameters = selection.documents = 1;
    return selection == before ? 0 : kSelectionWidenedText;
}

std::vector<ReadStep> ReadSteps(const ReadSelection& selection, int32_t family) {
    std::vector<ReadStep> steps;
    if (selection.parameters) steps.push_back(ReadStep::Parameters);
    if (selection.programs) steps.push_back(ReadStep::Programs);
    if (selection.comments) steps.push_back(ReadStep::Comments);
    // A documents flag set for another family is dropped here. Parameters has no such test, so
    // family 3 still gets that step when Accept set the flag.
    if (selection.documents && HasSeparateParameters(family)) steps.push_back(ReadStep::Documents);
    if (selection.elementMemory) steps.push_back(ReadStep::ElementMemory);
    return steps;
}

} // namespace qv
