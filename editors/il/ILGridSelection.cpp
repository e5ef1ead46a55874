/*
 * Keeps the selected grid items in an ordered set, so its first element gives the anchor and its
 * last the program's stored row. Selecting after a refresh or an edit ends in FinishSelection,
 * which trims the set, stores the result and returns the item to show. TopItemShowing uses no
 * selection state.
 */
#include "editors/il/ILGridSelection.h"

#include "core/il/CBooleanProgram.h"

namespace qv {

void ILGridSelection::Select(int32_t item) {
    if (item >= 0) m_selected.insert(item);
}

void ILGridSelection::StoreSelectedRow(CBooleanProgram& program) {
    if (m_selected.empty()) return;
    m_anchor = *m_selected.begin();
    program.selectedLine = *m_selected.rbegin();
}

int32_t ILGridSelection::RestoreSelectionAfterRefresh(CBooleanProgram& program, int32_t firstItem,
                                                      int32_t itemCount) {
    if (firstItem == -1) {
        Select(0);
    } else {
        // With anchor 7 and 5 items, item 4 is selected; with no items the clamp gives -1, which
        // Select ignores.
        int32_t item = m_anchor;
        if (item > itemCount - 1) item = itemCount - 1;
        Select(item);
    }
    return FinishSelection(program, itemCount);
}

int32_t ILGridSelection::SelectItemAfterEdit(CBooleanProgram& program, int32_t item, int32_t mode,
                                             int32_t itemCount) {
    DeselectAll();
    if (mode == 0 || mode == 2)
        Select(item);
    else if (mode == 1)
        Select(item + 1);
    return FinishSelection(program, itemCount);
}

int32_t ILGridSelection::FinishSelection(CBooleanProgram& program, int32_t itemCount) {
    // Items the rebuild removed cannot stay selected.
    m_selected.erase(m_selected.lower_bound(itemCount < 0 ? 0 : itemCount), m_selected.end());
    // Must follow the trim, or the anchor could name a removed item.
    StoreSelectedRow(program);
    if (m_selected.size() == 1) m_rangeOrigin = -1;
    return m_selected.empty() ? -1 : *m_selected.begin();
}

int32_t TopItemShowing(int32_t item, int32_t topItem, int32_t visibleItems) {
    if (item < 0) return topItem;
    if (item >= topItem && item < topItem + visibleItems) return topItem;
    return item;
}

} // namespace qv
