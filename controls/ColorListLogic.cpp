/*
 * Gives each inserted row a heap node that m_nodes owns and stores the node's address as the row's
 * item data in the referenced ListContent. Inserting and deleting through this class keeps map and
 * list in step; a row whose item data is no known node address counts as having no node.
 */
#include "controls/ColorListLogic.h"

namespace qv {

ColorListLogic::~ColorListLogic() {
    // The content must still exist here, since its rows are deleted through it.
    DeleteAllItems();
}

int32_t ColorListLogic::InsertItem(const ColorListItem& item) {
    auto node = std::make_unique<ColorListItemNode>();
    if (item.data) {
        node->data = *item.data;
        node->hasData = true;
    }
    const int32_t row = m_content.InsertItem(item.row, item.text.value_or(std::string()),
                                             reinterpret_cast<uintptr_t>(node.get()));
    // After a refused insert the node never enters the map and is freed on return.
    if (row < 0) return -1;
    m_nodes.emplace(node.get(), std::move(node));
    return row;
}

bool ColorListLogic::SetItem(const ColorListItem& item) {
    if (!m_content.IsRow(item.row)) return false;
    if (item.data) {
        auto it = m_nodes.find(NodeOf(item.row));
        if (it != m_nodes.end()) {
            it->second->data = *item.data;
            it->second->hasData = true;
        }
    }
    return !item.text || m_content.SetItemText(item.row, item.column, *item.text);
}

bool ColorListLogic::DeleteItem(int32_t row) {
    if (!m_content.IsRow(row)) return false;
    // The node goes first, because its address is read from the row.
    m_nodes.erase(NodeOf(row));
    return m_content.DeleteItem(row);
}

void ColorListLogic::DeleteAllItems() {
    // Going from the last row to the first keeps the indexes of the rows still to visit.
    for (int32_t row = m_content.ItemCount() - 1; row >= 0; --row)
        DeleteItem(row);
}

const ColorListItemNode* ColorListLogic::NodeOf(int32_t row) const {
    if (!m_content.IsRow(row)) return nullptr;
    auto it = m_nodes.find(reinterpret_cast<const ColorListItemNode*>(m_content.ItemData(row)));
    return it == m_nodes.end() ? nullptr : it->first;
}

ColorListLogic::CellColours ColorListLogic::ColoursOf(int32_t row, CellColours list) const {
    if (m_content.ItemStateOf(row, ItemState::Selected))
        return CellColours{highlightText, highlightBackground};
    return list;
}

} // namespace qv
