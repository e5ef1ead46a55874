/*
 * Shows the pins of an instruction block as list rows and lets the user change operands, form and
 * comment. OnInitDialog builds m_rows, whose index equals the list row, and copies the caller's
 * texts into the cells. From then on the cells hold the operands, until OnOK copies them back by
 * role. A press on an operand cell arrives in OnListLButtonDown, which opens either the in-cell
 * edit or the pin dialog. Moving the focus to the list commits an open cell edit, so this happens
 * before cells are read back. HoldsChanges compares the shown values with those recorded at
 * opening.
 */
#include "editors/fbd/ui/CFBDBlockDlg.h"

#include "controls/ListCtrlHitTestCell.h"
#include "controls/ui/CEditListCtrl.h"
#include "controls/ui/CListCellEdit.h"
#include "controls/ui/ControlStates.h"
#include "core/element/CElement.h"
#include "core/services/CResTextService.h"
#include "core/services/ResourceStrings.h"
#include "editors/fbd/FBDInstructionWords.h"
#include "editors/fbd/FBDOperandTip.h"
#include "editors/fbd/ui/CFBDPinDlg.h"
#include "editors/fbd/ui/FBDCommentEditor.h"
#include "editors/fbd/ui/FBDDescriptionFont.h"
#include "editors/fbd/ui/FBDOperandTipWindow.h"
#include "instructions/CreateElementByMnemonic.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kPinListWidth = 300;
constexpr int kPinListHeight = 150;

// Gives an empty text when the mnemonic is not in the catalogue (class -1) or no text service
// exists, so callers need no check of their own.
std::string InstructionTipOf(const std::string& mnemonic) {
    const CResTextService* texts = CResTextService::Instance();
    const int32_t cls = CatalogueClassOf(mnemonic, -1);
    return cls < 0 || !texts ? std::string() : texts->FindInstructionTip(cls);
}

} // namespace

CFBDBlockDlg::CFBDBlockDlg(QWidget* parent) : QtDialog(parent) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    // The window follows the layout's size and cannot be resized, so the fixed sizes below decide
    // how large the dialog is.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    m_list = new CEditListCtrl(this);
    SetControlId(m_list, kPinListId);
    m_list->setFixedSize(kPinListWidth, kPinListHeight);
    m_list->SetOwner(this);
    grid->addWidget(m_list, 0, 0, 3, 1);

    auto* forms = MakeControl<QGroupBox>(this, kFormGroupId);
    auto* formColumn = new QVBoxLayout(forms);
    auto* group = new QButtonGroup(forms);
    // The order matters: the 16-bit button comes first and the 32-bit button second, matching
    // doubleWord 0 and 1 in the radio exchange.
    for (int id : {kSixteenBitId, kThirtyTwoBitId}) {
        auto* button = MakeControl<QRadioButton>(forms, id);
        group->addButton(button);
        formColumn->addWidget(button);
    }
    grid->addWidget(forms, 0, 1);
    grid->addWidget(MakeControl<QCheckBox>(this, kPulseId), 1, 1);
    auto* commentColumn = new QVBoxLayout;
    commentColumn->addWidget(MakeControl<QLabel>(this, kCommentLabelId));
    m_commentEdit = MakeControl<QPlainTextEdit>(this, kCommentEditId);
    m_commentEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // High enough for four text lines plus 12 pixels.
    m_commentEdit->setFixedSize(160, 4 * m_commentEdit->fontMetrics().lineSpacing() + 12);
    commentColumn->addWidget(m_commentEdit);
    grid->addLayout(commentColumn, 2, 1);
    m_commentEditor = new FBDCommentEditor(m_commentEdit);

    m_description = MakeControl<QLabel>(this, kDescriptionId);
    m_description->setWordWrap(true);
    m_description->setFixedWidth(kPinListWidth + 170);
    m_description->setMinimumHeight(40);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_description->setFont(FBDDescriptionFont());
    grid->addWidget(m_description, 3, 0, 1, 2);
    grid->addLayout(MakeOkCancelRow(this), 4, 0, 1, 2);
    ApplyDialogTexts(this, kIdd);
    m_tip = new FBDOperandTipWindow(this);
}

CFBDBlockDlg::~CFBDBlockDlg() = default;

void CFBDBlockDlg::DoDataExchange(DataExchange& dx) {
    dx.Radio(kSixteenBitId, doubleWord);
    dx.Check(kPulseId, pulse);
}

// Returns the first row with this role, or -1 when the block has no such pin.
int32_t CFBDBlockDlg::RowOfRole(int32_t role) const {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].role == role) return int32_t(i);
    return -1;
}

