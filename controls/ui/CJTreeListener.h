#pragma once
// What a tree tells the windows above it about the user's mouse and keys.
// Each call is made while the tree waits, in the order the tree makes them.
// A tree tells two windows: its owner (the dialog or container that holds
// it) and its notification target (the frame above that). Every call does
// nothing unless overridden.
#include <cstdint>

#include <QtCore/QPoint>

class QTreeWidgetItem;

namespace qv {

class CJTreeListener {
public:
    virtual ~CJTreeListener() = default;

    // To the target: a left press anywhere, after the tree has handled it.
    virtual void OnTreeSelect() {}
    // To the owner: a left press on an item's row, after OnTreeSelect; first
    // this, then OnTreeItemClick, with the item and the hit-test flags
    // (TreeHit) of the press.
    virtual void OnTreeItemPress(QTreeWidgetItem*, unsigned) {}
    virtual void OnTreeItemClick(QTreeWidgetItem*, unsigned) {}
    // To the target: a left double click, after the tree has handled it, with
    // the item data of the item there or -1.
    virtual void OnTreeDoubleClick(int32_t) {}
    // A right press: to the target with the item when the press is on its
    // icon, label or check box (else null), then to the owner in that case only.
    virtual void OnTreeContextMenu(QTreeWidgetItem*) {}
    // To the target: the left button released over an item's row, before the
    // tree handles it; the point in the tree's coordinates.
    virtual void OnTreeDrop(int32_t, int32_t) {}
    // To the target: the left button released outside the tree's viewport
    // after a drag of an item (the caret item); the point on the screen, for
    // a window that takes items dropped on it.
    virtual void OnTreeDropOutside(QPoint) {}
    // To the target: the mouse moved, before the tree handles it; the
    // MouseKeys flags and the item data under the mouse or -1.
    virtual void OnTreeDragCursor(unsigned, int32_t) {}
    // To the target: a key pressed, before the tree handles it (the Qt key code).
    virtual void OnTreeKeyDown(int) {}
};

} // namespace qv
