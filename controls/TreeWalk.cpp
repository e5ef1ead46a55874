/*
 * Moves through a tree depth first using only the links of TreeStructure, with no stack or stored
 * position, so a step can start from any item. The backward step relies on GetLastTreeItem, the
 * search by data on GetNextTreeItem.
 */
#include "controls/TreeWalk.h"

namespace qv {

TreeItem GetNextTreeItem(const TreeStructure& tree, TreeItem item) {
    if (!item) return nullptr;
    if (TreeItem child = tree.ChildItem(item)) return child;
    // The climb starts at item itself, so its own sibling comes before any ancestor's.
    for (TreeItem at = item; at; at = tree.ParentItem(at))
        if (TreeItem next = tree.NextSiblingItem(at)) return next;
    return nullptr;
}

TreeItem GetPrevTreeItem(const TreeStructure& tree, TreeItem item) {
    if (!item) return nullptr;
    if (TreeItem previous = tree.PrevSiblingItem(item)) return GetLastTreeItem(tree, previous);
    return tree.ParentItem(item);
}

TreeItem GetLastTreeItem(const TreeStructure& tree, TreeItem item) {
    TreeItem at = item;
    if (!at) {
        at = tree.RootItem();
        while (at && tree.NextSiblingItem(at))
            at = tree.NextSiblingItem(at);
    }
    // Goes down to the last child each round until an item has none.
    while (at) {
        TreeItem child = tree.ChildItem(at);
        if (!child) break;
        while (TreeItem next = tree.NextSiblingItem(child))
            child = next;
        at = child;
    }
    return at;
}

TreeItem FindItemByData(const TreeStructure& tree, int32_t value) {
    for (TreeItem at = tree.RootItem(); at; at = GetNextTreeItem(tree, at))
        if (tree.ItemData(at) == value) return at;
    return nullptr;
}

} // namespace qv
