/*
 * Lets the user tick what to print in a tree and set a step range for each program. The tree holds
 * the ticks, while m_selection holds the ranges and the rules between ticks: a click or a
 * check-all button reads the tree into a PrintDataChecks, lets m_selection adjust it and writes it
 * back. The selected program decides whether the range edits are enabled, and OnApplyRange hands
 * typed values to m_selection. The caller's page setup state and result are filled only by Apply,
 * which does not look at the edits.
 */
#include "app/ui/CPrintDataPage.h"

#include "controls/ui/CCJTreeCtrl.h"
#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "print/PrintSetupResult.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

CPrintDataPage::CPrintDataPage(const std::vector<PrintProgramInfo>& fullRanges, const PrintSettings& settings,
                               const std::array<int32_t, 3>& pageSetupState, QWidget* parent)
    : QWidget(parent) {
    SetControlId(this, kIdd);
    // Must come before FillTree, which takes the program labels, the ranges and the initial ticks
    // from m_selection.
    m_selection.Init(fullRanges, settings, pageSetupState);

    m_tree = new CCJTreeCtrl(this, kIdTree);
    m_tree->setHeaderHidden(true);
    m_tree->SetOwner(this);
    m_first = MakeControl<QLineEdit>(this, kIdFirstStep);
    m_last = MakeControl<QLineEdit>(this, kIdLastStep);
    m_apply = MakeControl<QPushButton>(this, kIdApplyRange, DialogText(kIdd, kIdApplyRange));
    auto* checkAll = MakeControl<QPushButton>(this, kIdCheckAll, DialogText(kIdd, kIdCheckAll));
    auto* uncheckAll = MakeControl<QPushButton>(this, kIdUncheckAll, DialogText(kIdd, kIdUncheckAll));

    auto* range = new QGroupBox(DialogText(kIdd, kRangeText), this);
    auto* rangeGrid = new QGridLayout(range);
    rangeGrid->addWidget(new QLabel(DialogText(kIdd, kFirstStepText), range), 0, 0);
    rangeGrid->addWidget(m_first, 0, 1);
    rangeGrid->addWidget(new QLabel(DialogText(kIdd, kLastStepText), range), 1, 0);
    rangeGrid->addWidget(m_last, 1, 1);
    rangeGrid->addWidget(m_apply, 2, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(range);
    side->addStretch(1);
    side->addWidget(checkAll);
    side->addWidget(uncheckAll);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(side);

    connect(m_apply, &QPushButton::clicked, this, [this] { OnApplyRange(); });
    connect(checkAll, &QPushButton::clicked, this, [this] { OnCheckAll(true); });
    connect(uncheckAll, &QPushButton::clicked, this, [this] { OnCheckAll(false); });

    FillTree();
    // No program has been chosen yet, so the range controls start disabled; UpdateRangeControls
    // enables them once one is selected.
    m_first->setEnabled(false);
    m_last->setEnabled(false);
    m_apply->setEnabled(false);
}

void CPrintDataPage::FillTree() {
    m_tree->clear();
    // Items made from here on carry check boxes.
    m_tree->SetCheckBoxes(false);
    m_tree->SetCheckBoxes(true);
    const PrintDataChecks& checks = m_selection.InitialChecks();
    m_root = m_tree->InsertItem(PrintDataSelection::ProjectText(), nullptr, PrintDataItem::Project);
    m_programs = m_tree->InsertItem(PrintDataSelection::ProgramsText(), m_root, PrintDataItem::Programs);
    // Children are added in the order of FullRanges, and other methods rely on that position. The
    // third program has k = 2, is child 2 of m_programs and is later chosen with SelectProgram(2).
    for (size_t k = 0; k < m_selection.FullRanges().size(); ++k)
        m_tree->InsertItem(m_selection.ProgramLabel(k), m_programs, PrintDataItem::FirstProgram + int32_t(k));
    m_comments = m_tree->InsertItem(PrintDataSelection::CommentsText(), m_root, PrintDataItem::Comments);
    // The order here fixes the meaning of commentItems, which is read and written by child
    // position: 61652 comes third, so its tick is commentItems[2]. Reordering these pairs would
    // swap the ticks.
    for (auto [id, data] :
         {std::pair{61650, PrintDataItem::ElementComments}, std::pair{61651, PrintDataItem::OutputComments},
          std::pair{61652, PrintDataItem::BlockComments}, std::pair{62819, PrintDataItem::DeviceList}})
        m_tree->InsertItem(ResourceString(id), m_comments, data);
    m_parameters =
        m_tree->InsertItem(PrintDataSelection::ParametersText(), m_root, PrintDataItem::Parameters);
    // Needs every item to exist, since it walks the children and sets the groups.
    WriteChecks(checks);
    m_programs->setExpanded(true);
    m_comments->setExpanded(true);
    m_root->setExpanded(true);
}

// Reads the ticks by child position, adding one program entry per child, so the result matches the
// order in which FillTree inserted them. FillTree must have run, as the group items are used
// without a null check.
PrintDataChecks CPrintDataPage::ReadChecks() const {
    PrintDataChecks checks;
    checks.project = m_tree->GetCheck(m_root);
    checks.programs = m_tree->GetCheck(m_programs);
    checks.comments = m_tree->GetCheck(m_comments);
    checks.parameters = m_tree->GetCheck(m_parameters);
    for (int k = 0; k < m_programs->childCount(); ++k)
        checks.programItems.push_back(m_tree->GetCheck(m_programs->child(k)));
    for (int k = 0; k < m_comments->childCount() && k < 4; ++k)
        checks.commentItems[size_t(k)] = m_tree->GetCheck(m_comments->child(k));
    return checks;
}

namespace {

Qt::CheckState PrintGroupCheckState(GroupCheck group) {
    switch (group) {
    case GroupCheck::Ticked:
        return Qt::Checked;
    case GroupCheck::Partly:
        return Qt::PartiallyChecked;
    case GroupCheck::Unticked:
        break;
    }
    return Qt::Unchecked;
}

} // namespace

void CPrintDataPage::WriteChecks(const PrintDataChecks& checks) {
    // The groups show their items: ticked, unticked or partly ticked.
    const PrintGroupChecks groups = PrintDataSelection::GroupStates(checks);
    m_root->setCheckState(0, PrintGroupCheckState(groups.project));
    m_programs->setCheckState(0, PrintGroupCheckState(groups.programs));
    m_comments->setCheckState(0, PrintGroupCheckState(groups.comments));
    m_tree->SetCheck(m_parameters, checks.parameters);
    // Stops at the shorter of the tree and the list, so a mismatch in size leaves the remaining
    // items as they were.
    for (int k = 0; k < m_programs->childCount() && size_t(k) < checks.programItems.size(); ++k)
        m_tree->SetCheck(m_programs->child(k), checks.programItems[size_t(k)]);
    for (int k = 0; k < m_comments->childCount() && k < 4; ++k)
        m_tree->SetCheck(m_comments->child(k), checks.commentItems[size_t(k)]);
}

// The clicked item is ignored: the whole tree is read again and Propagate settles the ticks
// between groups and items. The range controls follow last, because a click can also change the
// selected program.
void CPrintDataPage::OnTreeItemClick(QTreeWidgetItem*, unsigned) {
    PrintDataChecks checks = ReadChecks();
    m_selection.Propagate(checks);
    WriteChecks(checks);
    UpdateRangeControls();
}

void CPrintDataPage::UpdateRangeControls() {
    QTreeWidgetItem* selected = m_tree->GetSelectedItem();
    // Only a direct child of the programs group counts as a program; a group, a comment item or no
    // selection gives -1. SelectProgram also sets which program OnApplyRange will work on.
    const int32_t k = selected && selected->parent() == m_programs ? m_programs->indexOfChild(selected) : -1;
    const PrintRangeControls controls = m_selection.SelectProgram(k);
    m_first->setEnabled(controls.enabled);
    m_last->setEnabled(controls.enabled);
    m_apply->setEnabled(controls.enabled);
    if (controls.enabled) ShowRange(controls.first, controls.last);
}

// Remembers the numbers put in the edits, so that HoldsTypedRange can detect typing and a rejected
// entry can be put back.
void CPrintDataPage::ShowRange(int32_t first, int32_t last) {
    m_shownFirst = first;
    m_shownLast = last;
    DataExchange dx(*this, false);
    dx.Text(kIdFirstStep, first);
    dx.Text(kIdLastStep, last);
}

// True when an enabled edit differs from what was last shown. With 0 and 120 shown, typing 100 as
// the last step makes it true until the range is applied or shown again.
bool CPrintDataPage::HoldsTypedRange() const {
    return m_first->isEnabled() && (m_first->text() != QString::number(m_shownFirst) ||
                                    m_last->text() != QString::number(m_shownLast));
}

// Returns true when no program is selected, as there is nothing to apply, and false when the entry
// was refused.
bool CPrintDataPage::OnApplyRange() {
    // A text that is no step of the program is reported, naming the
    // program's range, and the edits show the range before.
    const PrintProgramInfo* program = m_selection.SelectedProgram();
    if (!program) return true;
    // Reads into locals so that a failed entry leaves the remembered range intact. For a program
    // with steps 0 to 200, typing 250 fails the check and the edits return to the previous
    // numbers.
    int32_t first = m_shownFirst;
    int32_t last = m_shownLast;
    DataExchange dx(*this, true);
    dx.Whole(kIdFirstStep, first, program->nFirstStep, program->nLastStep);
    dx.Whole(kIdLastStep, last, program->nFirstStep, program->nLastStep);
    if (dx.Failed()) {
        ShowRange(m_shownFirst, m_shownLast);
        return false;
    }
    QTreeWidgetItem* item = m_tree->GetSelectedItem();
    std::string label = item ? m_tree->GetItemText(item) : std::string();
    // Even steps inside the program's limits can be refused here. On success the label, passed in
    // as the item's current text, is written back to the tree.
    if (!m_selection.ApplyRange(first, last, label)) {
        ShowRange(m_shownFirst, m_shownLast);
        return false;
    }
    m_shownFirst = first;
    m_shownLast = last;
    if (item) item->setText(0, ToQString(label));
    return true;
}

// The selected item does not change here, so the range controls need no update.
void CPrintDataPage::OnCheckAll(bool on) {
    PrintDataChecks checks = ReadChecks();
    m_selection.CheckAll(checks, on);
    WriteChecks(checks);
}

// Takes the ticks as they stand now, together with the ranges m_selection has already accepted.
// Numbers typed but not applied are not included.
void CPrintDataPage::Apply(std::array<int32_t, 3>& pageSetupState, PrintSetupResult& result) {
    m_selection.Apply(ReadChecks(), pageSetupState, result);
}

} // namespace qv
