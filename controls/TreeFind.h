#pragma once
// Finding a tree item by its text: from a start item down or up the tree,
// wrapping round at the end, every item tested at most once.
#include "controls/TreeWalk.h"

#include <functional>
#include <string_view>

namespace qv {

struct TreeFindOptions {
    bool caseSensitive = false;
    bool down = true;
    bool wholeWord = false;
};

// Whether text holds search. Without case sensitivity ASCII letters compare
// without case. With whole word,
// an occurrence counts only when the characters on either side of it (where
// there are any) are not word characters (ASCII letters and '_'; digits are
// not); after an occurrence that does not count, the search goes on in the
// text after it. Occurrences start on character boundaries only.
bool TextHoldsSearch(std::string_view text, std::string_view search, const TreeFindOptions& options);

// The first item from start (else the selected item, else the first root item
// down or the last item up) whose text holds search and that accept takes;
// none for an empty search text, an empty tree or when no item qualifies.
TreeItem FindTreeItem(const TreeStructure& tree, std::string_view search, const TreeFindOptions& options,
                      TreeItem start, TreeItem selected, const std::function<bool(TreeItem)>& accept);

} // namespace qv
