#include "controls/TreeFind.h"

#include "platform/TextCodec.h"

#include <string>

namespace qv {

namespace {

// The text with its ASCII letters in lower case (no byte of a character
// beyond ASCII is one).
std::string LowerCaseSingleBytes(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lower;
}

// The length of the character starting at i.
size_t CharLength(std::string_view text, size_t i) {
    return ReadTextCharacter(text.substr(i)).length;
}

bool IsWordChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Whether the occurrence [begin, end) stands alone: the characters before and
// after it are not word characters. A character beyond ASCII never is one.
bool StandsAlone(std::string_view text, size_t begin, size_t previous, size_t end) {
    if (begin > 0 && CharLength(text, previous) == 1 &&
        IsWordChar(static_cast<unsigned char>(text[previous])))
        return false;
    if (end < text.size() && CharLength(text, end) == 1 && IsWordChar(static_cast<unsigned char>(text[end])))
        return false;
    return true;
}

} // namespace

bool TextHoldsSearch(std::string_view text, std::string_view search, const TreeFindOptions& options) {
    if (search.empty()) return false;
    std::string foldedText, foldedSearch;
    if (!options.caseSensitive) {
        foldedText = LowerCaseSingleBytes(text);
        foldedSearch = LowerCaseSingleBytes(search);
        text = foldedText;
        search = foldedSearch;
    }
    size_t previous = 0; // start of the character before i
    for (size_t i = 0; i + search.size() <= text.size();) {
        if (text.compare(i, search.size(), search) == 0) {
            const size_t end = i + search.size();
            if (!options.wholeWord || StandsAlone(text, i, previous, end)) return true;
            // Go on after this occurrence.
            previous = i;
            while (i < end) {
                previous = i;
                i += CharLength(text, i);
            }
            continue;
        }
        previous = i;
        i += CharLength(text, i);
    }
    return false;
}

TreeItem FindTreeItem(const TreeStructure& tree, std::string_view search, const TreeFindOptions& options,
                      TreeItem start, TreeItem selected, const std::function<bool(TreeItem)>& accept) {
    if (search.empty()) return nullptr;
    TreeItem first = start ? start : selected;
    if (!first) first = options.down ? tree.RootItem() : GetLastTreeItem(tree, nullptr);
    if (!first) return nullptr;

    TreeItem item = first;
    do {
        if (TextHoldsSearch(tree.ItemText(item), search, options) && (!accept || accept(item))) return item;
        TreeItem next = options.down ? GetNextTreeItem(tree, item) : GetPrevTreeItem(tree, item);
        if (!next) next = options.down ? tree.RootItem() : GetLastTreeItem(tree, nullptr);
        item = next;
    } while (item != first);
    return nullptr;
}

} // namespace qv
