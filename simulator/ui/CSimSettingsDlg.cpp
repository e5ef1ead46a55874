#include "simulator/ui/CSimSettingsDlg.h"

#include "controls/ui/CCJTreeCtrl.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "platform/ByteString.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "simulator/ui/CSimRulePage.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace qv {

namespace {
constexpr int32_t kRootText = 62842; // the dialog's name
constexpr int32_t kRuleText = 62843; // the word for a rule, followed by its number
} // namespace

CSimSettingsDlg::CSimSettingsDlg(std::vector<SimulationInputRule>& rules, int32_t family,
                                 const DeviceRanges& limits, QWidget* parent)
    : QtDialog(parent), m_rules(rules), m_family(family), m_limits(limits), m_editor(rules) {
    setObjectName(QString::number(kIdd));
    m_tree = MakeControl<CCJTreeCtrl>(this, kIdTree);
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(160);
    m_tree->SetOwner(this);
    m_tab = MakeControl<QTabWidget>(this, kIdTab);
    m_page = new CSimRulePage(m_tab);
    m_tab->addTab(m_page, DialogText(CSimRulePage::kIdd, 0));
    auto* add = MakeControl<QPushButton>(this, kIdAdd);
    auto* remove = MakeControl<QPushButton>(this, kIdDelete);
    // Enter in a field of the page goes to no button: OK checks every rule.
    for (QPushButton* button : {add, remove})
        button->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(m_tree);
    top->addWidget(m_tab, 1);
    auto* buttons = MakeOkCancelRow(this);
    buttons->insertWidget(0, add);
    buttons->insertWidget(1, remove);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    ApplyDialogTexts(this, kIdd);

    connect(add, &QPushButton::clicked, this, [this] { OnAddRule(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDeleteRule(); });
    // Keys move the selection too: the page always shows the selected rule,
    // so that its edits reach that rule.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { ShowSelectedRule(); });
    m_page->onFieldEdited = [this](const CSimRulePage::FieldEdit& edit) {
        if (SimulationInputRule* rule = m_editor.Rule(SelectedNumber())) edit(*rule);
    };
}

void CSimSettingsDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    FillTree();
    if (m_editor.Count() > 0) {
        m_tree->setFocus();
        m_tree->SelectItem(m_root);
    }
    m_page->hide();
    m_root->setExpanded(true);
}

void CSimSettingsDlg::FillTree() {
    const QSignalBlocker quiet(m_tree);
    m_tree->clear();
    m_root = m_tree->InsertItem(ResourceString(kRootText), nullptr, 0);
    for (int32_t number = 1; number <= m_editor.Count(); ++number)
        InsertRuleItem(number);
    m_root->setExpanded(true);
}

QTreeWidgetItem* CSimSettingsDlg::InsertRuleItem(int32_t number) {
    return m_tree->InsertItem(ResourceString(kRuleText) + Format("%d", int(number)), m_root, number);
}

int32_t CSimSettingsDlg::SelectedNumber() const {
    const QTreeWidgetItem* item = m_tree->GetSelectedItem();
    return item ? m_tree->GetItemData(item) : 0;
}

void CSimSettingsDlg::OnTreeItemClick(QTreeWidgetItem*, unsigned) {
    ShowSelectedRule();
}

void CSimSettingsDlg::ShowSelectedRule() {
    const SimulationInputRule* rule = m_editor.Rule(SelectedNumber());
    if (!rule) {
        m_page->hide();
        return;
    }
    m_page->Load(*rule);
    m_page->show();
}

void CSimSettingsDlg::OnAddRule() {
    const int32_t number = m_editor.AddRule();
    if (number == 0) {
        ShowMessage(SimRuleText::TooManyRules);
        return;
    }
    QTreeWidgetItem* item = InsertRuleItem(number);
    m_tree->setFocus();
    m_tree->SelectItem(item);
    ShowSelectedRule();
}

void CSimSettingsDlg::OnDeleteRule() {
    const int32_t number = SelectedNumber();
    if (!m_editor.Rule(number)) return;
    const int32_t next = m_editor.DeleteRule(number);
    FillTree();
    if (next > 0) m_tree->SelectItem(m_tree->FindItemByData(next));
    ShowSelectedRule();
}

bool CSimSettingsDlg::HoldsChanges() {
    return m_editor.Rules() != m_rules;
}

void CSimSettingsDlg::OnOK() {
    // The page's fields are read first: a text that is no number, or a delay
    // out of range, keeps the dialog open.
    if (SimulationInputRule* shown = m_editor.Rule(SelectedNumber()); shown && m_page->isVisible()) {
        if (!m_page->Read(*shown)) return;
    }
    const SimRuleCheckFailure failure = m_editor.Check(m_family, m_limits);
    if (failure.message != 0) {
        Ui().MessageBox(SimRuleCheckMessage(failure));
        return;
    }
    m_rules = m_editor.Rules();
    EndDialog(Accepted);
}

} // namespace qv
