/*
 * Sets the mode of one analogue input channel at a time and a filter shared by them, working on
 * copies until OK. The constructor builds the buttons and calls ShowChannel, which puts the
 * current channel's state into them; Store takes it back. Next and Previous store, move m_channel
 * and show again, so a choice reaches the copies only through Store. OnOK stores once more and
 * writes both copies into the project.
 */
#include "params/ui/CAdChannelDlg.h"

#include "core/services/ProjectModified.h"
#include "document/ProjectDocument.h"
#include "params/AnalogChannels.h"
#include "params/ChannelModes.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

CAdChannelDlg::CAdChannelDlg(ProjectDocument& doc, int32_t channel, QWidget* parent)
    : QtDialog(parent), m_doc(doc), m_channel(channel), m_channelModes(doc.parameters.adChannelModes),
      m_filterWord(doc.parameters.adSettingWord) {
    setObjectName(QString::number(kIdd));
    m_group = MakeControl<QGroupBox>(this, kIdGroup);
    m_modes = new QButtonGroup(this);
    auto* modeGrid = new QGridLayout(m_group);
    // A button's id in the group is its index in kAdModeButtons, which ShowChannel and Store rely
    // on. The grid fills downwards, four to a column: index 5 gives row 1, column 1.
    for (size_t code = 0; code < kAdModeButtons.size(); ++code) {
        auto* radio = MakeControl<QRadioButton>(m_group, kAdModeButtons[code]);
        m_modes->addButton(radio, int(code));
        modeGrid->addWidget(radio, int(code) % 4, int(code) / 4);
    }
    m_filterBox = MakeControl<QGroupBox>(this, 0xE000);
    auto* filterRow = new QHBoxLayout(m_filterBox);
    m_filter = new QButtonGroup(this);
    for (int i = 0; i < int(std::size(kFilterButtons)); ++i) {
        auto* radio = MakeControl<QRadioButton>(m_filterBox, kFilterButtons[i]);
        m_filter->addButton(radio, i);
        filterRow->addWidget(radio);
    }
    auto* buttons = new QHBoxLayout;
    for (int id : {kIdPrevious, kIdNext, kIdOk, kIdCancel}) {
        auto* button = MakeControl<QPushButton>(this, id);
        button->setAutoDefault(false);
        buttons->addWidget(button);
        if (id == kIdOk) button->setDefault(true);
    }
    auto* layout = new QVBoxLayout(this);
    // Holds the dialog at its layout's size hint, so it follows the mode buttons that ShowChannel
    // shows or hides.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_group);
    layout->addWidget(m_filterBox);
    layout->addLayout(buttons);
    ApplyDialogTexts(this, kIdd);
    connect(FindControl<QPushButton>(*this, kIdNext), &QPushButton::clicked, this,
            [this] { OnNextChannel(); });
    connect(FindControl<QPushButton>(*this, kIdPrevious), &QPushButton::clicked, this,
            [this] { OnPrevChannel(); });
    ShowChannel();
}

void CAdChannelDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    WatchEdits(*m_group);
    WatchEdits(*m_filterBox);
}

void CAdChannelDlg::ShowChannel() {
    m_group->setTitle(ToQString(ChannelCaption(m_doc.modules, ChannelDirection::Input, m_channel)));
    const ChannelOwner owner = FindChannelOwner(m_doc.modules, ChannelDirection::Input, m_channel);
    const AdModeView view = AdModeViewOf(owner.kind, GetChannelMode(m_channelModes, m_channel));
    for (size_t code = 0; code < kAdModeButtons.size(); ++code) {
        QAbstractButton* button = m_modes->button(int(code));
        button->setVisible(view.visible[code]);
        button->setEnabled(view.enabled[code]);
    }
    // No button chosen when the stored mode's button is hidden.
    m_modes->setExclusive(false);
    // An exclusive group refuses to uncheck its checked button, hence the switch around this loop;
    // without it the previous channel's mode could remain checked.
    for (QAbstractButton* button : m_modes->buttons())
        button->setChecked(false);
    m_modes->setExclusive(true);
    if (view.shownMode >= 0) m_modes->button(view.shownMode)->setChecked(true);
    // A word outside 0 to 3 has no button, so nothing is checked for it; Store then sees -1 and
    // keeps the word as it was.
    if (QAbstractButton* button = m_filter->button(m_filterWord)) button->setChecked(true);
}

void CAdChannelDlg::Store() {
    SetChannelMode(m_channelModes, m_channel, StoredModeOf(m_modes->checkedId()));
    if (m_filter->checkedId() >= 0) m_filterWord = m_filter->checkedId();
}

void CAdChannelDlg::OnNextChannel() {
    Store();
    // Channels count from 1 to LastChannel. Store has already run, so Next on the last channel
    // still keeps the choice.
    if (m_channel >= LastChannel(m_doc.modules, ChannelDirection::Input)) return;
    ++m_channel;
    ShowChannel();
}

void CAdChannelDlg::OnPrevChannel() {
    Store();
    if (m_channel <= 1) return;
    --m_channel;
    ShowChannel();
}

void CAdChannelDlg::OnOK() {
    Store();
    m_doc.parameters.adChannelModes = m_channelModes;
    m_doc.parameters.adSettingWord = m_filterWord;
    NotifyProjectModified();
    EndDialog(Accepted);
}

} // namespace qv
