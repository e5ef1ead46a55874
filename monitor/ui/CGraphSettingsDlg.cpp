/*
 * Runs the form that edits the graph monitor's settings held in m_values. The constructor lays out
 * the controls, OnInitDialog fills the two combo boxes and brings the stored values in, and
 * DoDataExchange covers the edit fields and the check box. The channel and edge choices stay
 * outside that exchange: OnInitDialog selects them and OnOK reads them back. OnOK ends the dialog
 * only once both the exchange and CheckGraphSettings have passed.
 */
#include "monitor/ui/CGraphSettingsDlg.h"

#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "monitor/GraphChannelInput.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace qv {

namespace {

// Base of the label ids: addField adds 0 to 5, so the labels run from 0xE000 to 0xE005.
constexpr int kGraphSettingsLabels = 0xE000;

// Maps the field a failed check names to its edit control. None gives 0, and OnOK tests the
// control it looks up before it moves the focus.
int GraphSettingsFieldId(GraphSettingsField field) {
    switch (field) {
    case GraphSettingsField::Period:
        return CGraphSettingsDlg::kIdPeriod;
    case GraphSettingsField::SecondsPerDiv:
        return CGraphSettingsDlg::kIdSecondsPerDiv;
    case GraphSettingsField::Position:
        return CGraphSettingsDlg::kIdPosition;
    case GraphSettingsField::Level:
        return CGraphSettingsDlg::kIdLevel;
    case GraphSettingsField::None:
        break;
    }
    return 0;
}

} // namespace

CGraphSettingsDlg::CGraphSettingsDlg(QWidget* parent) : QtDialog(parent) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    int row = 0;
    // Takes row by reference and advances it only after the field is placed, so a label and its
    // field share a row and the next call starts below them.
    auto addField = [this, grid, &row](int label, QWidget* field) {
        auto* text = MakeControl<QLabel>(this, kGraphSettingsLabels + label);
        text->setBuddy(field);
        grid->addWidget(text, row, 0);
        grid->addWidget(field, row++, 1);
    };
    addField(0, MakeControl<QLineEdit>(this, kIdPeriod));
    addField(1, MakeControl<QLineEdit>(this, kIdSecondsPerDiv));
    grid->addWidget(MakeControl<QCheckBox>(this, kIdTriggerOn), row++, 0, 1, 2);
    m_channel = MakeControl<QComboBox>(this, kIdChannel);
    addField(2, m_channel);
    m_edge = MakeControl<QComboBox>(this, kIdEdge);
    addField(3, m_edge);
    addField(4, MakeControl<QLineEdit>(this, kIdLevel));
    addField(5, MakeControl<QLineEdit>(this, kIdPosition));
    grid->addLayout(MakeOkCancelRow(this), row, 0, 1, 2);
    ApplyDialogTexts(this, kIdd);
    // Qt emits clicked for the user's clicks but not for setChecked, so filling the box from
    // m_values does not start OnTriggerOn.
    connect(FindControl<QCheckBox>(*this, kIdTriggerOn), &QCheckBox::clicked, this,
            &CGraphSettingsDlg::OnTriggerOn);
    // Qt emits activated only for a choice by the user. The selection made in OnInitDialog
    // therefore leaves the stored trigger level alone.
    connect(m_channel, &QComboBox::activated, this, &CGraphSettingsDlg::OnChannelChanged);
}

void CGraphSettingsDlg::DoDataExchange(DataExchange& dx) {
    // A period of no time is the settings check's own refusal; one past 32
    // bits names the periods the field takes.
    dx.Whole(kIdPeriod, m_values.period, 1, INT32_MAX, {ResourceString(kGraphNotPositiveText), {}});
    dx.Check(kIdTriggerOn, m_values.triggerOn);
    dx.Text(kIdPosition, m_values.triggerPos);
    dx.Text(kIdLevel, m_values.triggerLevel);
    dx.Text(kIdSecondsPerDiv, m_values.secondsPerDiv);
}

void CGraphSettingsDlg::OnInitDialog() {
    for (int i = 0; i < 2; ++i)
        m_edge->addItem(ResourceText(kEdgeTexts + i));
    // The item's position stands for the edge: 1 is falling, 0 is the other one.
    m_edge->setCurrentIndex(m_values.triggerEdge == GraphTriggerEdge::Falling ? 1 : 0);
    // Channels are stored from 0 but shown from 1, so triggerChannel 2 is the item numbered 3.
    for (size_t i = 0; i < m_values.channels.size(); ++i)
        m_channel->addItem(ResourceText(kChannelText) + QString::number(i + 1));
    const int32_t channel = m_values.triggerChannel;
    // A stored channel outside the list selects nothing: with three channels, 2 selects the last
    // item and 3 becomes -1.
    m_channel->setCurrentIndex(channel >= 0 && channel < m_channel->count() ? channel : -1);
    OpenGraphSettings(m_values);
    QtDialog::OnInitDialog();
    // Reads the check box, so it has to follow the step that gives the box its stored state.
    EnableTrigger();
    // Comes last so that filling the controls is not itself taken for an edit by HoldsChanges.
    WatchEdits(*this);
}

// Two stages: without channels the check box itself is disabled, and the four trigger fields are
// enabled only with channels and a checked box.
void CGraphSettingsDlg::EnableTrigger() {
    const bool channels = !m_values.channels.empty();
    const bool on = channels && FindControl<QCheckBox>(*this, kIdTriggerOn)->isChecked();
    FindControl(*this, kIdTriggerOn)->setEnabled(channels);
    for (const int id : {int(kIdChannel), int(kIdEdge), int(kIdLevel), int(kIdPosition)})
        FindControl(*this, id)->setEnabled(on);
}

void CGraphSettingsDlg::OnTriggerOn() {
    if (!UpdateData(true)) return;
    EnableTrigger();
}

void CGraphSettingsDlg::OnChannelChanged(int index) {
    if (index < 0 || size_t(index) >= m_values.channels.size()) return;
    // A level belongs to its channel's range, so a new channel replaces the level with its own
    // middle. The channel itself is not stored until OnOK.
    m_values.triggerLevel = GraphChannelMiddle(m_values.channels[size_t(index)]);
    // Only the level is shown anew: what is typed in the other fields stays.
    DataExchange dx(*this, false);
    dx.Text(kIdLevel, m_values.triggerLevel);
}

void CGraphSettingsDlg::OnOK() {
    if (!UpdateData(true)) return;
    // The combo box's index is passed separately because m_values.triggerChannel still holds the
    // channel from opening.
    const GraphSettingsCheck check = CheckGraphSettings(m_values, m_channel->currentIndex());
    if (check.message != 0) {
        ShowMessage(check.message);
        if (auto* edit = FindControl<QLineEdit>(*this, GraphSettingsFieldId(check.field))) {
            edit->setFocus();
            edit->selectAll();
        }
        return;
    }
    // With the trigger off or no channels, the stored channel and edge stay as they were, whatever
    // the disabled combo boxes show.
    if (m_values.triggerOn && !m_values.channels.empty()) {
        m_values.triggerChannel = m_channel->currentIndex();
        m_values.triggerEdge = m_edge->currentIndex();
    }
    EndDialog(Accepted);
}

} // namespace qv
