/*
 * Edits one graph channel as either a bit or a word channel and returns it as GraphChannelFields.
 * The caller sets m_addMode, m_kind and m_fields before the dialog runs; OnInitDialog copies the
 * fields to the page of that kind and loads both pages. OnOK reads the kind back, runs the checks
 * of its page and collects the values in a local copy. m_fields changes only once the range has
 * passed too, so a refused OK leaves the dialog open and the caller's fields intact.
 */
#include "monitor/ui/CGraphChannelDlg.h"

#include "document/MessageText.h"
#include "monitor/MonitorDeviceName.h"
#include "monitor/ui/CBitChannelPage.h"
#include "monitor/ui/CWordChannelPage.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

// A bit channel's edge value as its page shows it: a whole number from 0.
uint32_t BitPageValue(float value) {
    // Cuts fractions and turns negatives and NaN into 0: 3.7 gives 3, -2 gives 0. The cap is the
    // largest float below 2 to the power 32; converting a larger one to uint32_t would be
    // undefined.
    return value > 0.0f ? uint32_t(std::min(value, 4294967040.0f)) : 0u;
}

} // namespace

CGraphChannelDlg::CGraphChannelDlg(const MonitorDeviceLimits& limits, QWidget* parent) : QtDialog(parent) {
    setObjectName(QString::number(kIdd));
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto* kinds = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    for (const int id : {int(kIdBitKind), int(kIdWordKind)}) {
        auto* radio = MakeControl<QRadioButton>(this, id);
        group->addButton(radio);
        kinds->addWidget(radio);
        // clicked comes from the user only, not from setting the radio in code, so OnInitDialog
        // has to call ShowPage itself.
        connect(radio, &QRadioButton::clicked, this, [this, id] { ShowPage(id == kIdBitKind ? 0 : 1); });
    }
    kinds->addStretch();
    column->addLayout(kinds);

    // Both pages share the frame; only the kind's shows.
    auto* frame = MakeControl<QFrame>(this, kIdPageFrame);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* pages = new QStackedLayout(frame);
    m_wordPage = new CWordChannelPage(limits, frame);
    m_bitPage = new CBitChannelPage(limits, frame);
    pages->addWidget(m_wordPage);
    pages->addWidget(m_bitPage);
    column->addWidget(frame);
    column->addLayout(MakeOkCancelRow(this));
    ApplyDialogTexts(this, kIdd);
    // A page's request for OK takes the same way as the dialog's own button, with all its checks.
    for (GraphChannelPage* page :
         {static_cast<GraphChannelPage*>(m_wordPage), static_cast<GraphChannelPage*>(m_bitPage)})
        connect(page, &GraphChannelPage::okRequested, this, [this] { OnOK(); });
}

void CGraphChannelDlg::DoDataExchange(DataExchange& dx) {
    // The bit radio is the first of the group, which makes m_kind 0 for bit and 1 for word.
    dx.Radio(kIdBitKind, m_kind);
}

void CGraphChannelDlg::ShowPage(int32_t kind) {
    auto* pages = static_cast<QStackedLayout*>(FindControl(*this, kIdPageFrame)->layout());
    pages->setCurrentWidget(kind == 0 ? static_cast<QWidget*>(m_bitPage) : m_wordPage);
}

void CGraphChannelDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    setWindowTitle(ResourceText(m_addMode ? kAddTitle : kModifyTitle));
    // Only the page of the kind gets the values; the other keeps its own.
    if (m_kind == 0) {
        m_bitPage->m_device = m_fields.device;
        m_bitPage->m_maximum = BitPageValue(m_fields.maximum);
        m_bitPage->m_minimum = BitPageValue(m_fields.minimum);
    } else {
        m_wordPage->m_device = m_fields.device;
        // Choice 0 stands for 16 bits, choice 1 for 32; OnOK maps them back.
        m_wordPage->m_bitsChoice = m_fields.bits != 16 ? 1 : 0;
        m_wordPage->m_formatChoice = m_fields.format != 0 ? 1 : 0;
        m_wordPage->m_maximum = m_fields.maximum;
        m_wordPage->m_minimum = m_fields.minimum;
    }
    m_bitPage->Load();
    m_wordPage->Load();
    ShowPage(m_kind);
    // Comes after the pages are loaded, so that filling the fields does not count as an edit.
    WatchEdits(*this);
}

void CGraphChannelDlg::OnOK() {
    // Brings the radio's state into m_kind, which may differ from the kind the dialog opened with.
    if (!UpdateData(true)) return;
    GraphChannelFields fields;
    if (m_kind == 0) {
        if (!m_bitPage->OnOK()) return;
        fields.device = UpperMonitorText(m_bitPage->m_device);
        fields.bits = 0;
        fields.format = GraphFormat::Integer;
        // A float holds whole numbers exactly only up to 16777216; 16777217 typed here becomes
        // 16777216.
        fields.maximum = float(m_bitPage->m_maximum);
        fields.minimum = float(m_bitPage->m_minimum);
    } else {
        if (!m_wordPage->OnOK()) return;
        fields.device = UpperMonitorText(m_wordPage->m_device);
        fields.bits = m_wordPage->m_bitsChoice == 1 ? 32 : 16;
        fields.format = m_wordPage->m_formatChoice == 1 ? GraphFormat::Float : GraphFormat::Integer;
        fields.maximum = m_wordPage->m_maximum;
        fields.minimum = m_wordPage->m_minimum;
    }
    // Zero means that the range is accepted; any other value is the id of the message to show.
    if (const int32_t message = GraphRangeMessage(fields.maximum, fields.minimum)) {
        ShowMessage(message);
        return;
    }
    m_fields = fields;
    EndDialog(Accepted);
}

} // namespace qv
