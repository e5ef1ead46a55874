#pragma once
// The project's custom monitor lists as the windows share them: a list's
// number is its index, and each list carries an open mark while a window
// shows it, so that no two windows show one list. The lists themselves are
// the project's (its records); the marks live here and never reach the
// file. When the project's lists are replaced (a new, opened or read
// project) every mark is cleared and the windows' claims on the former
// lists lapse: such a window stores nothing into the lists of another
// project.
#include "document/CustomMonitorList.h"
#include "monitor/CCustomMonitorList.h"

#include <cstdint>
#include <vector>

namespace qv {

// A window's hold on the list it shows.
struct CustomMonitorClaim {
    int32_t list = -1;
    uint32_t generation = 0;
};

enum class CustomMonitorSwitch : uint8_t {
    Switched,
    Open,    // another window shows the list asked for
    Missing, // there is no such list (any more)
};

class CustomMonitorSlots {
public:
    // lists: the project's lists (the frame's records), kept by reference.
    explicit CustomMonitorSlots(std::vector<CustomMonitorList>& lists) : m_lists(lists) {}

    // serial: the frame's count of replaced projects; a new value clears
    // every mark and lets the claims made before lapse.
    void Follow(uint32_t serial);

    int32_t ListCount() const { return int32_t(m_lists.size()); }
    bool IsOpen(int32_t list) const;
    // The claim is on a list of the current project that still exists.
    bool Holds(const CustomMonitorClaim& claim) const;

    // A new window: the first list without its open mark, else a new empty
    // list; the list is marked open and its rows copied into rows.
    CustomMonitorClaim Open(CCustomMonitorList& rows);
    // The rows (without value texts) become the claimed list's; false for
    // a lapsed claim.
    bool Store(const CustomMonitorClaim& claim, const CCustomMonitorList& rows);
    // Whether Store would change the claimed list: the window holds edits
    // of it. False for a lapsed claim, which stores nothing.
    bool Differs(const CustomMonitorClaim& claim, const CCustomMonitorList& rows) const;
    // The claimed list is no longer shown.
    void Release(const CustomMonitorClaim& claim);
    // A window changes its list: its rows are stored into the list it
    // leaves, which is freed; a list that another window shows (or that no
    // longer exists) is refused and the window keeps its own list, marked
    // again. Otherwise the claim and the rows become those of the new list.
    CustomMonitorSwitch ChangeList(CustomMonitorClaim& claim, int32_t list, CCustomMonitorList& rows);

    // Appends an empty list, not open.
    void AddList();
    // Removes the last list unless a window shows it: -1 when it was
    // removed (or there is none), else its number.
    int32_t DeleteLastList();

private:
    void FitMarks() const;

    std::vector<CustomMonitorList>& m_lists;
    mutable std::vector<int32_t> m_open;
    uint32_t m_serial = 0;
    uint32_t m_generation = 0;
};

} // namespace qv
