/*
 * Edits one SDO write, keeping two forms of its data: data as stored and m_shownData as the edit
 * shows it. OnInitDialog derives the shown form before the fields load, and OnOK converts back
 * through CheckSdoEntry. The length field is also watched during typing and falls back to
 * m_lastLength, the last value that passed.
 */
#include "canopen/ui/CEditSdoDlg.h"

#include "canopen/AutoSdoRules.h"
#include "canopen/ui/HexEditValidator.h"
#include "core/services/ResourceStrings.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace qv {

namespace {

constexpr int kSdoIndexLabel = 0xE000;
constexpr int kSdoSubIndexLabel = 0xE001;
constexpr int kSdoLengthLabel = 0xE002;
constexpr int kSdoDataLabel = 0xE003;

} // namespace

CEditSdoDlg::CEditSdoDlg(QWidget* parent) : EditKeepingDialog(parent) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    const std::pair<int, int> rows[] = {{kSdoIndexLabel, kIndexId},
                                        {kSdoSubIndexLabel, kSubIndexId},
                                        {kSdoLengthLabel, kLengthId},
                                        {kSdoDataLabel, kDataId}};
    int row = 0;
    for (const auto& [label, id] : rows) {
        grid->addWidget(MakeControl<QLabel>(this, label), row, 0);
        auto* edit = MakeControl<QLineEdit>(this, id);
        edit->setMinimumWidth(id == kDataId ? 260 : 120);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    grid->addLayout(MakeOkCancelRow(this), row, 0, 1, 2);
    ApplyDialogTexts(this, kIdd);
    // The length is left out of the hexadecimal filters because it is decimal; OnLengthEdited
    // guards it instead.
    FilterHexWhileTyping(FindControl<QLineEdit>(*this, kIndexId), kSdoIndexDigits);
    FilterHexWhileTyping(FindControl<QLineEdit>(*this, kSubIndexId), kSdoSubIndexDigits);
    FilterHexWhileTyping(FindControl<QLineEdit>(*this, kDataId), kSdoDataChars, true);
    m_length = FindControl<QLineEdit>(*this, kLengthId);
    // textEdited is not emitted by setText, so putting the old length back in OnLengthEdited does
    // not call it again.
    connect(m_length, &QLineEdit::textEdited, this, [this] { OnLengthEdited(); });
}

// Exchanges m_shownData, never data, so the stored form stays untouched until the whole entry has
// passed in OnOK.
void CEditSdoDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kDataId, m_shownData);
    dx.Text(kIndexId, index);
    dx.Whole(kLengthId, length, kMinSdoLength, kMaxSdoLength);
    dx.Text(kSubIndexId, subIndex);
}

void CEditSdoDlg::OnInitDialog() {
    // The base class call loads the fields, so the shown data must be ready before it, and the
    // length can be read back as the first good value only after it.
    m_shownData = ShownSdoData(data);
    QtDialog::OnInitDialog();
    m_lastLength = m_length->text();
}

// A length that is not a whole number from 1 to 8 is reported as it is
// typed, and the length before it comes back.
void CEditSdoDlg::OnLengthEdited() {
    const QString text = m_length->text();
    // Clearing the field is a normal step towards a new length, so it is neither reported nor
    // remembered.
    if (text.isEmpty()) return;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok && value >= kMinSdoLength && value <= kMaxSdoLength) {
        m_lastLength = text;
        return;
    }
    // Called for its message, as the value has already failed. With "1" in the field, typing a 2
    // after it gives 12, above 8: the message appears, "1" returns and is selected, ready to be
    // overtyped.
    UpdateData(true);
    m_length->setText(m_lastLength);
    m_length->setFocus();
    m_length->selectAll();
}

void CEditSdoDlg::OnOK() {
    if (!UpdateData(true)) return;
    std::string stored;
    // The result goes to a local string, so a refused entry leaves data as it was.
    const SdoEntryFault fault = CheckSdoEntry(index, subIndex, length, m_shownData, stored);
    if (fault != SdoEntryFault::None) {
        // Faults tied to no single empty field give 0: the message appears and the focus is not
        // moved.
        const int focus = fault == SdoEntryFault::EmptyIndex      ? kIndexId
                          : fault == SdoEntryFault::EmptySubIndex ? kSubIndexId
                          : fault == SdoEntryFault::EmptyData     ? kDataId
                                                                  : 0;
        Ui().MessageBox(ResourceString(SdoEntryFaultMessage(fault)));
        if (auto* edit = focus ? FindControl<QLineEdit>(*this, focus) : nullptr) edit->setFocus();
        return;
    }
    data = stored;
    // Brings the shown text back in step with the accepted data before the dialog closes.
    m_shownData = ShownSdoData(data);
    UpdateData(false);
    EndDialog(Accepted);
}

} // namespace qv
