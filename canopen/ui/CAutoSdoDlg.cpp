/*
 * Edits a list of SDO entries through a table and a separate editor dialog. The vector entries and
 * the table rows run in parallel: row i shows entries[i], and each handler changes both so that a
 * selected row can serve as an index. The caller fills entries before the dialog initialises, as
 * OnInitDialog builds the rows from them. The handlers change entries directly, before the dialog
 * itself is closed.
 */
#include "canopen/ui/CAutoSdoDlg.h"

#include "canopen/AutoSdoRules.h"
#include "canopen/ui/CEditSdoDlg.h"
#include "canopen/ui/NodeDialogList.h"
#include "canopen/ui/NodeDialogTexts.h"
#include "core/services/ResourceStrings.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

using namespace node_texts;

namespace {

// The order of the texts must match the columns set in OnInitDialog: index, sub-index, length,
// data.
std::vector<std::string> SdoRowTexts(const AutoSdoEntry& entry) {
    return {entry.index, entry.subIndex, std::to_string(entry.length), entry.data};
}

} // namespace

CAutoSdoDlg::CAutoSdoDlg(QWidget* parent) : EditKeepingDialog(parent) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    m_list = new NodeDialogList(this, kListId);
    m_list->setFixedSize(420, 260);
    grid->addWidget(m_list, 0, 0);
    auto* buttons = new QVBoxLayout;
    for (int id : {kAddId, kEditId, kDeleteId}) {
        auto* button = MakeControl<QPushButton>(this, id);
        // Qt makes push buttons in a dialog auto-default; switched off, Enter does not trigger one
        // of these because it has the focus.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1);
    grid->addLayout(MakeOkCancelRow(this), 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    ApplyDialogTexts(this, kIdd);
    connect(FindControl<QPushButton>(*this, kAddId), &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(FindControl<QPushButton>(*this, kDeleteId), &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(FindControl<QPushButton>(*this, kEditId), &QPushButton::clicked, this, [this] { OnEdit(); });
}

void CAutoSdoDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    // Three columns take a fifth each and the data column two fifths. Integer division rounds
    // down, so the sum never exceeds the width: 418 gives 83 + 83 + 83 + 167 = 416.
    const int width = m_list->ClientWidth();
    m_list->SetColumns({ResourceText(kIndexHeading), ResourceText(kSubIndexHeading),
                        ResourceText(node_texts::kSdoLengthHeading),
                        ResourceText(node_texts::kSdoDataHeading)},
                       {width / 5, width / 5, width / 5, width * 2 / 5});
    for (const AutoSdoEntry& entry : entries)
        m_list->InsertRow(-1, SdoRowTexts(entry));
}

void CAutoSdoDlg::OnAdd() {
    // Tested before the editor opens, so the user does not fill in an entry that could not be
    // added.
    if (m_list->rowCount() >= int(kMaxAutoSdos)) {
        Ui().MessageBox(ResourceString(kListFullMessage));
        return;
    }
    CEditSdoDlg editor(this);
    if (editor.exec() != Accepted) return;
    const AutoSdoEntry entry{editor.index, editor.subIndex, editor.length, editor.data};
    m_list->InsertRow(-1, SdoRowTexts(entry));
    entries.push_back(entry);
}

void CAutoSdoDlg::OnDelete() {
    const int row = m_list->FirstSelectedRow();
    // A negative row means there is nothing to delete; the upper bound keeps the erase inside the
    // vector.
    if (row < 0 || row >= int(entries.size())) return;
    entries.erase(entries.begin() + row);
    m_list->removeRow(row);
}

void CAutoSdoDlg::OnEdit() {
    const int row = m_list->FirstSelectedRow();
    if (row < 0 || row >= int(entries.size())) return;
    // This reference is held while the editor runs, so entries must not grow or shrink until the
    // assignment below.
    AutoSdoEntry& entry = entries[size_t(row)];
    CEditSdoDlg editor(this);
    // The editor works on copies, so cancelling leaves both the entry and its row as they were.
    editor.index = entry.index;
    editor.subIndex = entry.subIndex;
    editor.length = entry.length;
    editor.data = entry.data;
    if (editor.exec() != Accepted) return;
    entry = {editor.index, editor.subIndex, editor.length, editor.data};
    m_list->SetRowTexts(row, SdoRowTexts(entry));
}

} // namespace qv
