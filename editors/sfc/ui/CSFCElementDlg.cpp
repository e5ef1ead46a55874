/*
 * Fills a small form from a setup record and writes the user's entry back into the same record.
 * OnInitDialog loads the fields and remembers them as first shown; from then on a change of kind
 * decides which fields are enabled, and typing keeps the name within its limit. OnOK checks the
 * number, then the kind, stores the entry and offers it to onApply. A row of the kind list is also
 * the index into m_listKinds, so the two must keep the same order.
 */
#include "editors/sfc/ui/CSFCElementDlg.h"

#include "platform/DialogData.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cstdlib>

namespace qv {

namespace {

// Labels of the three fields (texts without a control of their own).
constexpr int32_t kSfcDlgKindLabel = 0xE000;
constexpr int32_t kSfcDlgNumberLabel = 0xE001;
constexpr int32_t kSfcDlgNameLabel = 0xE002;
// The message of an OK without a kind.
constexpr int32_t kSfcDlgNoKind = 61663;
constexpr int32_t kSfcDlgLargestNumber = 4096;

// Cuts only spaces and tabs from both ends: " A1 " has first 1 and last 2, so 2 - 1 + 1 = 2
// characters stay. Blank text gives an empty string.
std::string SfcTrimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

CSFCElementDlg::CSFCElementDlg(const SfcElementDialogSetup& setup, QWidget* parent)
    : EditsDialog(parent), m_setup(setup) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_kinds = MakeControl<QComboBox>(this, kIdKind);
    m_number = MakeControl<QLineEdit>(this, kIdNumber);
    m_name = MakeControl<QLineEdit>(this, kIdName);
    form->addRow(DialogText(kIdd, kSfcDlgKindLabel), m_kinds);
    form->addRow(DialogText(kIdd, kSfcDlgNumberLabel), m_number);
    form->addRow(DialogText(kIdd, kSfcDlgNameLabel), m_name);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MakeControl<QPushButton>(this, 1, ResourceText(kOkButtonText)));
    buttons->addWidget(MakeControl<QPushButton>(this, 2, ResourceText(kCancelButtonText)));
    layout->addLayout(buttons);
    m_name->setMinimumWidth(220);
    connect(m_kinds, &QComboBox::currentIndexChanged, this, [this] { UpdateFieldStates(); });
    // textEdited reports the user's edits but not setText, so OnNameChanged can write the
    // shortened name without calling itself again.
    connect(m_name, &QLineEdit::textEdited, this, [this] { OnNameChanged(); });
}

void CSFCElementDlg::OnInitDialog() {
    EditsDialog::OnInitDialog();
    m_listKinds = SfcOfferedKinds(m_setup.offered);
    m_kinds->clear();
    for (const int32_t kind : m_listKinds)
        m_kinds->addItem(ResourceText(SfcKindLabelId(kind)));
    // The entry of the current kind, else the first.
    int32_t index = 0;
    for (size_t i = 0; i < m_listKinds.size(); ++i)
        if (m_listKinds[i] == m_setup.kind) index = int32_t(i);
    m_kinds->setCurrentIndex(index);
    // atoi gives 0 for an empty or non-numeric text, and "007" shows as 7.
    m_number->setText(QString::number(std::atoi(m_setup.number.c_str())));
    if (m_setup.edit) {
        m_name->setText(QStringOfText(m_setup.name));
    }
    // Called outright because setCurrentIndex sends no signal when the row is already current, as
    // row 0 is after the first addItem.
    UpdateFieldStates();
    if (m_setup.lock) {
        m_kinds->setEnabled(false);
        m_number->setEnabled(false);
    }
    // Taken last, so that the values filled in above do not count as changes.
    m_openedKind = m_kinds->currentIndex();
    m_openedNumber = m_number->text();
    m_openedName = m_name->text();
}

bool CSFCElementDlg::HoldsChanges() {
    return EditsDialog::HoldsChanges() || m_kinds->currentIndex() != m_openedKind ||
           m_number->text() != m_openedNumber || m_name->text() != m_openedName;
}

void CSFCElementDlg::UpdateFieldStates() {
    const int32_t index = m_kinds->currentIndex();
    // An emptied list has index -1, which must not reach m_listKinds.
    if (index < 0 || size_t(index) >= m_listKinds.size()) return;
    const SfcElementFieldStates states = SfcFieldStatesOf(m_listKinds[size_t(index)]);
    m_number->setEnabled(states.number && !m_setup.lock);
    m_name->setEnabled(states.name);
}

void CSFCElementDlg::OnNameChanged() {
    // The name never grows past what the element record holds; a typed
    // character that would pass it is taken back at once.
    const std::string text = TextOfQString(m_name->text());
    const std::string limited = SfcLimitName(text);
    if (limited == text) return;
    // Read before setText, which moves the caret to the end: a character too many that left it at
    // 5 puts it back at 4.
    const int caret = m_name->cursorPosition();
    m_name->setText(QStringOfText(limited));
    m_name->setCursorPosition(std::max(0, std::min(caret - 1, int(m_name->text().size()))));
}

void CSFCElementDlg::OnOK() {
    bool ok = false;
    const int number = m_number->text().trimmed().toInt(&ok);
    // toInt also fails on empty or overflowing text; 0 and 4096 pass, 4097 does not.
    if (!ok || number < 0 || number > kSfcDlgLargestNumber) {
        Ui().MessageBox(IntegerRangeMessage(0, kSfcDlgLargestNumber), {}, MsgBox::Ok | MsgBox::IconWarning);
        m_number->setFocus();
        m_number->selectAll();
        return;
    }
    m_setup.number = std::to_string(number);
    const int32_t index = m_kinds->currentIndex();
    if (index < 0 || size_t(index) >= m_listKinds.size()) {
        Ui().MessageBox(ToCodePage(ResourceText(kSfcDlgNoKind)));
        return;
    }
    m_setup.kind = m_listKinds[size_t(index)];
    // Trimming comes before the limit, so leading blanks take no room from the name.
    m_setup.name = SfcLimitName(SfcTrimmed(TextOfQString(m_name->text())));
    // m_setup already holds the entry here, so onApply reads the new values through the accessors;
    // after a refusal the next OK overwrites them.
    if (onApply && !onApply(*this)) {
        activateWindow();
        m_number->setFocus();
        return;
    }
    EditsDialog::OnOK();
}

} // namespace qv