void CFBDBlockDlg::OnInitDialog() {
    // Without an element there are no pins to list. The opening values are still recorded, so that
    // HoldsChanges has something to compare with.
    if (!element) {
        QtDialog::OnInitDialog();
        m_opened = ShownValues();
        return;
    }
    m_list->m_pElement = element;
    // The column headings are titles only: no sorting or resizing clicks.
    m_list->horizontalHeader()->setEnabled(false);
    // Column 0 has no width. The name column gets a third and the operand column the remainder, so
    // rounding loses no pixel: a width of 298 gives 99 and 199.
    const int client = m_list->viewport()->width();
    m_list->InsertColumn(0, {}, 0, ColumnFormat::Centre);
    m_list->InsertColumn(1, ResourceString(kOperandNameTitle), client / 3);
    m_list->InsertColumn(2, ResourceString(kOperandTextTitle), client - client / 3);
    const std::string tip = InstructionTipOf(element->m_mnemonic);
    m_rows = BlockPinRows(*element, SplitInstructionTipWords(tip));
    // Input roles 0-3 index inputTexts directly and output roles 100-102 index outputTexts after
    // subtracting 100, so role 101 reads outputTexts[1]. A row with a negative role shows its name
    // but takes no operand.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        FBDBlockPinRow& row = m_rows[i];
        if (row.role >= 0 && row.role < 4) row.text = inputTexts[size_t(row.role)];
        if (row.role >= 100 && row.role < 103) row.text = outputTexts[size_t(row.role - 100)];
        m_list->InsertItem(int32_t(i), {});
        m_list->SetItemText(int32_t(i), 1, row.name);
        if (row.role >= 0) m_list->SetItemText(int32_t(i), 2, row.text);
    }
    setWindowTitle(ToQString(element->m_mnemonic));

    const FBDBlockForms forms = BlockFormControls(element->m_typeCode, element->m_doubleWordForm,
                                                  element->m_pulseForm, element->IsInputLinked(0) != 0);
    // A form the block requires overrides the caller's value. This has to come before
    // QtDialog::OnInitDialog, which puts the values into the controls.
    if (forms.forceDoubleWord) doubleWord = 1;
    if (forms.forcePulse) pulse = 1;
    FindControl(*this, kSixteenBitId)->setEnabled(forms.sixteenBitEnabled);
    FindControl(*this, kThirtyTwoBitId)->setEnabled(forms.thirtyTwoBitEnabled);
    FindControl(*this, kPulseId)->setEnabled(forms.pulseEnabled);
    m_commentEdit->setEnabled(forms.commentEnabled);
    FindControl(*this, kCommentLabelId)->setEnabled(forms.commentEnabled);
    QtDialog::OnInitDialog(); // shows the forms
    m_commentEditor->SetComment(comment);

    const CResTextService* texts = CResTextService::Instance();
    const int32_t cls = CatalogueClassOf(element->m_mnemonic, -1);
    m_description->setText(cls < 0 || !texts ? QString() : ToQString(texts->FindstrDescription(cls)));
    // Recorded last, once the controls and cells are filled; taken earlier, the dialog's own
    // filling would count as a change by the user.
    m_opened = ShownValues();
}

// Reads the controls rather than the public fields, which lag behind until UpdateData. The
// sequence is fixed, so two results can be compared as whole lists. Text in an open cell edit is
// not included until it is committed.
QStringList CFBDBlockDlg::ShownValues() const {
    QStringList values = ControlStates(*FindControl(*this, kFormGroupId));
    values << QString::number(FindControl<QCheckBox>(*this, kPulseId)->isChecked())
           << m_commentEdit->toPlainText();
    for (size_t i = 0; i < m_rows.size(); ++i)
        values << ToQString(m_list->GetItemText(int32_t(i), 2));
    return values;
}

bool CFBDBlockDlg::HoldsChanges() {
    // Commits a cell still being typed in; otherwise its new text would be missed by the
    // comparison.
    m_list->setFocus();
    return ShownValues() != m_opened;
}

void CFBDBlockDlg::HideTrackingTip() {
    // m_tip is null until the last line of the constructor.
    if (m_tip) m_tip->Hide();
}

