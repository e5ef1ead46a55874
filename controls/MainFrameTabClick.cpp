/*
 * Picks the editor to show for a tab click and tells whether the page may become active.
 */
#include "controls/MainFrameTabClick.h"

namespace qv {

bool MainFrameTabClick(int index, MainFrameTabs& frame) {
    if (index == 1) {
        if (!frame.HasProject() || frame.ViewKind() == kNetworkViewKind) return false;
        // Saved before the network editor replaces the program's editor, so that a click on tab 0
        // can bring it back.
        frame.SetShownProgramType(frame.CurrentProgramType());
        frame.ShowEditor(kNetworkViewKind);
        return true;
    }
    if (index == 0 && frame.ShownProgramType() != -1) {
        if (!frame.HasProject()) return false;
        frame.ShowEditor(frame.ShownProgramType());
    }
    return true;
}

} // namespace qv
