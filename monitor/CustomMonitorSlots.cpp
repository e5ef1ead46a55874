/*
 * Hands out the project's lists to windows so that each is shown by one window at a time. A claim
 * pairs a list index with the generation it was made in, and every use of a claim checks both
 * against the present state. Follow has to run after the project's lists are replaced and before
 * older claims are used again, since it alone advances the generation.
 */
#include "monitor/CustomMonitorSlots.h"

namespace qv {

void CustomMonitorSlots::Follow(uint32_t serial) {
    if (serial == m_serial) return;
    m_serial = serial;
    ++m_generation;
    m_open.assign(m_lists.size(), 0);
}

// The project can add or drop lists without telling this class, so the marks are fitted to the
// list count before they are indexed. New lists start unmarked. It is const, with mutable marks,
// so that IsOpen can call it.
void CustomMonitorSlots::FitMarks() const {
    m_open.resize(m_lists.size(), 0);
}

bool CustomMonitorSlots::IsOpen(int32_t list) const {
    FitMarks();
    return list >= 0 && list < ListCount() && m_open[size_t(list)] != 0;
}

// A default claim, with list -1, never holds.
bool CustomMonitorSlots::Holds(const CustomMonitorClaim& claim) const {
    return claim.generation == m_generation && claim.list >= 0 && claim.list < ListCount();
}

// Takes the lowest free index: with lists 0 and 1 both open it appends list 2 and claims that.
CustomMonitorClaim CustomMonitorSlots::Open(CCustomMonitorList& rows) {
    FitMarks();
    int32_t list = 0;
    while (list < ListCount() && m_open[size_t(list)] != 0)
        ++list;
    if (list == ListCount()) AddList();
    FitMarks();
    m_open[size_t(list)] = 1;
    rows = CCustomMonitorList(m_lists[size_t(list)]);
    return {list, m_generation};
}

bool CustomMonitorSlots::Store(const CustomMonitorClaim& claim, const CCustomMonitorList& rows) {
    if (!Holds(claim)) return false;
    m_lists[size_t(claim.list)] = rows.Stored();
    return true;
}

bool CustomMonitorSlots::Differs(const CustomMonitorClaim& claim, const CCustomMonitorList& rows) const {
    return Holds(claim) && !(m_lists[size_t(claim.list)] == rows.Stored());
}

void CustomMonitorSlots::Release(const CustomMonitorClaim& claim) {
    FitMarks();
    if (Holds(claim)) m_open[size_t(claim.list)] = 0;
}

CustomMonitorSwitch CustomMonitorSlots::ChangeList(CustomMonitorClaim& claim, int32_t list,
                                                   CCustomMonitorList& rows) {
    // A lapsed claim stores and frees nothing here, yet its window can still move on to a list of
    // the present project.
    Store(claim, rows);
    Release(claim);
    const CustomMonitorSwitch refusal =
        list < 0 || list >= ListCount() ? CustomMonitorSwitch::Missing : CustomMonitorSwitch::Open;
    // The window's own list was freed above, so asking for it again succeeds and reloads the rows
    // as they were just stored.
    if (refusal == CustomMonitorSwitch::Missing || IsOpen(list)) {
        if (Holds(claim)) m_open[size_t(claim.list)] = 1;
        return refusal;
    }
    m_open[size_t(list)] = 1;
    rows = CCustomMonitorList(m_lists[size_t(list)]);
    claim = {list, m_generation};
    return CustomMonitorSwitch::Switched;
}

void CustomMonitorSlots::AddList() {
    m_lists.emplace_back();
    FitMarks();
}

// Only the end of the vector is removed, so the indexes held in other claims stay right.
int32_t CustomMonitorSlots::DeleteLastList() {
    if (m_lists.empty()) return -1;
    const int32_t last = ListCount() - 1;
    if (IsOpen(last)) return last;
    m_lists.pop_back();
    FitMarks();
    return -1;
}

} // namespace qv
