/*
 * Checks stepping through a tree and searching it, on small trees built from text outlines.
 * OutlineTree answers the structure calls (root, child, siblings, parent, text, data) from nodes
 * it owns, and the free functions under test see only that interface. The walk tests compare the
 * order of visits with the outline, and the find tests add text matching, the choice of the
 * starting item, wrapping round and a callback that may refuse a match. Results are mostly
 * compared as item texts, so a failure names the item.
 */
#include "controls/TreeWalk.h"
#include "controls/TreeFind.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qv {
namespace {

// A tree built from an outline: each line's depth is its count of leading
// dots, its text the rest; item data counts from 1 in outline order.
class OutlineTree : public TreeStructure {
public:
    // Builds the nodes in one pass. Depth may grow by only one from a line to the next, since a
    // bigger jump would put null entries into the open path and the node would land among the
    // roots.
    explicit OutlineTree(std::vector<std::string> outline) {
        std::vector<Node*> open;
        int32_t data = 1;
        for (const std::string& line : outline) {
            // Each line needs a character other than a dot; without one the search gives npos and
            // substr throws.
            const size_t depth = line.find_first_not_of('.');
            auto node = std::make_unique<Node>();
            node->text = line.substr(depth);
            node->data = data++;
            // The open path runs from a root to the node added last. Cutting it to the new depth
            // leaves the parent at the back: after "...deep" it holds Project, Programs, SUB1 and
            // deep, and ".Comments" with depth 1 cuts it to Project.
            open.resize(depth);
            node->parent = depth ? open.back() : nullptr;
            auto& siblings = node->parent ? node->parent->children : m_roots;
            siblings.push_back(node.get());
            open.push_back(node.get());
            // The raw pointers stored above stay valid, because the move hands over ownership and
            // leaves the node where it is on the heap.
            m_nodes.push_back(std::move(node));
        }
    }

    // An empty outline has no root, and the null answer ends a walk before its first step.
    TreeItem RootItem() const override { return m_roots.empty() ? nullptr : m_roots.front(); }
    TreeItem ChildItem(TreeItem item) const override {
        const auto& children = N(item)->children;
        return children.empty() ? nullptr : children.front();
    }
    TreeItem NextSiblingItem(TreeItem item) const override { return Sibling(item, +1); }
    TreeItem PrevSiblingItem(TreeItem item) const override { return Sibling(item, -1); }
    TreeItem ParentItem(TreeItem item) const override { return N(item)->parent; }
    std::string ItemText(TreeItem item) const override { return N(item)->text; }
    int32_t ItemData(TreeItem item) const override { return N(item)->data; }

    // The item with the given text.
    TreeItem Item(const std::string& text) const {
        // The first match in outline order wins, so a test that looks up items by text should keep
        // its texts unique.
        for (const auto& node : m_nodes)
            if (node->text == text) return node.get();
        // This marks the test as failed but lets it run on, so the caller still gets a null item.
        ADD_FAILURE() << "no item " << text;
        return nullptr;
    }
    // A null item has a text too, which lets a table expect "no result" in the same way as a found
    // item.
    std::string Text(TreeItem item) const { return item ? N(item)->text : "(none)"; }

private:
    // The parent and child pointers do not own anything; m_nodes keeps the nodes alive.
    struct Node {
        std::string text;
        int32_t data = 0;
        Node* parent = nullptr;
        std::vector<Node*> children;
    };
    static const Node* N(TreeItem item) { return static_cast<const Node*>(item); }
    // Scans the list the item stands in, which is m_roots for an item without a parent. Either end
    // of that list gives null.
    TreeItem Sibling(TreeItem item, int step) const {
        const auto& siblings = N(item)->parent ? N(item)->parent->children : m_roots;
        for (size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i] != item) continue;
            // The index is made signed first, so that a step of -1 from index 0 gives -1 and fails
            // the range check instead of wrapping to a huge value.
            const ptrdiff_t at = ptrdiff_t(i) + step;
            return at >= 0 && size_t(at) < siblings.size() ? siblings[size_t(at)] : nullptr;
        }
        return nullptr;
    }

    std::vector<std::unique_ptr<Node>> m_nodes;
    std::vector<Node*> m_roots;
};

