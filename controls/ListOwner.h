#pragma once
// What the list controls tell the window that owns them (a dialog, an
// editor view). The controls leave the editing logic to their owners: they
// pass presses, keys and scrolling on, and report the ends of in-place
// edits. Every call has an empty default, so an owner takes only what its
// list sends. Points are in the list's client coordinates; keys, key flags
// and scroll codes are those of ListInputCodes.h.
#include "platform/DrawContext.h"

#include <cstdint>
#include <string>

namespace qv {

class ListOwner {
public:
    virtual ~ListOwner() = default;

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
    // A paste reaches a cell editor, before the editor pastes.
    virtual void OnEditorPaste() {}

    // The CANopen dialogs: whether the value of a number cell is allowed.
    virtual bool IsValueInRange(int32_t /*value*/) { return true; }
    // The hot-key dialog: checks the key text of a closing cell; nonzero
    // keeps the editor open, showing the text the check leaves in text.
    virtual int32_t ParseKeyText(std::string& /*text*/) { return 0; }
    // The function-block dialog: hide the operand tip of an edited cell.
    virtual void HideTrackingTip() {}
};

} // namespace qv
