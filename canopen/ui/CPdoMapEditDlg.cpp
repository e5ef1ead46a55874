/*
 * Edits the object mapping of one PDO by taking objects from the upper list into the lower one.
 * Row numbers of the two lists are positions in m_mappable and entries, so the handlers use the
 * selected row as an index and change entries and its list in step. The helpers that add or delete
 * an entry also get mappedLength, which has to match the entries when the dialog opens. OK closes
 * the dialog once no entry is left unmatched, or at once when entriesUnjudged is set.
 */
#include "canopen/ui/CPdoMapEditDlg.h"

#include "canopen/NodeSettings.h"
#include "canopen/PdoMapLengths.h"
#include "canopen/PdoMappingRules.h"
#include "canopen/ui/NodeDialogList.h"
#include "canopen/ui/NodeDialogTexts.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace qv {

using namespace node_texts;

namespace {

constexpr int kMapIndexLabel = 0xE000;
constexpr int kMapNameLabel = 0xE001;
constexpr int kObjectGroup = 0xE002;
constexpr int kEntryGroup = 0xE003;

// Lengths are shown in bits, as the mapping carries them: an entry of a
// single bit shows 1.
std::vector<std::string> EntryRowTexts(const PdoMapEntry& entry) {
    // The order of the texts is the order of the columns that OnInitDialog gives to m_entries.
    return {HexText(entry.objectIndex), HexText(entry.subIndex), std::to_string(MappedBits(entry)),
            entry.name};
}

} // namespace

CPdoMapEditDlg::CPdoMapEditDlg(const std::vector<EdsMappableObject>& mappable, const std::string& direction,
                               QWidget* parent)
    : EditKeepingDialog(parent), m_mappable(MappableForDirection(mappable, direction)) {
    setObjectName(QString::number(kIdd));
    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size its layout asks for and cannot be resized by the user, which suits
    // the fixed sizes of the lists.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* top = new QGridLayout;
    top->addWidget(MakeControl<QLabel>(this, kMapIndexLabel), 0, 0);
    top->addWidget(MakeControl<QLabel>(this, kIndexTextId), 0, 1);
    top->addWidget(MakeControl<QLabel>(this, kMapNameLabel), 0, 2);
    top->addWidget(MakeControl<QLabel>(this, kNameId), 0, 3);
    top->setColumnMinimumWidth(1, 80);
    top->setColumnStretch(3, 1);
    layout->addLayout(top);

    auto* objectGroup = MakeControl<QGroupBox>(this, kObjectGroup);
    auto* objectLayout = new QVBoxLayout(objectGroup);
    m_objects = new NodeDialogList(objectGroup, kObjectListId);
    m_objects->setFixedSize(500, 200);
    objectLayout->addWidget(m_objects);
    layout->addWidget(objectGroup);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int id : {kAddId, kDeleteId}) {
        auto* button = MakeControl<QPushButton>(this, id);
        // Push buttons in a Qt dialog are auto-default unless told otherwise, and Enter could then
        // add or delete an entry instead of confirming the dialog.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* entryGroup = MakeControl<QGroupBox>(this, kEntryGroup);
    auto* entryLayout = new QVBoxLayout(entryGroup);
    m_entries = new NodeDialogList(entryGroup, kEntryListId);
    m_entries->setFixedSize(500, 170);
    entryLayout->addWidget(m_entries);
    layout->addWidget(entryGroup);
    layout->addLayout(MakeOkCancelRow(this));
    ApplyDialogTexts(this, kIdd);

    auto* add = FindControl<QPushButton>(*this, kAddId);
    auto* remove = FindControl<QPushButton>(*this, kDeleteId);
    connect(add, &QPushButton::clicked, this, [this] { OnAddEntry(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDeleteEntry(); });
    // The handler works on the selected row, not on the cell clicked, so a double click and the
    // Add button take the same path and the same checks.
    connect(m_objects, &QTableWidget::cellDoubleClicked, this, [this] { OnAddEntry(); });
    connect(m_objects, &QTableWidget::itemSelectionChanged, this,
            [this, add] { add->setEnabled(m_objects->FirstSelectedRow() >= 0); });
    connect(m_entries, &QTableWidget::itemSelectionChanged, this,
            [this, remove] { remove->setEnabled(m_entries->FirstSelectedRow() >= 0); });
}

void CPdoMapEditDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIndexTextId, indexText);
    dx.Text(kNameId, name);
}

