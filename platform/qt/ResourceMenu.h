#pragma once
// A context menu of the resource library on Qt: its entries in order, with
// the separators it has. Each entry's action carries its command id as its
// object name and its data, so that the caller runs what was chosen.
#include <cstdint>
#include <functional>

class QAction;
class QMenu;

namespace qv {

// Fills the menu with menu number menuId (and names the menu after it);
// setUp(action, id) sets each entry's state (enabled, checked, its text).
void FillResourceMenu(QMenu& menu, int32_t menuId, const std::function<void(QAction&, uint32_t)>& setUp);

} // namespace qv
