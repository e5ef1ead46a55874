/*
 * Edits one word channel by moving values between the page's members and its controls. Load shows
 * the members; OnOK reads the controls back into them and tells whether the input is accepted.
 * DoDataExchange serves both directions, chosen by the flag given to DataExchange. OnFormat keeps
 * the 16-bit choice out of reach while floating point is selected.
 */
#include "monitor/ui/CWordChannelPage.h"

#include "monitor/GraphChannelInput.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

namespace qv {

namespace {

// Labels 0 to 2 belong to the edits; 3 and 4 are the titles of the radio boxes.
constexpr int kWordPageLabels = 0xE000;

// A group box of two radio buttons, one exclusive group.
QGroupBox* WordPageRadios(QWidget* page, int title, int first, int second) {
    auto* box = new QGroupBox(DialogText(CWordChannelPage::kIdd, title), page);
    auto* row = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (const int id : {first, second}) {
        auto* radio = MakeControl<QRadioButton>(box, id);
        group->addButton(radio);
        row->addWidget(radio);
    }
    return box;
}

} // namespace

CWordChannelPage::CWordChannelPage(const MonitorDeviceLimits& limits, QWidget* parent)
    : GraphChannelPage(kIdd, limits, parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    auto addEdit = [this, grid](int label, int id, int row) {
        auto* text = MakeControl<QLabel>(this, kWordPageLabels + label);
        auto* edit = MakeControl<QLineEdit>(this, id);
        // With a buddy set, the label's mnemonic key moves the focus to the edit.
        text->setBuddy(edit);
        grid->addWidget(text, row, 0);
        grid->addWidget(edit, row, 1);
    };
    addEdit(0, kIdDevice, 0);
    grid->addWidget(WordPageRadios(this, kWordPageLabels + 3, kIdBits16, kIdBits32), 1, 0, 1, 2);
    grid->addWidget(WordPageRadios(this, kWordPageLabels + 4, kIdIntegerFormat, kIdFloatFormat), 2, 0, 1, 2);
    addEdit(1, kIdMaximum, 3);
    addEdit(2, kIdMinimum, 4);
    grid->setRowStretch(5, 1);
    ApplyDialogTexts(this, kIdd);
    // clicked is not emitted when code calls setChecked, so checking a button that way does not
    // run OnFormat.
    connect(FindControl<QRadioButton>(*this, kIdFloatFormat), &QRadioButton::clicked, this,
            [this] { OnFormat(true); });
    connect(FindControl<QRadioButton>(*this, kIdIntegerFormat), &QRadioButton::clicked, this,
            [this] { OnFormat(false); });
}

void CWordChannelPage::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdDevice, m_device);
    dx.Radio(kIdBits16, m_bitsChoice);
    dx.Radio(kIdIntegerFormat, m_formatChoice);
    dx.Text(kIdMaximum, m_maximum);
    dx.Text(kIdMinimum, m_minimum);
}

void CWordChannelPage::Load() {
    DataExchange dx(*this, false);
    DoDataExchange(dx);
    // A float takes 32 bits: the 16-bit choice stays off while it is chosen.
    FindControl<QRadioButton>(*this, kIdBits16)->setEnabled(m_formatChoice == 0);
}

void CWordChannelPage::OnFormat(bool floating) {
    if (floating) {
        // The controls are read first, because Load writes the members back to them and would undo
        // a device or range just typed.
        DataExchange read(*this, true);
        DoDataExchange(read);
        m_bitsChoice = 1;
        m_formatChoice = 1;
        Load();
        return;
    }
    // Going back to integer leaves 32 bits selected until the user changes it; the members follow
    // in OnOK.
    FindControl<QRadioButton>(*this, kIdBits16)->setEnabled(true);
}

bool CWordChannelPage::OnOK() {
    DataExchange dx(*this, true);
    // The members take the typed values before the device is checked, so m_device can hold a
    // refused text after false.
    DoDataExchange(dx);
    if (dx.Failed()) return false;
    // A refused device keeps the dialog open without a word.
    return IsGraphWordDevice(m_device, m_limits, m_bitsChoice == 1);
}

} // namespace qv
