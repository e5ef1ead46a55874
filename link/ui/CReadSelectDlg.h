#pragma once
// Dialog 172: the parts of the controller to read, ticked in a tree (control
// 1139). The root (the project) takes every item along when its box changes;
// the other items change only themselves. OK turns the ticks into the read
// flags; with nothing to read it says so (62713) and stays open.
#include "link/ReadSelection.h"
#include "platform/qt/QtDialog.h"

#include <cstdint>

class QTreeWidgetItem;

namespace qv {

class CCJTreeCtrl;

class CReadSelectDlg : public QtDialog {
public:
    static constexpr int kIdd = 172;
    static constexpr int kIdTree = 1139;

    // family: the controller's model family, which decides the items;
    // selection: the main frame's read flags, rewritten on OK.
    CReadSelectDlg(int32_t family, ReadSelection& selection, QWidget* parent = nullptr);

    // Shows the dialog modally; true on OK with selection rewritten.
    static bool Ask(QWidget* parent, int32_t family, ReadSelection& selection);

    CCJTreeCtrl* Tree() const { return m_tree; }
    // The tree item of an item data; null when the family has none.
    QTreeWidgetItem* Item(int32_t data) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    // A box changed: the rule of the tree, then every box as it says.
    void OnCheckChanged(QTreeWidgetItem* item);

    ReadSelectionTree m_logic;
    ReadSelection& m_selection;
    CCJTreeCtrl* m_tree = nullptr;
    bool m_syncing = false;
};

} // namespace qv
