/*
 * Offers the parts of a project for writing as a tree of check boxes, with one more box for
 * monitoring. The tick rules and the final selection belong to m_logic: the tree is filled from
 * its items, each user change is passed to it and every box is set again from its state. OnOK
 * reads the monitoring box first and then has the logic accept the ticks; a refusal shows a
 * message and leaves the dialog open.
 */
#include "link/ui/CWriteProgramDlg.h"

#include "controls/ui/CCJTreeCtrl.h"
#include "core/controller/ControllerModel.h"
#include "core/services/ModelNames.h"
#include "document/MessageText.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QVBoxLayout>

#include <map>

namespace qv {

CWriteProgramDlg::CWriteProgramDlg(int32_t family, const std::vector<std::string>& programNames,
                                   const std::vector<DeviceValueTable>& tables, WriteSelection& selection,
                                   QWidget* parent)
    : QtDialog(parent), m_logic(family, programNames,
                                [&] {
                                    // The logic needs only the table names, in the order of the
                                    // tables; the tables themselves are copied to m_tables for
                                    // Accept. The lambda runs at once, while m_logic is being
                                    // built, so it reads the parameter and not the member.
                                    std::vector<std::string> names;
                                    for (const DeviceValueTable& table : tables)
                                        names.push_back(table.name);
                                    return names;
                                }()),
      m_tables(tables), m_selection(selection), m_monitorAfterWrite(selection.monitorAfterWrite) {
    setObjectName(QString::number(kIdd));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_tree = MakeControl<CCJTreeCtrl>(this, kIdTree);
    m_tree->setHeaderHidden(true);
    m_tree->setFixedSize(300, 260);
    layout->addWidget(m_tree);
    layout->addWidget(MakeControl<QCheckBox>(this, kIdMonitorAfterWrite));
    layout->addLayout(MakeOkCancelRow(this));
    ApplyDialogTexts(this, kIdd);
    connect(m_tree, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int) { OnCheckChanged(item); });
}

bool CWriteProgramDlg::Ask(QWidget* parent, int32_t family, const std::vector<std::string>& programNames,
                           const std::vector<DeviceValueTable>& tables, WriteSelection& selection) {
    CWriteProgramDlg dialog(family, programNames, tables, selection, parent);
    return dialog.exec() == Accepted;
}

QTreeWidgetItem* CWriteProgramDlg::Item(int32_t data) const {
    return m_logic.Has(data) ? m_tree->FindItemByData(data) : nullptr;
}

void CWriteProgramDlg::DoDataExchange(DataExchange& dx) {
    dx.Check(kIdMonitorAfterWrite, m_monitorAfterWrite);
}

void CWriteProgramDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    // Signals raised while the tree is built are not user changes; the flag keeps them from the
    // logic.
    m_syncing = true;
    m_tree->clear();
    m_tree->SetCheckBoxes(true);
    std::map<int32_t, QTreeWidgetItem*> made;
    for (const WriteSelectionItem& item : m_logic.Items()) {
        // A negative parent puts the item at the top level. Otherwise the parent must come earlier
        // in the list: one not made yet would be looked up as null and the item would land at the
        // top level.
        QTreeWidgetItem* parent = item.parent < 0 ? nullptr : made[item.parent];
        QTreeWidgetItem* shown = m_tree->InsertItem(item.label, parent, item.data);
        m_tree->SetCheck(shown, item.ticked);
        made[item.data] = shown;
    }
    // A branch that the logic did not list gives null here and is skipped.
    for (int32_t data : {WriteItem::Project, WriteItem::Programs, WriteItem::ElementMemory})
        if (QTreeWidgetItem* item = made[data]) item->setExpanded(true);
    m_syncing = false;
    m_tree->setFocus();
}

void CWriteProgramDlg::OnCheckChanged(QTreeWidgetItem* item) {
    if (m_syncing || !item) return;
    m_syncing = true;
    m_logic.SetTicked(m_tree->GetItemData(item), m_tree->GetCheck(item));
    // A tick on the root or a branch changes the items below it: unticking the programs branch,
    // for example, clears each program's box. All boxes are therefore set from the logic, not just
    // the one clicked.
    for (const WriteSelectionItem& each : m_logic.Items())
        if (QTreeWidgetItem* shown = m_tree->FindItemByData(each.data)) m_tree->SetCheck(shown, each.ticked);
    m_syncing = false;
}

void CWriteProgramDlg::OnOK() {
    // Brings the check box into m_monitorAfterWrite, which is stale until then.
    if (!UpdateData(true)) return;
    m_selection.monitorAfterWrite = m_monitorAfterWrite;
    if (const int32_t message = m_logic.Accept(m_selection, m_tables)) {
        // These models always write their program: say which model the
        // project is for.
        const std::string model =
            message == kProgramsRequiredText ? ModelNameOfCode(CurrentModel().ModelCode()) : std::string();
        // The name is empty for any other message, and also when the model code has no name; the
        // plain message is then shown instead of a text with a gap.
        if (model.empty())
            ShowMessage(message);
        else
            ShowMessage(kModelProgramsRequiredText, model);
        m_tree->setFocus();
        return;
    }
    EndDialog(Accepted);
}

} // namespace qv
