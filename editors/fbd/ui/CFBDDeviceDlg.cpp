/*
 * Edits the device number, contact form and, where the layout asks for them, coil form and comment
 * of a device element. The constructor builds the controls from the Layout, and OnInitDialog fills
 * them from the fields set before exec(). A derived class names the device kind, which selects the
 * list items, the typing filter and the check in OnOK. Optional controls stay null when left out,
 * so later code tests for them.
 */
#include "editors/fbd/ui/CFBDDeviceDlg.h"

#include "controls/ui/ControlStates.h"
#include "core/element/CElement.h"
#include "core/services/ResourceStrings.h"
#include "editors/fbd/ui/FBDComboTextFilter.h"
#include "editors/fbd/ui/FBDCommentEditor.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// The buttons need consecutive control ids from firstId on. Their ids in the group run from 0, so
// with four buttons the last is firstId + 3 and group id 3.
QGroupBox* MakeRadioGroup(QWidget* dialog, int32_t dialogId, int32_t titleText, int firstId, int count) {
    auto* box = new QGroupBox(DialogText(dialogId, titleText), dialog);
    auto* column = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < count; ++i) {
        auto* button = MakeControl<QRadioButton>(box, firstId + i);
        group->addButton(button, i);
        column->addWidget(button);
    }
    return box;
}

} // namespace

CFBDDeviceDlg::CFBDDeviceDlg(const Layout& layout, QWidget* parent) : QtDialog(parent), m_layout(layout) {
    setObjectName(QString::number(layout.dialogId));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(new QLabel(DialogText(layout.dialogId, kDeviceLabelText), this), 0, 0);
    m_combo = MakeControl<QComboBox>(this, layout.comboId);
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setCompleter(nullptr); // typed text stays as typed
    m_combo->setMinimumWidth(110);
    m_combo->setMaxVisibleItems(20);
    grid->addWidget(m_combo, 0, 1);
    auto* forms = new QHBoxLayout;
    forms->addWidget(MakeRadioGroup(this, layout.dialogId, kContactGroupText, layout.contactFormId, 4));
    if (layout.coilForm)
        forms->addWidget(MakeRadioGroup(this, layout.dialogId, kCoilGroupText, kCoilFormId, 2));
    grid->addLayout(forms, 1, 0, 1, 2);
    // Counts on so that the button row follows whatever is present: row 4 with a comment, row 2
    // without.
    int row = 2;
    if (layout.comment) {
        grid->addWidget(MakeControl<QLabel>(this, kCommentLabelId), row++, 0, 1, 2);
        m_commentEdit = MakeControl<QPlainTextEdit>(this, kCommentEditId);
        m_commentEdit->setFixedHeight(4 * m_commentEdit->fontMetrics().lineSpacing() + 12);
        m_commentEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
        grid->addWidget(m_commentEdit, row++, 0, 1, 2);
        m_commentEditor = new FBDCommentEditor(m_commentEdit);
    }
    grid->addLayout(MakeOkCancelRow(this), row, 0, 1, 2);
    ApplyDialogTexts(this, layout.dialogId);
}

void CFBDDeviceDlg::DoDataExchange(DataExchange& dx) {
    dx.Radio(m_layout.contactFormId, contactForm);
    // Without a coil group there are no buttons to exchange, and coilForm keeps the caller's
    // value.
    if (m_layout.coilForm) dx.Radio(kCoilFormId, coilForm);
}

void CFBDDeviceDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    // DeviceKind is pure virtual, so it is asked here and not in the constructor, where the
    // derived part does not exist yet.
    const FBDDeviceKind kind = DeviceKind();
    setWindowTitle(QString(QLatin1Char(DeviceKindLetter(kind))));
    // The items must be in the list before the current index can select one of them.
    for (const std::string& item : DeviceListItems(kind, family, ranges))
        m_combo->addItem(ToQString(item));
    m_combo->setCurrentIndex(DeviceListItemOf(kind, family, ranges, deviceText));
    m_combo->lineEdit()->setMaxLength(DeviceTextLimit(kind));
    // The filter keeps its own copy of the kind found at opening, since the local variable is gone
    // when the user types.
    new FBDComboTextFilter(m_combo,
                           [kind](const std::string& text) { return DeviceTypingVerdict(kind, text); });
    if (m_commentEdit) {
        // The stored comment is shown even when it cannot be edited.
        const bool linked = element && const_cast<CElement*>(element)->IsInputLinked(0) != 0;
        m_commentEdit->setEnabled(linked);
        FindControl(*this, kCommentLabelId)->setEnabled(linked);
        m_commentEditor->SetComment(comment);
    }
    // Taken after the last control is filled, so that only later changes make HoldsChanges true.
    m_opened = ControlStates(*this);
}

bool CFBDDeviceDlg::HoldsChanges() {
    return ControlStates(*this) != m_opened;
}

void CFBDDeviceDlg::OnOK() {
    if (!UpdateData(true)) return;
    // The kind is asked again here, and the typed text is checked against the same family and
    // ranges that filled the list.
    const FBDDeviceAnswer answer =
        ComposeDeviceText(DeviceKind(), family, ranges, ToCodePage(m_combo->currentText()));
    if (!answer.accepted) {
        Ui().MessageBox(ResourceString(kBadNumberMessage), ResourceString(kBadNumberCaption),
                        MsgBox::IconWarning);
        // The dialog stays open and deviceText is unchanged. Selecting the whole text lets the
        // next typing replace the refused number.
        m_combo->setFocus();
        m_combo->lineEdit()->selectAll();
        return;
    }
    deviceText = answer.deviceText;
    // Without a comment field the caller's comment stays as it was.
    if (m_commentEditor) comment = m_commentEditor->Comment();
    EndDialog(Accepted);
}

} // namespace qv
