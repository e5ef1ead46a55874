/*
 * Edits the modes of the analogue output channels on a copy taken from the document when the
 * dialog is built. One channel is shown at a time: each step to a neighbour first stores the
 * checked button in the copy, then shows the next channel. OK stores the shown channel as well,
 * writes the whole copy back and reports the project as modified.
 */
#include "params/ui/CDaChannelDlg.h"

#include "core/services/ProjectModified.h"
#include "document/ProjectDocument.h"
#include "params/AnalogChannels.h"
#include "params/ChannelModes.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

CDaChannelDlg::CDaChannelDlg(ProjectDocument& doc, int32_t channel, QWidget* parent)
    : QtDialog(parent), m_doc(doc), m_channel(channel), m_channelModes(doc.parameters.daChannelModes) {
    setObjectName(QString::number(kIdd));
    m_group = MakeControl<QGroupBox>(this, kIdGroup);
    m_modes = new QButtonGroup(this);
    auto* modeColumn = new QVBoxLayout(m_group);
    for (size_t code = 0; code < kDaModeButtons.size(); ++code) {
        auto* radio = MakeControl<QRadioButton>(m_group, kDaModeButtons[code]);
        // The button's id is its index in kDaModeButtons, so checkedId() and button() work with
        // the same codes as the mode conversions.
        m_modes->addButton(radio, int(code));
        modeColumn->addWidget(radio);
    }
    auto* buttons = new QHBoxLayout;
    for (int id : {kIdPrevious, kIdNext, kIdOk, kIdCancel}) {
        auto* button = MakeControl<QPushButton>(this, id);
        // Without this, Enter would press Previous or Next while one of them has the focus; it is
        // kept for OK.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        if (id == kIdOk) button->setDefault(true);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_group);
    layout->addLayout(buttons);
    ApplyDialogTexts(this, kIdd);
    connect(FindControl<QPushButton>(*this, kIdNext), &QPushButton::clicked, this,
            [this] { OnNextChannel(); });
    connect(FindControl<QPushButton>(*this, kIdPrevious), &QPushButton::clicked, this,
            [this] { OnPrevChannel(); });
    ShowChannel();
}

void CDaChannelDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    WatchEdits(*m_group);
}

void CDaChannelDlg::ShowChannel() {
    m_group->setTitle(ToQString(ChannelCaption(m_doc.modules, ChannelDirection::Output, m_channel)));
    const int32_t mode = DaShownMode(GetChannelMode(m_channelModes, m_channel));
    // The shown mode must be one of the ids given in the constructor, as button() returns null for
    // an unknown id.
    m_modes->button(mode)->setChecked(true);
}

void CDaChannelDlg::Store() {
    SetChannelMode(m_channelModes, m_channel, StoredModeOf(m_modes->checkedId()));
}

void CDaChannelDlg::OnNextChannel() {
    // Stored before the range test, so a choice made on the last channel is kept even though the
    // dialog stays there.
    Store();
    if (m_channel >= LastChannel(m_doc.modules, ChannelDirection::Output)) return;
    ++m_channel;
    ShowChannel();
}

void CDaChannelDlg::OnPrevChannel() {
    Store();
    // Channels count from 1, so channel 1 is the lower end.
    if (m_channel <= 1) return;
    --m_channel;
    ShowChannel();
}

void CDaChannelDlg::OnOK() {
    Store();
    // The only write to the document; leaving in another way just drops the copy.
    m_doc.parameters.daChannelModes = m_channelModes;
    NotifyProjectModified();
    EndDialog(Accepted);
}

} // namespace qv
