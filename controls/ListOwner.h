#pragma once
// What the list controls tell the window that owns them (a dialog, an
// editor view). The controls leave the editing logic to their owners: they
// pass presses, keys and scrolling on, and report the ends of in-place
// edits. Every call has an empty default, so an owner takes only what its
// list sends. Points are in the list's client coordinates; keys, key flags
// and scroll codes are those of ListInputCodes.h.
#include "platform/DrawContext.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class ListOwner {
public:
    ListOwner() = default;
    ListOwner(const ListOwner&) = delete;
    ListOwner& operator=(const ListOwner&) = delete;
    // The lists that report here forget their owner as it goes: a dialog's
    // base classes are destroyed before its child widgets, and hiding the
    // dialog then ends an open cell edit, which reports to its list's owner.
    virtual ~ListOwner() {
        for (ListOwner** slot : m_ownerSlots)
            *slot = nullptr;
    }
    // A list's pointer to its owner, cleared when the owner goes.
    void AddOwnerSlot(ListOwner** slot) { m_ownerSlots.push_back(slot); }
    void RemoveOwnerSlot(ListOwner** slot) {
        m_ownerSlots.erase(std::remove(m_ownerSlots.begin(), m_ownerSlots.end(), slot), m_ownerSlots.end());
    }

    virtual void OnListLButtonDown(unsigned /*keyFlags*/, Point /*point*/) {}
    virtual void OnListLButtonDblClk(unsigned /*keyFlags*/, Point /*point*/) {}
    virtual void OnListRButtonDown(unsigned /*keyFlags*/, Point /*point*/) {}
    virtual void OnListKeyDown(uint32_t /*vk*/) {}
    virtual void OnListVScroll(int32_t /*code*/, int32_t /*position*/) {}
    virtual void OnListMouseWheel(unsigned /*keyFlags*/, int32_t /*delta*/) {}
    virtual void OnListColumnClick(int32_t /*column*/) {}

    // An in-place edit stored its text and left the cell empty (the grid and
    // table lists' WM_USER+4, the edit and key lists' WM_USER+60).
    virtual void OnListCellEmptied(int32_t /*row*/, int32_t /*column*/) {}
    // A key with Ctrl in a grid cell editor: 'C' or 'V'.
    virtual void OnEditorKeyDown(uint32_t /*vk*/) {}
    // A paste reaches a cell editor, before the editor pastes; true when the
    // owner took it, and the editor pastes nothing itself.
    virtual bool OnEditorPaste() { return false; }

    // The CANopen dialogs: whether the value of a number cell is allowed.
    virtual bool IsValueInRange(int32_t /*value*/) { return true; }
    // The hot-key dialog: checks the key text of a closing cell; nonzero
    // keeps the editor open, showing the text the check leaves in text.
    virtual int32_t ParseKeyText(std::string& /*text*/) { return 0; }
    // The function-block dialog: hide the operand tip of an edited cell.
    virtual void HideTrackingTip() {}

private:
    std::vector<ListOwner**> m_ownerSlots;
};

} // namespace qv
