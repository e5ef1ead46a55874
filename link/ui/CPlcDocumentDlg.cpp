/*
 * Edits the document texts in a table that works as a copy: opening fills it from m_texts, and
 * accepting writes it back. A transfer receives a snapshot of the rows and a shared cancel flag,
 * and its callback puts what was read into both the table and m_texts. m_running keeps a second
 * transfer from starting and the dialog from closing until that callback has come. Code that reads
 * the table commits the open cell editor first, or the text being typed would be missed.
 */
#include "link/ui/CPlcDocumentDlg.h"

#include "controls/ListCtrlHitTestCell.h"
#include "controls/ui/CGridCellEdit.h"
#include "controls/ui/CGridListCtrl.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "link/ui/DialogLabelIds.h"
#include "platform/ByteString.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kNumberHeading = 61573;
constexpr int32_t kTextHeading = 61574;
constexpr int32_t kLabelPrefix = 61575;
// Limit for both the number field and the note; "1,3,5~7" uses 7 of the 10 bytes.
constexpr size_t kNumberFieldBytes = 10;

// Takes the document number, which starts at 1, not the row.
std::string DocumentLabel(int32_t number) {
    return ResourceString(kLabelPrefix) + std::to_string(number);
}

} // namespace

// texts is kept by reference and written to during the dialog's life, so the array must outlive
// it.
CPlcDocumentDlg::CPlcDocumentDlg(Texts& texts, Transfer transfer, QWidget* parent)
    : QtDialog(parent), m_texts(texts), m_transfer(std::move(transfer)) {
    setObjectName(QString::number(kIdd));
    auto* layout = new QVBoxLayout(this);

    auto* jumpRow = new QHBoxLayout;
    m_jump = MakeControl<QComboBox>(this, kIdJump);
    m_jump->setMaxVisibleItems(16);
    // The labels are added on opening: the list grows to the longest.
    m_jump->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* jumpLabel = MakeControl<QLabel>(this, kIdDialogLabel);
    jumpLabel->setBuddy(m_jump);
    jumpRow->addWidget(jumpLabel);
    jumpRow->addWidget(m_jump);
    jumpRow->addStretch(1);
    layout->addLayout(jumpRow);

    m_table = new CGridListCtrl(this);
    SetControlId(m_table, kIdList);
    // Mouse presses in the table come back through OnListLButtonDown.
    m_table->SetOwner(this);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Room for a text of 20 characters beside its label.
    const int charWidth = m_table->fontMetrics().horizontalAdvance(QStringLiteral("W"));
    m_table->setMinimumSize(charWidth * 34, 16 * (m_table->fontMetrics().height() + 4));
    layout->addWidget(m_table);

    auto* fields = new QGridLayout;
    auto* numbers = MakeControl<QLineEdit>(this, kIdNumbers);
    LimitEditText(numbers, kNumberFieldBytes);
    auto* numbersLabel = MakeControl<QLabel>(this, kIdDialogLabel + 1);
    numbersLabel->setBuddy(numbers);
    fields->addWidget(numbersLabel, 0, 0);
    fields->addWidget(numbers, 0, 1);
    fields->addWidget(MakeControl<QPushButton>(this, kIdRead), 0, 2);
    fields->addWidget(MakeControl<QPushButton>(this, kIdWrite), 0, 3);
    auto* note = MakeControl<QLineEdit>(this, kIdNote);
    LimitEditText(note, kNumberFieldBytes);
    auto* noteLabel = MakeControl<QLabel>(this, kIdDialogLabel + 2);
    noteLabel->setBuddy(note);
    fields->addWidget(noteLabel, 1, 0);
    fields->addWidget(note, 1, 1);
    layout->addLayout(fields);

    auto* alignRow = new QHBoxLayout;
    alignRow->addWidget(MakeControl<QLabel>(this, kIdDialogLabel + 3));
    for (int id : {kIdAlignLeft, kIdAlignCenter, kIdAlignRight}) {
        auto* button = MakeControl<QPushButton>(this, id);
        // The buttons never take the focus from the cell being edited.
        button->setFocusPolicy(Qt::NoFocus);
        // An auto-default button could be pressed by Enter in one of the fields.
        button->setAutoDefault(false);
        alignRow->addWidget(button);
    }
    alignRow->addStretch(1);
    layout->addLayout(alignRow);
    layout->addLayout(MakeOkCancelRow(this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ApplyDialogTexts(this, kIdd);

    // Otherwise Enter in the number field could start a transfer.
    for (int id : {kIdRead, kIdWrite})
        FindControl<QPushButton>(*this, id)->setAutoDefault(false);
    connect(FindControl<QPushButton>(*this, kIdRead), &QPushButton::clicked, this,
            [this] { OnTransfer(false); });
    connect(FindControl<QPushButton>(*this, kIdWrite), &QPushButton::clicked, this,
            [this] { OnTransfer(true); });
    connect(FindControl<QPushButton>(*this, kIdAlignLeft), &QPushButton::clicked, this,
            [this] { OnAlign(DocumentAlignment::Left); });
    connect(FindControl<QPushButton>(*this, kIdAlignCenter), &QPushButton::clicked, this,
            [this] { OnAlign(DocumentAlignment::Center); });
    connect(FindControl<QPushButton>(*this, kIdAlignRight), &QPushButton::clicked, this,
            [this] { OnAlign(DocumentAlignment::Right); });
    connect(m_jump, &QComboBox::activated, this, [this](int index) { OnSelectDocument(index); });
}

CPlcDocumentDlg::~CPlcDocumentDlg() {
    // An editor still open loses the focus while the window goes away.
    m_table->SetOwner(nullptr);
    // Asks a transfer still under way to stop. Its callback then finds the QPointer empty and does
    // nothing.
    if (m_cancel) m_cancel->store(true);
}

void CPlcDocumentDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    // Lays the window out now, so that the viewport width read below is the final one.
    layout()->activate();
    ListContent& content = m_table->Content();
    content.fullRowSelect = true;
    m_table->setShowGrid(true);
    const int32_t client = m_table->viewport()->width();
    // The number column takes a fifth of the table, more when its heading
    // or the longest label needs it (the English ones are longer).
    const std::string numberHeading = ResourceString(kNumberHeading);
    const QFontMetrics metrics = m_table->fontMetrics();
    // The last label stands for the longest, having the most digits. With a client width of 500, a
    // heading of 70 and a label of 90, the column gets max(100, 90 + 16) = 106 and the text column
    // the remaining 394.
    const int32_t numberWidth = std::max(
        client / 5, std::max(metrics.horizontalAdvance(ToQString(numberHeading)),
                             metrics.horizontalAdvance(ToQString(DocumentLabel(kDocumentTextCount)))) +
                        16);
    // Column 0 is empty and has no width, which makes the label column 1 and the text column 2.
    m_table->InsertColumn(0, {}, 0);
    m_table->InsertColumn(1, numberHeading, numberWidth);
    m_table->InsertColumn(kTextColumn, ResourceString(kTextHeading), client - numberWidth);
    // Row, jump list index and index in m_texts are the same number, one less than the document
    // number. The other methods rely on this.
    for (int32_t row = 0; row < int32_t(kDocumentTextCount); ++row) {
        const std::string label = DocumentLabel(row + 1);
        m_table->InsertItem(row, {});
        m_table->SetItemText(row, 1, label);
        m_table->SetItemText(row, kTextColumn, m_texts[size_t(row)]);
        m_jump->addItem(ToQString(label));
    }
    m_jump->setCurrentIndex(0);
    // Without a transfer function the table can still be edited and saved.
    if (!m_transfer)
        for (int id : {kIdRead, kIdWrite, kIdNote, kIdNumbers})
            FindControl<QWidget>(*this, id)->setEnabled(false);
}

void CPlcDocumentDlg::OnListLButtonDown(unsigned, Point point) {
    int32_t column = 0;
    const int32_t row = ListCtrlHitTestCell(m_table->Geometry(), point, column);
    if (row >= 0 && column == kTextColumn) EditRow(row);
}

void CPlcDocumentDlg::EditRow(int32_t row) {
    // m_editedRow changes only when an editor really opened. It is kept after the editor closes,
    // so the alignment buttons still act on the row edited last.
    if (CGridCellEdit* editor = m_table->EditSubItem(row, kTextColumn)) {
        LimitEditText(editor, kDocumentBytes);
        m_editedRow = row;
    }
}

void CPlcDocumentDlg::CommitEditor() {
    // The cell being edited counts as typed.
    if (m_table->OpenEditor()) m_table->setFocus(Qt::OtherFocusReason);
}

void CPlcDocumentDlg::OnSelectDocument(int index) {
    if (index < 0) return;
    // Scrolls by the distance from the present top row: from top row 10, index 40 moves 30 rows
    // down and index 4 moves 6 up.
    m_table->ScrollRows(index - m_table->TopIndex());
}

void CPlcDocumentDlg::OnAlign(DocumentAlignment alignment) {
    // No cell has been edited yet, so there is nothing to align.
    if (m_editedRow < 0) return;
    CommitEditor();
    const std::string aligned = AlignDocumentText(m_table->GetItemText(m_editedRow, kTextColumn), alignment);
    // An empty result leaves the cell as it was. The editor is then opened again on the same row,
    // so another alignment can follow.
    if (!aligned.empty()) m_table->SetItemText(m_editedRow, kTextColumn, aligned);
    EditRow(m_editedRow);
}

void CPlcDocumentDlg::OnTransfer(bool write) {
    if (m_running || !m_transfer) return;
    CommitEditor();
    const std::string text = ToCodePage(FindControl<QLineEdit>(*this, kIdNumbers)->text());
    ChosenDocuments chosen;
    // A non-zero result is the message to show; the field is then selected for retyping.
    if (const int32_t message = ParseDocumentNumbers(text, chosen.numbers)) {
        ShowMessage(message);
        if (auto* numbers = FindControl<QLineEdit>(*this, kIdNumbers)) {
            numbers->setFocus(Qt::OtherFocusReason);
            numbers->selectAll();
        }
        return;
    }
    // With no number named, nothing is started and no message appears.
    if (chosen.numbers.empty()) return;
    // All rows go along, not just the chosen ones, so the text of document n is at index n - 1.
    // Edits not yet accepted with OK are included.
    for (int32_t row = 0; row < int32_t(kDocumentTextCount); ++row)
        chosen.texts.push_back(m_table->GetItemText(row, kTextColumn));
    // Each transfer gets a fresh flag, so an earlier cancel cannot stop this one.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    chosen.cancel = m_cancel;
    // Set before the call: if the callback came before m_transfer returned, setting it afterwards
    // would leave the dialog marked as running for good.
    SetRunning(true);
    QPointer<CPlcDocumentDlg> self(this);
    const bool started = m_transfer(write, std::move(chosen), [self, this](ChosenDocumentsResult result) {
        // The dialog may be gone when the result arrives, so this check comes before any member is
        // used.
        if (!self) return;
        // Document 5 goes to row 4 and m_texts[4]. This happens before ok is looked at, so
        // whatever was read is kept even if the transfer failed, and a later Cancel does not undo
        // it.
        for (const auto& [number, read] : result.read) {
            m_table->SetItemText(number - 1, kTextColumn, read);
            m_texts[size_t(number - 1)] = read;
        }
        SetRunning(false);
        if (!result.ok) Ui().MessageBox(result.error, {}, MsgBox::Ok);
    });
    // Nothing was started, so the running state is cleared here instead of in the callback.
    if (!started) SetRunning(false);
}

void CPlcDocumentDlg::SetRunning(bool running) {
    m_running = running;
    // Cancel stays enabled because it is the way to stop the transfer.
    for (int id : {kIdRead, kIdWrite, kIdOk})
        if (auto* button = FindControl<QPushButton>(*this, id)) button->setEnabled(!running);
    // Drops only the dialog's share of the flag; other holders keep theirs.
    if (!running) m_cancel.reset();
}

void CPlcDocumentDlg::CopyRowsToProject() {
    CommitEditor();
    for (int32_t row = 0; row < int32_t(kDocumentTextCount); ++row)
        m_texts[size_t(row)] = m_table->GetItemText(row, kTextColumn);
}

void CPlcDocumentDlg::OnOK() {
    // Closing now would lose the dialog the callback reports to.
    if (m_running) return;
    CopyRowsToProject();
    EndDialog(Accepted);
}

void CPlcDocumentDlg::OnCancel() {
    // While a transfer runs, Cancel stops it between two documents; the
    // dialog closes only once it has ended.
    if (m_running) {
        if (m_cancel) m_cancel->store(true);
        return;
    }
    QtDialog::OnCancel();
}

void CPlcDocumentDlg::closeEvent(QCloseEvent* event) {
    if (m_running) {
        // Only asks the transfer to stop. The window stays, and the user has to close it again
        // once the transfer has ended.
        if (m_cancel) m_cancel->store(true);
        event->ignore();
        return;
    }
    CopyRowsToProject();
    QtDialog::closeEvent(event);
}

} // namespace qv
