/*
 * Turns button presses into find and replace requests for whichever editor view is active at that
 * moment. A press first reads the fields into the members with UpdateData and goes no further when
 * that fails or no view is there; the request is then built from the members. Find next and
 * Replace send one request, while the two series buttons hand the typed pair to SendReplaceSeries,
 * which calls back with the requests to send. The replace paths end by marking the project
 * modified. The text-change handlers merely switch buttons on and off and leave the members alone.
 */
#include "document/ui/CDeviceReplaceDlg.h"

#include "document/ReplaceTarget.h"
#include "platform/ByteString.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

namespace {

// Whether an edit holds more than white space.
bool HasText(const QWidget& dialog, int id) {
    // Blanks alone count as no text, and so does a missing edit.
    const auto* edit = FindControl<QLineEdit>(dialog, id);
    return edit && !Trim(ToCodePage(edit->text())).empty();
}

} // namespace

CDeviceReplaceDlg::CDeviceReplaceDlg(ReplaceTargetSource target, std::function<void()> markModified,
                                     QWidget* parent)
    : QtDialog(parent), m_target(std::move(target)), m_markModified(std::move(markModified)) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(14);

    auto* fields = new QVBoxLayout;
    fields->setSpacing(10);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    const int editWidth = fontMetrics().horizontalAdvance(QLatin1Char('0')) * 22;
    int row = 0;
    for (auto [id, text] : {std::pair{kIdOldDevice, kTextOldDeviceLabel},
                            {kIdNewDevice, kTextNewDeviceLabel},
                            {kIdScope, kTextScopeLabel}}) {
        auto* edit = MakeControl<QLineEdit>(this, id);
        edit->setMinimumWidth(editWidth);
        auto* label = new QLabel(DialogText(kIdd, text), this);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    fields->addLayout(grid);

    auto* lower = new QHBoxLayout;
    auto* box = new QGroupBox(DialogText(kIdd, kTextDirectionBox), this);
    auto* radios = new QHBoxLayout(box);
    // The group makes the two radios exclude each other. Their order matters: the exchange treats
    // m_direction as a position counted from kIdUp, so up is 0 and down, the default, is 1.
    auto* group = new QButtonGroup(this);
    for (int id : {kIdUp, kIdDown}) {
        auto* radio = MakeControl<QRadioButton>(box, id, DialogText(kIdd, id));
        group->addButton(radio);
        radios->addWidget(radio);
    }
    lower->addWidget(box);
    lower->addWidget(MakeControl<QCheckBox>(this, kIdKeepComments, DialogText(kIdd, kIdKeepComments)), 0,
                     Qt::AlignBottom);
    lower->addStretch();
    fields->addLayout(lower);
    fields->addStretch();
    layout->addLayout(fields);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    for (int id : {kIdFindNext, kIdReplace, kIdReplaceAll, kIdReplaceInProgram, kIdCancel})
        buttons->addWidget(MakeControl<QPushButton>(this, id, DialogText(kIdd, id)));
    buttons->addStretch();
    layout->addLayout(buttons);

    // Find next is not connected here: it has the id of the OK button, 1, and its press arrives
    // through OnOK.
    connect(FindControl<QPushButton>(*this, kIdReplace), &QPushButton::clicked, this,
            [this] { OnReplace(); });
    connect(FindControl<QPushButton>(*this, kIdReplaceAll), &QPushButton::clicked, this,
            [this] { OnReplaceSeries(ReplaceParam::All); });
    connect(FindControl<QPushButton>(*this, kIdReplaceInProgram), &QPushButton::clicked, this,
            [this] { OnReplaceSeries(ReplaceParam::InProgram); });
    connect(FindControl<QLineEdit>(*this, kIdOldDevice), &QLineEdit::textChanged, this,
            [this] { OnChangeOldDevice(); });
    connect(FindControl<QLineEdit>(*this, kIdNewDevice), &QLineEdit::textChanged, this,
            [this] { OnChangeNewDevice(); });
}

void CDeviceReplaceDlg::DoDataExchange(DataExchange& dx) {
    dx.Radio(kIdUp, m_direction);
    dx.Text(kIdNewDevice, m_newDevice);
    dx.Text(kIdOldDevice, m_oldDevice);
    dx.Check(kIdKeepComments, m_keepComments);
    // The scope is a number, so text that cannot be read as one can make UpdateData fail, and the
    // press then sends nothing.
    dx.Text(kIdScope, m_scope);
}

void CDeviceReplaceDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    // The buttons start disabled and are opened by the text-change handlers: Find next depends on
    // the old device, the three replace buttons on the new one.
    for (int id : {kIdFindNext, kIdReplace, kIdReplaceAll, kIdReplaceInProgram})
        FindControl(*this, id)->setEnabled(false);
    FindControl(*this, kIdOldDevice)->setFocus(Qt::OtherFocusReason);
}

void CDeviceReplaceDlg::OnOK() {
    OnFindNext();
}

// Only the edit that changed is looked at: reading every field here would
// refuse a half-typed scope while the user types a device.
void CDeviceReplaceDlg::OnChangeOldDevice() {
    FindControl(*this, kIdFindNext)->setEnabled(HasText(*this, kIdOldDevice));
}

void CDeviceReplaceDlg::OnChangeNewDevice() {
    const bool enable = HasText(*this, kIdNewDevice);
    for (int id : {kIdReplace, kIdReplaceAll, kIdReplaceInProgram})
        FindControl(*this, id)->setEnabled(enable);
}

ReplaceTarget* CDeviceReplaceDlg::Target() const {
    // Calling an empty std::function throws, so a dialog built without a source is treated like
    // one without an active view.
    return m_target ? m_target() : nullptr;
}

void CDeviceReplaceDlg::OnFindNext() {
    // The view is not asked for at all when the fields are refused.
    if (!UpdateData(true) || !Target()) return;
    // A device search in the chosen direction.
    Target()->SendFind(FindRequest{m_direction, m_oldDevice});
}

void CDeviceReplaceDlg::OnReplace() {
    if (!UpdateData(true) || !Target()) return;
    // A single replace passes the keep-comments flag alone, 1 or 0, with no extent added.
    Target()->SendReplace(ReplaceRequest{m_direction, m_oldDevice, m_newDevice}, KeepCommentsParam());
    if (m_markModified) m_markModified();
}

void CDeviceReplaceDlg::OnReplaceSeries(int32_t extent) {
    if (!UpdateData(true) || !Target()) return;
    // One number carries both choices: with the comments kept, Replace all sends ReplaceParam::All
    // + 1, otherwise ReplaceParam::All itself.
    const int32_t param = KeepCommentsParam() + extent;
    // The pair is counted up on both sides together: after D0 by D10 comes D1 by D11, as far as
    // the scope allows.
    SendReplaceSeries(ReplaceRequest{m_direction, m_oldDevice, m_newDevice}, m_scope,
                      [this, param](const ReplaceRequest& request) {
                          // The view is asked for again at each request instead of being held
                          // across the series, because the active view may be gone by then; that
                          // request is then dropped.
                          if (ReplaceTarget* target = Target()) target->SendReplace(request, param);
                      });
    // One mark covers the whole series, however many requests it sent.
    if (m_markModified) m_markModified();
}

} // namespace qv
