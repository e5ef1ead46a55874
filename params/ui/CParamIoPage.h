#pragma once
// Page 170 of the parameter dialog: the base unit and its chain of
// expansion modules as a tree. Its popup menu inserts a module after the
// chosen unit or deletes one; a click describes the unit, a double click
// opens the module's settings. Every edit acts on the document at once.
#include "controls/ui/CJTreeListener.h"
#include "params/ui/ParamDialogContext.h"

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class QMenu;

namespace qv {

class CCJTreeCtrl;

class CParamIoPage : public QWidget, public CJTreeListener {
    Q_OBJECT
public:
    static constexpr int kIdd = 170;
    static constexpr int kIdTree = 1138;
    static constexpr int kIdDescription = 1137;
    static constexpr int kIdWarning = 1232;
    static constexpr int32_t kRootData = 0;
    static constexpr int32_t kBaseData = 100;

    CParamIoPage(const ParamDialogContext& context, QWidget* parent = nullptr);
    ~CParamIoPage() override;

    CCJTreeCtrl& Tree() const { return *m_tree; }
    // Builds the tree from the document's chain and checks the budgets.
    void Rebuild();
    // The page's commands: the insert commands of the catalogue and 32902.
    void OnCommand(uint32_t id);
    void OnDeleteModule();
    // The settings of the selected module (the double click and the dialog's
    // button 1112).
    void OnModuleSettings();
    // The popup menu shown last, while it is open.
    QMenu* Popup() const;

    void OnTreeItemClick(QTreeWidgetItem* item, unsigned flags) override;
    void OnTreeContextMenu(QTreeWidgetItem* item) override;
    void OnTreeDoubleClick(int32_t data) override;
    void OnTreeKeyDown(int key) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The chain position of the selected item: -1 for the base unit, none
    // for the root or no selection.
    std::optional<int32_t> SelectedPosition() const;
    // The module items after the base unit's, one a chain record.
    void FillModuleItems();
    void UpdateBudgetWarning();
    void Describe(QTreeWidgetItem* item);

    const ParamDialogContext& m_context;
    CCJTreeCtrl* m_tree = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_warning = nullptr;
    std::optional<int32_t> m_modelCode;
    QMenu* m_popup = nullptr;
};

} // namespace qv