// Only the operand column of a row with a real role opens an editor. A press on another column,
// below the last row or on a row without a role just moves the focus to the list.
void CFBDBlockDlg::OnListLButtonDown(unsigned /*keyFlags*/, Point point) {
    int32_t column = 0;
    const ListGeometry geometry = m_list->Geometry();
    const int32_t row = ListCtrlHitTestCell(geometry, point, column);
    if (row < 0 || size_t(row) >= m_rows.size() || column != 2 || m_rows[size_t(row)].role < 0 || !element) {
        m_list->setFocus();
        return;
    }
    const int32_t role = m_rows[size_t(row)].role;
    int32_t classNumber = 0;
    int32_t position = 0;
    element->GetCatalogueIndex(classNumber, position, role);
    // Brings doubleWord and pulse up to date with the buttons, because the temporary element below
    // is created from them. They can therefore change even if the dialog is later cancelled, so a
    // caller should read the fields only after Accepted.
    UpdateData(true);
    // The chosen form of the instruction gives the operand rules: MOV with
    // 32-bit chosen answers as DMOV.
    std::unique_ptr<CElement> form = CreateElementByMnemonic(element->m_mnemonic, doubleWord, pulse);
    // If the chosen form's mnemonic is not in the catalogue, the class number of the edited
    // element stays in use.
    if (form) classNumber = CatalogueClassOf(form->m_mnemonic, classNumber);
    // The press is in client coordinates, so the scroll offset is added before it is compared with
    // the column widths: x 200 with the list scrolled by 40 counts as 240. Without a form the cell
    // is edited in place.
    const bool pinDialog = form && ClickOpensPinDialog(point.x + geometry.scrollX,
                                                       geometry.ColumnWidth(0) + geometry.ColumnWidth(1),
                                                       geometry.ColumnWidth(2), element->m_typeCode, role);
    if (pinDialog)
        RunPinDialog(row, role, *form, classNumber, position);
    else
        EditCell(row, role, classNumber, position);
}

// The pin dialog works on the temporary form, not on the edited element. The form belongs to the
// caller and must live until exec() returns.
void CFBDBlockDlg::RunPinDialog(int32_t row, int32_t role, CElement& form, int32_t classNumber,
                                int32_t position) {
    // Comes first so that a pending cell edit is committed before the cell is read below.
    m_list->setFocus();
    HideTrackingTip();
    CFBDPinDlg pin(this);
    pin.role = role;
    pin.element = &form;
    pin.owner = this;
    pin.doubleWord = doubleWord;
    pin.classNumber = classNumber;
    pin.operandPosition = position;
    pin.family = family;
    pin.ranges = ranges;
    const std::string cell = m_list->GetItemText(row, 2);
    // An operand the chosen form does not accept is not handed over; the pin dialog then starts
    // with an empty text. The cell itself keeps its content unless the pin dialog is accepted.
    pin.operandText = form.CheckOperandText(cell, role) ? cell : std::string();
    if (pin.exec() == QDialog::Accepted) m_list->SetItemText(row, 2, pin.operandText);
}

void CFBDBlockDlg::EditCell(int32_t row, int32_t role, int32_t classNumber, int32_t position) {
    CListCellEdit* editor = m_list->EditSubItem(row, 2);
    if (!editor) return;
    editor->SetLimitText(kFBDCellTextLimit);
    editor->m_pElement = element;
    editor->m_nOperand = role;
    // Free-text operands keep their case; others are turned to upper case while typing.
    if (!IsFreeTextOperand(element->m_typeCode, role)) {
        // textEdited reports typing but not setText, so the replacement does not call this again.
        // setText moves the cursor to the end, hence the saved position.
        connect(editor, &QLineEdit::textEdited, editor, [editor](const QString& text) {
            const QString upper = text.toUpper();
            if (upper == text) return;
            const int cursor = editor->cursorPosition();
            editor->setText(upper);
            editor->setCursorPosition(cursor);
        });
    }
    const std::string tip = GetOperandTipText(classNumber, position);
    // Hides a tip left from another cell, which would describe the wrong operand.
    if (tip.empty()) {
        HideTrackingTip();
        return;
    }
    // Row bounds are relative to the list's viewport, while the tip is placed in screen
    // coordinates at the row's top right corner.
    const Rect bounds = m_list->Geometry().RowBounds(row);
    const QPoint topRight = m_list->viewport()->mapToGlobal(QPoint(bounds.right, bounds.top));
    m_tip->ShowAt(tip, topRight);
}

void CFBDBlockDlg::OnOK() {
    // A failed exchange leaves the dialog open with the texts and comment not yet copied.
    if (!UpdateData(true)) return;
    // A cell still being typed in is committed first.
    m_list->setFocus();
    HideTrackingTip();
    comment = m_commentEditor->Comment();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // The reverse of the mapping in OnInitDialog: role 102 goes to outputTexts[2], and rows
        // with a negative role are skipped.
        const int32_t role = m_rows[i].role;
        const std::string text = m_list->GetItemText(int32_t(i), 2);
        if (role >= 0 && role < 4) inputTexts[size_t(role)] = text;
        if (role >= 100 && role < 103) outputTexts[size_t(role - 100)] = text;
    }
    EndDialog(Accepted);
}

void CFBDBlockDlg::OnCancel() {
    HideTrackingTip();
    EndDialog(Rejected);
}

} // namespace qv
