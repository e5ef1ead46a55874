/*
 * Shows the base unit and its expansion modules as a tree and edits the chain in the document
 * directly. Each item carries a number from which the chain position is worked out, so the module
 * items are built again after every insertion or deletion. Tree events select, describe or open a
 * unit, while menu commands go through OnCommand. The model code found in Rebuild governs both the
 * insert commands and the budget warning; without it, inserting is off and the warning is empty.
 */
#include "params/ui/CParamIoPage.h"

#include "controls/ui/CCJTreeCtrl.h"
#include "core/controller/ModuleCatalogue.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "document/ModuleAddresses.h"
#include "document/ProjectDocument.h"
#include "params/ModuleBudgetCheck.h"
#include "params/ModuleChain.h"
#include "params/ModuleInsertCommands.h"
#include "params/ui/CAdChannelDlg.h"
#include "params/ui/CDaChannelDlg.h"
#include "params/ui/CDigitalModuleDlg.h"
#include "platform/MenuTemplate.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

#include <cstring>
#include <functional>

namespace qv {

namespace {

constexpr int32_t kRootText = 69501;
constexpr int32_t kMsgUnknownModule = 69500;

// Fills menu with the entries, submenus included; every command runs run.
void FillModuleMenu(QMenu& menu, const std::vector<MenuEntry>& entries, bool insertsAllowed,
                    const std::function<void(uint32_t)>& run) {
    // An entry with children becomes a submenu filled by the same function, an entry with id 0 a
    // separator, and the rest become commands.
    for (const MenuEntry& entry : entries) {
        if (!entry.children.empty()) {
            QMenu* sub = menu.addMenu(ToQString(entry.text));
            FillModuleMenu(*sub, entry.children, insertsAllowed, run);
        } else if (entry.id == 0) {
            menu.addSeparator();
        } else {
            QAction* action = menu.addAction(ToQString(entry.text));
            action->setObjectName(QString::number(entry.id));
            // Deleting needs no insertion rules, so it stays enabled when inserting is not
            // allowed.
            action->setEnabled(insertsAllowed || entry.id == kDeleteModuleCommand);
            // The action keeps its own copies of the id and of run, because the entries are gone
            // by the time the user picks a command.
            const uint32_t id = entry.id;
            QObject::connect(action, &QAction::triggered, &menu, [run, id] { run(id); });
        }
    }
}

std::string ModuleItemText(int32_t kind) {
    // A kind that the catalogue lacks is shown by its number, so its record can still be seen and
    // selected.
    const ModuleCatalogueRow* row = FindModuleKind(kind);
    return row ? row->modelName : std::to_string(kind);
}

} // namespace

CParamIoPage::CParamIoPage(const ParamDialogContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QString::number(kIdd));
    m_tree = MakeControl<CCJTreeCtrl>(this, kIdTree);
    m_tree->SetOwner(this);
    m_tree->SetNotifyTarget(this);
    m_tree->setMinimumWidth(220);
    auto* box = MakeControl<QGroupBox>(this, 0xE000);
    m_description = MakeControl<QLabel>(box, kIdDescription);
    m_description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_description->setMinimumWidth(260);
    m_description->setTextInteractionFlags(Qt::NoTextInteraction);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(m_description, 1);
    m_warning = MakeControl<QLabel>(this, kIdWarning);
    m_warning->setWordWrap(true);
    auto* right = new QVBoxLayout;
    right->addWidget(box, 1);
    right->addWidget(m_warning);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(right, 1);
    ApplyDialogTexts(this, kIdd);
    // Needs the tree and both labels, so it runs after they are made.
    Rebuild();
}

CParamIoPage::~CParamIoPage() {
    // The tree is a child widget and is deleted only by the QWidget destructor, after this part of
    // the page is gone. Clearing both pointers keeps it from calling back into the page in
    // between.
    m_tree->SetOwner(nullptr);
    m_tree->SetNotifyTarget(nullptr);
}

void CParamIoPage::Rebuild() {
    ProjectDocument& doc = *m_context.doc;
    m_tree->clear();
    m_description->clear();
    QTreeWidgetItem* root = m_tree->InsertItem(ResourceString(kRootText), nullptr, kRootData);
    // The length is bounded by the array, as a name that fills it completely may have no
    // terminating zero.
    const std::string baseName(doc.baseUnit.modelName,
                               strnlen(doc.baseUnit.modelName, sizeof doc.baseUnit.modelName));
    m_tree->InsertItem(baseName, root, kBaseData);
    m_modelCode = PageModelCode(doc.baseUnit);
    root->setExpanded(true);
    // The page numbers the chain as the document does.
    AssignModuleAddresses(doc.baseUnit, doc.modules);
    FillModuleItems();
    UpdateBudgetWarning();
    // A record of an unknown kind stays, so that nothing is lost unseen;
    // the user is told which one it is and may delete it.
    const int32_t unknown = FirstUnknownModule(doc);
    // The position counts from 0 but the message from 1: the record at index 2 is reported as 3.
    if (unknown >= 0) ShowNumberMessage(kMsgUnknownModule, unknown + 1);
}

void CParamIoPage::FillModuleItems() {
    QTreeWidgetItem* root = m_tree->FindItemByData(kRootData);
    // Child 0 is the base unit and stays; everything after it is removed. takeChild() hands over
    // ownership, so the item has to be deleted here.
    while (root->childCount() > 1)
        delete root->takeChild(1);
    const std::vector<ExpansionModule>& chain = m_context.doc->modules;
    // Position 0 gets the number 101 and position 2 gets 103. SelectedPosition and Describe undo
    // this sum, so the three must change together.
    for (size_t i = 0; i < chain.size(); ++i)
        m_tree->InsertItem(ModuleItemText(chain[i].kind), root, kBaseData + 1 + int32_t(i));
}

