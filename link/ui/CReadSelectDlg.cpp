/*
 * Shows the tick state kept by m_logic as a tree of check boxes; the tree holds no rules of its
 * own. OnInitDialog fills it from the logic's items, a changed box goes to the logic and all boxes
 * are then set from its answer, and OnOK lets the logic write the caller's selection.
 */
#include "link/ui/CReadSelectDlg.h"

#include "controls/ui/CCJTreeCtrl.h"
#include "document/MessageText.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QVBoxLayout>

namespace qv {

CReadSelectDlg::CReadSelectDlg(int32_t family, ReadSelection& selection, QWidget* parent)
    : QtDialog(parent), m_logic(family), m_selection(selection) {
    setObjectName(QString::number(kIdd));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_tree = MakeControl<CCJTreeCtrl>(this, kIdTree);
    m_tree->setHeaderHidden(true);
    m_tree->setFixedSize(300, 200);
    layout->addWidget(m_tree);
    layout->addLayout(MakeOkCancelRow(this));
    ApplyDialogTexts(this, kIdd);
    connect(m_tree, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int) { OnCheckChanged(item); });
}

bool CReadSelectDlg::Ask(QWidget* parent, int32_t family, ReadSelection& selection) {
    CReadSelectDlg dialog(family, selection, parent);
    return dialog.exec() == Accepted;
}

QTreeWidgetItem* CReadSelectDlg::Item(int32_t data) const {
    return m_logic.Has(data) ? m_tree->FindItemByData(data) : nullptr;
}

void CReadSelectDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    // Filling the tree can raise itemChanged too; the flag makes OnCheckChanged ignore those
    // signals.
    m_syncing = true;
    m_tree->clear();
    m_tree->SetCheckBoxes(true);
    QTreeWidgetItem* root = nullptr;
    for (const ReadSelectionItem& item : m_logic.Items()) {
        QTreeWidgetItem* made = m_tree->InsertItem(item.label, root, item.data);
        m_tree->SetCheck(made, item.ticked);
        // The first item becomes the root and the later ones hang directly below it, so the logic
        // must list the root first and never give an empty list.
        if (!root) root = made;
    }
    root->setExpanded(true);
    m_syncing = false;
    m_tree->setFocus();
}

void CReadSelectDlg::OnCheckChanged(QTreeWidgetItem* item) {
    if (m_syncing || !item) return;
    m_syncing = true;
    m_logic.SetTicked(m_tree->GetItemData(item), m_tree->GetCheck(item));
    // One tick may change other items, so every box is set again. The flag stops these SetCheck
    // calls from entering here again.
    for (const ReadSelectionItem& each : m_logic.Items())
        if (QTreeWidgetItem* shown = m_tree->FindItemByData(each.data)) m_tree->SetCheck(shown, each.ticked);
    m_syncing = false;
}

void CReadSelectDlg::OnOK() {
    // A message number other than 0 means the ticks were refused, and the dialog stays open.
    if (const int32_t message = m_logic.Accept(m_selection)) {
        ShowMessage(message);
        m_tree->setFocus();
        return;
    }
    EndDialog(Accepted);
}

} // namespace qv
