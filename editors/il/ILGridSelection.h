#pragma once
// Which grid items are selected, the anchor item the next rebuild selects
// again and the origin of a shift-range selection; the program keeps the
// last selected item as its stored row, so each program keeps its place
// across program switches.
#include <cstdint>
#include <set>

namespace qv {

class CBooleanProgram;

class ILGridSelection {
public:
    const std::set<int32_t>& Selected() const { return m_selected; }
    int32_t Anchor() const { return m_anchor; }
    int32_t RangeOrigin() const { return m_rangeOrigin; }
    void SetAnchor(int32_t item) { m_anchor = item; }
    void SetRangeOrigin(int32_t item) { m_rangeOrigin = item; }
    void Select(int32_t item);
    void Deselect(int32_t item) { m_selected.erase(item); }
    void DeselectAll() { m_selected.clear(); }

    // The anchor becomes the first selected item and the program's stored
    // row the last; nothing changes while no item is selected.
    void StoreSelectedRow(CBooleanProgram& program);
    // After a rebuild of a grid of 'itemCount' items from 'firstItem' (-1:
    // emptied): selects item 0 or the anchor item, clamped to the last item,
    // stores the selection and clears the range origin when one item is
    // selected. Returns the first selected item, to be scrolled into view.
    int32_t RestoreSelectionAfterRefresh(CBooleanProgram& program, int32_t firstItem, int32_t itemCount);
    // After an edit: mode 0 or 2 selects 'item', mode 1 the item below it,
    // any other mode nothing; then as after a rebuild. Returns the first
    // selected item or -1.
    int32_t SelectItemAfterEdit(CBooleanProgram& program, int32_t item, int32_t mode, int32_t itemCount);

private:
    int32_t FinishSelection(CBooleanProgram& program, int32_t itemCount);

    std::set<int32_t> m_selected;
    int32_t m_anchor = 0;
    int32_t m_rangeOrigin = -1;
};

// The top item after bringing 'item' into a view that shows 'visibleItems'
// whole items from 'topItem': unchanged when the item is wholly visible,
// otherwise the item itself, which is scrolled to the top.
int32_t TopItemShowing(int32_t item, int32_t topItem, int32_t visibleItems);

} // namespace qv
