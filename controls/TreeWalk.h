#pragma once
// Depth-first walks over a tree of items seen through a small interface, so
// that the rules hold for any tree: the next and previous item, the last item
// of a subtree, and the first item carrying a given item data.
#include <cstdint>
#include <string>

namespace qv {

// An item of the tree; null is none.
using TreeItem = const void*;

class TreeStructure {
public:
    virtual ~TreeStructure() = default;
    virtual TreeItem RootItem() const = 0;               // the first root item
    virtual TreeItem ChildItem(TreeItem item) const = 0; // its first child
    virtual TreeItem NextSiblingItem(TreeItem item) const = 0;
    virtual TreeItem PrevSiblingItem(TreeItem item) const = 0;
    virtual TreeItem ParentItem(TreeItem item) const = 0;
    virtual std::string ItemText(TreeItem item) const = 0; // code page
    virtual int32_t ItemData(TreeItem item) const = 0;
};

// Its first child, else its next sibling, else the next sibling of its
// nearest ancestor that has one; none after the last item.
TreeItem GetNextTreeItem(const TreeStructure& tree, TreeItem item);
// The last item of its previous sibling's subtree, else its parent; none at
// the first root item.
TreeItem GetPrevTreeItem(const TreeStructure& tree, TreeItem item);
// The last item in depth-first order of the subtree of item; of the whole
// tree (the subtree of the last root item) when item is none.
TreeItem GetLastTreeItem(const TreeStructure& tree, TreeItem item);
// The first item in depth-first order whose data is value, or none.
TreeItem FindItemByData(const TreeStructure& tree, int32_t value);

} // namespace qv
