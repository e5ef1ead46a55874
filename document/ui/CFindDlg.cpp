/*
 * Gathers a text, a kind of search and a direction and sends them as a FindRequest to the active
 * view. The request comes from m_builder, which remembers between presses whether a search from
 * the beginning has already started; the restart button resets that memory and sends nothing
 * itself. A click on Find next and OnOK both end in OnFindNext, and neither closes the dialog.
 */
#include "document/ui/CFindDlg.h"

#include "document/ReplaceTarget.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

namespace {

// A frame of radio buttons, its title and buttons' texts the find dialog's.
QGroupBox* FindDlgRadioGroup(QWidget* dialog, int title, std::initializer_list<int> radios) {
    auto* box = new QGroupBox(DialogText(CFindDlg::kIdd, title), dialog);
    auto* layout = new QHBoxLayout(box);
    // Each frame gets a button group of its own, so choosing a direction leaves the kind of search
    // as it was.
    auto* group = new QButtonGroup(box);
    for (int id : radios) {
        auto* radio = MakeControl<QRadioButton>(box, id, DialogText(CFindDlg::kIdd, id));
        group->addButton(radio);
        layout->addWidget(radio);
    }
    layout->addStretch();
    return box;
}

} // namespace

CFindDlg::CFindDlg(ReplaceTargetSource target, QWidget* parent)
    : QtDialog(parent), m_target(std::move(target)) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(14);

    auto* fields = new QVBoxLayout;
    fields->setSpacing(10);
    auto* textRow = new QHBoxLayout;
    auto* edit = MakeControl<QLineEdit>(this, kIdText);
    edit->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 28);
    auto* label = new QLabel(DialogText(kIdd, kTextFindWhatLabel), this);
    label->setBuddy(edit);
    textRow->addWidget(label);
    textRow->addWidget(edit);
    fields->addLayout(textRow);
    fields->addWidget(FindDlgRadioGroup(this, kTextKindBox, {kIdDevice, kIdInstruction}));
    // The order of the ids has to match the FindDirection values, since the exchange stores the
    // position of the checked radio, counted from kIdUp.
    fields->addWidget(FindDlgRadioGroup(this, kTextDirectionBox, {kIdUp, kIdDown, kIdFromStart}));
    fields->addStretch();
    layout->addLayout(fields);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    for (int id : {kIdFindNext, kIdRestart, kIdCancel})
        buttons->addWidget(MakeControl<QPushButton>(this, id, DialogText(kIdd, id)));
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* findNext = FindControl<QPushButton>(*this, kIdFindNext);
    findNext->setDefault(true);
    connect(findNext, &QPushButton::clicked, this, [this] { OnFindNext(); });
    connect(FindControl<QPushButton>(*this, kIdRestart), &QPushButton::clicked, this,
            [this] { m_builder.Rearm(); });
}

void CFindDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdText, m_text);
    dx.Radio(kIdUp, m_direction);
    dx.Radio(kIdDevice, m_kind);
}

void CFindDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    FindControl(*this, kIdText)->setFocus(Qt::OtherFocusReason);
}

void CFindDlg::OnOK() {
    OnFindNext();
}

void CFindDlg::OnFindNext() {
    ReplaceTarget* target = m_target ? m_target() : nullptr;
    // Both checks come before m_builder.Next, which changes the builder's state: a press with
    // refused fields or no view must not use up the one search that starts at the beginning.
    if (!UpdateData(true) || !target) return;
    // With the third direction chosen, the first press asks for a search from the beginning and
    // the second for one downwards, though the radio still shows the same choice. The request is
    // kept for LastRequest.
    m_request = m_builder.Next(m_kind, m_direction, m_text);
    target->SendFind(m_request);
}

} // namespace qv
