/*
 * Compares x with the row's boundaries from left to right and answers at the first one beyond it,
 * so a part whose left equals its right is never hit.
 */
#include "controls/TreeHitTest.h"

namespace qv {

unsigned TreeRowHitFlags(int32_t x, const TreeRowParts& parts) {
    if (x < parts.buttonLeft) return TreeHit::OnItemIndent;
    if (x < parts.buttonRight) return parts.hasButton ? TreeHit::OnItemButton : TreeHit::OnItemIndent;
    if (x < parts.stateIconLeft) return TreeHit::OnItemIndent;
    if (x < parts.iconLeft) return TreeHit::OnItemStateIcon;
    if (x < parts.labelLeft) return TreeHit::OnItemIcon;
    if (x < parts.labelRight) return TreeHit::OnItemLabel;
    return TreeHit::OnItemRight;
}

} // namespace qv