// Nine items, so the data runs from 1 for Project to 9 for Tables; "deep" is the fifth.
const std::vector<std::string> kProject = {
    "Project", ".Programs", "..MAIN", "..SUB1", "...deep", ".Comments", "Parameters", ".Port", "Tables",
};

// The step after "deep" has to climb two levels to reach Comments, and the way back from Comments
// has to descend to "deep" again. The upward walk must be the exact reverse of the downward one.
TEST(TreeWalk, WalksDepthFirstBothWays) {
    OutlineTree tree(kProject);
    std::vector<std::string> down;
    for (TreeItem at = tree.RootItem(); at; at = GetNextTreeItem(tree, at))
        down.push_back(tree.Text(at));
    EXPECT_EQ(down, (std::vector<std::string>{"Project", "Programs", "MAIN", "SUB1", "deep", "Comments",
                                              "Parameters", "Port", "Tables"}));
    std::vector<std::string> up;
    for (TreeItem at = GetLastTreeItem(tree, nullptr); at; at = GetPrevTreeItem(tree, at))
        up.push_back(tree.Text(at));
    EXPECT_EQ(up, (std::vector<std::string>(down.rbegin(), down.rend())));
}

// The last item is found by following last children down: Programs leads to SUB1 and on to "deep".
// An item without children, such as MAIN, is its own last item.
TEST(TreeWalk, LastItemOfASubtree) {
    OutlineTree tree(kProject);
    EXPECT_EQ(tree.Text(GetLastTreeItem(tree, tree.Item("Project"))), "Comments");
    EXPECT_EQ(tree.Text(GetLastTreeItem(tree, tree.Item("Programs"))), "deep");
    EXPECT_EQ(tree.Text(GetLastTreeItem(tree, tree.Item("MAIN"))), "MAIN");
    // Without an item: the last item of the whole tree.
    EXPECT_EQ(tree.Text(GetLastTreeItem(tree, nullptr)), "Tables");
}

TEST(TreeWalk, FindsItemsByData) {
    OutlineTree tree(kProject);
    EXPECT_EQ(tree.Text(FindItemByData(tree, 5)), "deep");
    EXPECT_EQ(tree.Text(FindItemByData(tree, 9)), "Tables");
    // One past the highest data value in the tree.
    EXPECT_EQ(FindItemByData(tree, 10), nullptr);
    OutlineTree empty({});
    EXPECT_EQ(FindItemByData(empty, 0), nullptr);
    EXPECT_EQ(GetLastTreeItem(empty, nullptr), nullptr);
}

// With wholeWord, an occurrence counts only if neither neighbour is a word character. Letters and
// the underscore are such characters; digits, brackets and spaces are not. An empty search text
// matches nothing.
TEST(TreeFind, TextRules) {
    struct Case {
        std::string text, search;
        bool caseSensitive, wholeWord, found;
    } cases[] = {
        {"Programas", "program", false, false, true},
        {"Programas", "program", true, false, false},
        {"Programas", "Program", true, false, true},
        {"X10 count", "X1", false, true, true}, // a digit is not a word character
        {"X1A", "X1", false, true, false},
        {"X1_", "X1", false, true, false},
        {"_X1", "X1", false, true, false},
        {"AX1", "X1", false, false, true},
        {"X1A X1", "X1", false, true, true}, // goes on after an occurrence that does not count
        {"X1AX1", "X1", false, true, false},
        {"(X1)", "X1", false, true, true},
        {"Memoria Elem.", "memoria elem.", false, true, true},
        {"Reg. de Archivo", "Reg. de Archivo", false, true, true},
        {"Reg.", "", false, false, false},
        {"X", "X1", false, false, false},
        // Chinese characters are no word characters, and the letters after
        // them fold as any other (a byte of 马 is no lead byte here).
        {"马A", "a", false, false, true},
        {"马X1马", "x1", false, true, true},
        {"X1马", "x1", false, true, true},
        {"马X1A", "X1", false, true, false},
        {"马达", "达", false, true, true},
    };
    for (const Case& c : cases) {
        TreeFindOptions options;
        options.caseSensitive = c.caseSensitive;
        options.wholeWord = c.wholeWord;
        EXPECT_EQ(TextHoldsSearch(c.text, c.search, options), c.found) << c.text << " / " << c.search;
    }
}