void CParamIoPage::UpdateBudgetWarning() {
    m_warning->setText(m_modelCode ? ToQString(BudgetWarningText(*m_modelCode, m_context.doc->modules))
                                   : QString());
}

std::optional<int32_t> CParamIoPage::SelectedPosition() const {
    QTreeWidgetItem* item = m_tree->GetSelectedItem();
    if (!item) return std::nullopt;
    const int32_t data = m_tree->GetItemData(item);
    // The root has the number 0 and so gives no position. The base unit's 100 gives -1, and 103
    // gives 2.
    if (data < kBaseData) return std::nullopt;
    return data - kBaseData - 1;
}

void CParamIoPage::Describe(QTreeWidgetItem* item) {
    if (!item) return;
    const int32_t data = m_tree->GetItemData(item);
    const ProjectDocument& doc = *m_context.doc;
    if (data == kBaseData) {
        m_description->setText(ToQString(DescribeBaseUnit(doc.baseUnit)));
    } else if (data > kBaseData && size_t(data - kBaseData - 1) < doc.modules.size()) {
        if (auto text = DescribeModule(doc.modules[size_t(data - kBaseData - 1)]))
            m_description->setText(ToQString(*text));
    }
}

void CParamIoPage::OnTreeItemClick(QTreeWidgetItem* item, unsigned) {
    Describe(item);
}

void CParamIoPage::OnTreeContextMenu(QTreeWidgetItem* item) {
    // Selects the clicked item first, since the commands act on the selection and not on the place
    // of the click. A click beside the items keeps the present selection.
    if (item) m_tree->SelectItem(item);
    if (!SelectedPosition()) return;
    const std::vector<MenuEntry> entries = LoadMenu(ModuleMenuOfFamily(m_context.family));
    if (entries.empty()) return;
    // popup() returns at once, so the menu must outlive this function. The page holds the last one
    // and deletes it when the next is opened.
    delete m_popup;
    m_popup = new QMenu(this);
    m_popup->setObjectName(QString::number(ModuleMenuOfFamily(m_context.family)));
    // Without a model code the insertion rules have nothing to go by.
    FillModuleMenu(*m_popup, entries.front().children, m_modelCode.has_value(),
                   [this](uint32_t id) { OnCommand(id); });
    m_popup->popup(QCursor::pos());
}

QMenu* CParamIoPage::Popup() const {
    // A closed menu still exists until the next one replaces it, so visibility is tested as well.
    return m_popup && m_popup->isVisible() ? m_popup : nullptr;
}

void CParamIoPage::OnCommand(uint32_t id) {
    if (id == kDeleteModuleCommand) {
        OnDeleteModule();
        return;
    }
    const int32_t kind = ModuleKindOfCommand(id);
    const std::optional<int32_t> selected = SelectedPosition();
    // The base unit's position -1 is a valid choice here, as a module may follow it directly; only
    // an absent selection stops the insertion.
    if (kind < 0 || !selected || !m_modelCode) return;
    const int32_t refused = InsertModule(*m_context.doc, *m_modelCode, *selected, kind);
    if (refused) {
        ShowMessage(refused);
    } else {
        FillModuleItems();
        // The refill destroyed the selected item, so the unit chosen before is selected again by
        // its number. With position 2 that is 103, and with the base unit, -1, it is 100.
        m_tree->SelectItem(m_tree->FindItemByData(*selected + kBaseData + 1));
    }
    UpdateBudgetWarning();
}

void CParamIoPage::OnDeleteModule() {
    const std::optional<int32_t> selected = SelectedPosition();
    // The base unit, at position -1, cannot be deleted.
    if (!selected || *selected < 0) return;
    if (!DeleteModule(*m_context.doc, *selected)) return;
    FillModuleItems();
    UpdateBudgetWarning();
    // The selected module no longer exists, so selection and description move to the base unit,
    // which the refill never removes.
    QTreeWidgetItem* base = m_tree->FindItemByData(kBaseData);
    m_tree->SelectItem(base);
    Describe(base);
}

void CParamIoPage::OnModuleSettings() {
    const std::optional<int32_t> selected = SelectedPosition();
    ProjectDocument& doc = *m_context.doc;
    if (!selected || *selected < 0 || size_t(*selected) >= doc.modules.size()) return;
    // A copy of the record keeps both start channels steady while the dialogs run their own event
    // loops.
    const ExpansionModule record = doc.modules[size_t(*selected)];
    const ModuleCatalogueRow* row = FindModuleKind(record.kind);
    if (!row) return;
    // A module with both kinds of channel opens the input dialog first and the output dialog once
    // that is closed, whichever way it was closed. A module with neither gets the digital
    // settings.
    if (row->adChannels > 0) {
        CAdChannelDlg dialog(doc, record.adStart, this);
        dialog.exec();
    }
    if (row->daChannels > 0) {
        CDaChannelDlg dialog(doc, record.daStart, this);
        dialog.exec();
    }
    if (row->adChannels == 0 && row->daChannels == 0) {
        CDigitalModuleDlg dialog(doc, m_context.family, this);
        dialog.exec();
    }
}

// The item number is not used; the settings open for the selected item.
void CParamIoPage::OnTreeDoubleClick(int32_t) {
    OnModuleSettings();
}

void CParamIoPage::OnTreeKeyDown(int key) {
    if (key == Qt::Key_Delete) OnDeleteModule();
}

void CParamIoPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        // Handles Delete when the key event reaches the page itself; OnTreeKeyDown does the same
        // for keys the tree reports.
        OnDeleteModule();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace qv
