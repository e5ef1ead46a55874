#pragma once
// The rules of the colour list: every item carries a node of the list's own
// that keeps the caller's item data, the list's item data being the node;
// selected rows are drawn in the highlight colours whether or not the list
// has the focus.
#include "controls/ListContent.h"
#include "platform/DrawContext.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace qv {

struct ColorListItemNode {
    uint32_t data = 0;    // the caller's item data
    bool hasData = false; // the caller gave item data
};

// An item as the caller describes it for an insert or a change: the row, the
// column whose text is given (an insert gives column 0's), the text and the
// item data, each when given.
struct ColorListItem {
    int32_t row = 0;
    int32_t column = 0;
    std::optional<std::string> text;
    std::optional<uint32_t> data;
};

class ColorListLogic {
public:
    explicit ColorListLogic(ListContent& content) : m_content(content) {}
    ~ColorListLogic();
    ColorListLogic(const ColorListLogic&) = delete;
    ColorListLogic& operator=(const ColorListLogic&) = delete;

    // Inserts the item with a new node, which takes the caller's item data.
    int32_t InsertItem(const ColorListItem& item);
    // Changes the item as described; item data goes into its node.
    bool SetItem(const ColorListItem& item);
    // Frees the item's node, then deletes the item.
    bool DeleteItem(int32_t row);
    void DeleteAllItems();
    // The node of a row, or null.
    const ColorListItemNode* NodeOf(int32_t row) const;

    // The colours of a cell: the highlight ones for a selected row, else the
    // list's own.
    struct CellColours {
        Colour text;
        Colour background;
    };
    CellColours ColoursOf(int32_t row, CellColours list) const;

    // Taken from the system when the list is made.
    Colour highlightText = Rgb(255, 255, 255);
    Colour highlightBackground = Rgb(0, 120, 215);

private:
    ListContent& m_content;
    std::map<const ColorListItemNode*, std::unique_ptr<ColorListItemNode>> m_nodes;
};

} // namespace qv