// The start item takes precedence over the selected one; without either, the search begins at the
// first root, or at the last item when going up. From Gamma downwards it wraps to Alpha and then
// reaches "match one".
TEST(TreeFind, SearchesFromTheStartAndWrapsRound) {
    OutlineTree tree({"Alpha", ".match one", "Beta", ".match two", "Gamma"});
    struct Case {
        const char* name;
        const char* search;
        bool down;
        const char* start;    // nullptr: none given
        const char* selected; // nullptr: none selected
        const char* found;
    } cases[] = {
        {"the start is tested first", "match", true, "match two", nullptr, "match two"},
        {"down from the start", "match", true, "Beta", nullptr, "match two"},
        {"down wraps to the first root", "match", true, "Gamma", nullptr, "match one"},
        {"up from the start", "match", false, "Beta", nullptr, "match one"},
        {"up wraps to the last item", "match", false, "Alpha", nullptr, "match two"},
        {"the selected item without a start", "match", true, nullptr, "Beta", "match two"},
        {"the first root without either", "match", true, nullptr, nullptr, "match one"},
        {"the last item without either, up", "match", false, nullptr, nullptr, "match two"},
        {"no match after a full cycle", "delta", true, "Beta", nullptr, nullptr},
        {"no match, nothing selected", "delta", false, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        TreeFindOptions options;
        options.down = c.down;
        // Item records a failure for an unknown text, so a missing name must become null before it
        // gets there.
        TreeItem start = c.start ? tree.Item(c.start) : nullptr;
        TreeItem selected = c.selected ? tree.Item(c.selected) : nullptr;
        // With a null callback, the first item whose text matches is taken.
        TreeItem found = FindTreeItem(tree, c.search, options, start, selected, nullptr);
        EXPECT_EQ(tree.Text(found), c.found ? c.found : "(none)") << c.name;
    }
}

TEST(TreeFind, RejectedMatchesAreSkippedAndEveryItemIsTestedOnce) {
    OutlineTree tree({"match a", "match b", ".match c", "match d"});
    std::vector<std::string> asked;
    // The callback notes each item offered to it and refuses it, which drives the search through a
    // full cycle. The start comes first, and "match a" in front of it comes last, after the wrap.
    TreeItem found = FindTreeItem(tree, "match", {}, tree.Item("match b"), nullptr, [&](TreeItem item) {
        asked.push_back(tree.Text(item));
        return false;
    });
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"match b", "match c", "match d", "match a"}));

    // Only the last item in the cycle is accepted now, so three refusals must not end the search.
    found = FindTreeItem(tree, "match", {}, tree.Item("match b"), nullptr,
                         [&](TreeItem item) { return tree.Text(item) == "match a"; });
    EXPECT_EQ(tree.Text(found), "match a");
}

// The first search has no item to begin with; the second has one, but no text to look for.
TEST(TreeFind, AnEmptyTreeOrSearchFindsNothing) {
    OutlineTree empty({});
    EXPECT_EQ(FindTreeItem(empty, "x", {}, nullptr, nullptr, nullptr), nullptr);
    OutlineTree tree({"x"});
    EXPECT_EQ(FindTreeItem(tree, "", {}, nullptr, nullptr, nullptr), nullptr);
}

} // namespace
} // namespace qv
