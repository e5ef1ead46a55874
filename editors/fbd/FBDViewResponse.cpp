// Joining the requests of two rules that ran for one event.
#include "editors/fbd/FBDViewResponse.h"

namespace qv {

// Call it on the earlier rule's response with the later one's: flags add up and are not cleared by
// a false, while an optional value from the later rule replaces the earlier one.
void FBDViewResponse::Merge(const FBDViewResponse& other) {
    repaint = repaint || other.repaint;
    layoutChanged = layoutChanged || other.layoutChanged;
    if (other.scrollTo) scrollTo = other.scrollTo;
    if (other.cursor) cursor = other.cursor;
    if (other.confinePointer) {
        confinePointer = true;
        releasePointer = false;
    }
    // Tested last, so release wins if both are requested.
    if (other.releasePointer) {
        releasePointer = true;
        confinePointer = false;
    }
    if (other.pointerTip) pointerTip = other.pointerTip;
    hideEditTip = hideEditTip || other.hideEditTip;
    closeEdit = closeEdit || other.closeEdit;
    if (other.openEdit) openEdit = other.openEdit;
    showContextMenu = showContextMenu || other.showContextMenu;
}

} // namespace qv