void CPdoMapEditDlg::OnInitDialog() {
    // Both lists are made 500 pixels wide, so one measurement serves both. The objects get five
    // headings but four widths, the name taking the rest: 496 pixels give four columns of 62 and
    // leave 248.
    const int width = m_entries->ClientWidth();
    m_objects->SetColumns({ResourceText(kIndexHeading), ResourceText(kSubIndexHeading),
                           ResourceText(kAccessHeading), ResourceText(kBitLengthHeading),
                           ResourceText(kParameterHeading)},
                          {width / 8, width / 8, width / 8, width / 8});
    // Inserted in the order of m_mappable, without sorting or skipping, because OnAddEntry uses
    // the row as an index into it.
    for (const EdsMappableObject& object : m_mappable)
        m_objects->InsertRow(-1, {HexText(object.index), HexText(object.subIndex), object.accessType,
                                  std::to_string(MappedBits(object)), object.parameterName});
    // The entries have no transmission type of their own (that is the
    // PDO's): the parameter name takes the rest of the width.
    m_entries->SetColumns({ResourceText(kIndexHeading), ResourceText(kSubIndexHeading),
                           ResourceText(kBitLengthHeading), ResourceText(kParameterHeading)},
                          {width / 8, width / 8, width / 8});
    for (const PdoMapEntry& entry : entries)
        m_entries->InsertRow(-1, EntryRowTexts(entry));
    // Nothing is selected yet. The selection handlers connected in the constructor enable each
    // button once its list has a selected row.
    FindControl<QPushButton>(*this, kAddId)->setEnabled(false);
    FindControl<QPushButton>(*this, kDeleteId)->setEnabled(false);
    QtDialog::OnInitDialog();
}

void CPdoMapEditDlg::OnAddEntry() {
    const int row = m_objects->FirstSelectedRow();
    if (row < 0 || row >= int(m_mappable.size())) return;
    // An object of 0 bits has to be stopped here: it would add nothing to the length, so the
    // length limit could not refuse it. The caller's own text, when given, takes the place of the
    // general message.
    if (MappedBits(m_mappable[size_t(row)]) == 0) {
        Ui().MessageBox(unknownBitsRefusal.empty() ? ResourceString(kNoFixedLengthMessage)
                                                   : unknownBitsRefusal);
        return;
    }
    const EdsMappableObject& object = m_mappable[size_t(row)];
    // Worked out before the attempt, because the refusal below reports the length the PDO would
    // have had. It is a 64-bit sum and is capped at INT32_MAX for the message, so the cast cannot
    // wrap to a negative number.
    const int64_t length = MappedLengthWith(entries, mappedLength, object);
    if (!AddMapEntry(entries, mappedLength, object)) {
        // The limit, and what the object would make of it.
        Ui().MessageBox(FormatMessageArgs(kTooLongMessage,
                                          {mappedLength, int32_t(std::min<int64_t>(length, INT32_MAX))}));
        return;
    }
    // The new entry is the last one in entries, so its row is appended too and the positions still
    // agree.
    m_entries->InsertRow(-1, EntryRowTexts(entries.back()));
}

// The entry's own length leaves the mapped length, so the length stays the
// sum of the entries however they were made.
void CPdoMapEditDlg::OnDeleteEntry() {
    const int row = m_entries->FirstSelectedRow();
    if (row < 0 || row >= int(entries.size())) return;
    // The same position is removed from the vector and from the list. Doing only one of the two
    // would make later deletions hit the wrong entry.
    DeleteMapEntry(entries, mappedLength, size_t(row));
    m_entries->removeRow(row);
    // Leaves no neighbouring row selected, so a second click cannot delete an entry the user did
    // not choose.
    m_entries->clearSelection();
    // Set directly as well, since clearing a selection that is already empty sends no signal to
    // the handler that would disable the button.
    FindControl<QPushButton>(*this, kDeleteId)->setEnabled(false);
}

void CPdoMapEditDlg::OnOK() {
    // The results are positions in entries. The comparison uses the objects already filtered by
    // direction, so an entry whose object exists but cannot travel in this direction counts as
    // unmatched too.
    const std::vector<int32_t> unmatched =
        entriesUnjudged ? std::vector<int32_t>() : FindUnmatchedEntries(entries, m_mappable);
    if (!unmatched.empty()) {
        // Points out one entry at a time: with two unmatched, the second is shown at the next OK
        // after the first is gone.
        m_entries->SelectOnly(unmatched.front());
        Ui().MessageBox(ResourceString(kUnmatchedMessage));
        m_entries->setFocus();
        return;
    }
    EndDialog(Accepted);
}

} // namespace qv
