#pragma once
// Dialog 225, the simulation settings: the input rules as a tree (control
// 1138: the root, then one item per rule, labelled with its number, the
// rule numbers as item data) and, on tab control 1198, the rule page (226)
// with the fields of the rule selected in the tree, hidden while the root or
// nothing is selected. Add (1199) appends a new rule, at most 256; delete
// (1200) removes the selected one, numbers the rest again and selects the
// rule that took its number.
// The dialog works on its own copy of the rules: OK checks them in order,
// stays open on the first failure with its message and otherwise hands the
// copy back; Cancel leaves the owner's rules alone.
#include "controls/ui/CJTreeListener.h"
#include "core/controller/ControllerModel.h"
#include "platform/qt/QtDialog.h"
#include "simulator/SimSettingsEditor.h"

#include <vector>

class QPushButton;
class QTabWidget;
class QTreeWidgetItem;

namespace qv {

class CCJTreeCtrl;
class CSimRulePage;

class CSimSettingsDlg : public QtDialog, public CJTreeListener {
public:
    enum : int { kIdd = 225, kIdTab = 1198, kIdTree = 1138, kIdAdd = 1199, kIdDelete = 1200 };

    // rules: the project's rules, rewritten on OK; family and limits: the
    // model's family and device range limits for the element checks.
    CSimSettingsDlg(std::vector<SimulationInputRule>& rules, int32_t family, const DeviceRanges& limits,
                    QWidget* parent = nullptr);

    CCJTreeCtrl* Tree() const { return m_tree; }
    CSimRulePage* Page() const { return m_page; }
    // The dialog's own copy of the rules.
    const std::vector<SimulationInputRule>& Rules() const { return m_editor.Rules(); }

    // CJTreeListener: a click on an item shows its rule.
    void OnTreeItemClick(QTreeWidgetItem* item, unsigned flags) override;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    // The rules differ from the owner's: added, deleted or edited.
    bool HoldsChanges() override;

private:
    void OnAddRule();
    void OnDeleteRule();
    // Shows the rule of the selected item, or hides the page.
    void ShowSelectedRule();
    // The root and one item per rule, numbered from 1.
    void FillTree();
    QTreeWidgetItem* InsertRuleItem(int32_t number);
    // The number of the selected item: 0 for the root or no selection.
    int32_t SelectedNumber() const;

    std::vector<SimulationInputRule>& m_rules;
    int32_t m_family;
    DeviceRanges m_limits;
    SimSettingsEditor m_editor;
    CCJTreeCtrl* m_tree = nullptr;
    QTreeWidgetItem* m_root = nullptr;
    QTabWidget* m_tab = nullptr;
    CSimRulePage* m_page = nullptr;
};

} // namespace qv
