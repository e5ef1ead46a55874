/*
 * Builds the page of serial settings and turns what is chosen there into a condition statement and
 * the fields of a format word. The constructor creates the controls, OnInitDialog fills the baud
 * list for the model family, and DoDataExchange ties the controls to the public fields.
 * EnableStatement and Format read those fields, not the controls, so the page must have been
 * exchanged into them first.
 */
#include "wizards/ui/CCommSettingsPage.h"

#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "wizards/ui/WizardPageControls.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <initializer_list>

namespace qv {

namespace {

// The chosen rate is kept as a position in one of these two lists, so inserting or reordering
// entries changes what an index means: 2 is 1200 here and 19200 in the short list.
const char* const kLongBaudList[] = {"300",   "600",   "1200",  "2400",   "4800",   "9600",  "19200",
                                     "38400", "57600", "76800", "128000", "153600", "307200"};
const char* const kShortBaudList[] = {"4800",   "9600",   "19200",  "38400", "57600",
                                      "115200", "128000", "307000", "500000"};

// A group box of radio buttons in one exchange group.
QGroupBox* RadioGroup(QWidget& page, int boxId, std::initializer_list<int> ids, bool vertical) {
    auto* box = MakeControl<QGroupBox>(&page, boxId);
    QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : new QHBoxLayout(box);
    // The button group lets one radio of the box be checked at a time; the box owns it and deletes
    // it.
    auto* group = new QButtonGroup(box);
    for (int id : ids) {
        auto* radio = MakeControl<QRadioButton>(box, id);
        group->addButton(radio);
        layout->addWidget(radio);
    }
    return box;
}

} // namespace

CCommSettingsPage::CCommSettingsPage(int dialogId, int32_t family, QWidget* parent)
    : QtDialog(parent), m_dialogId(dialogId), m_family(family) {
    setObjectName(QString::number(dialogId));
    // Both defaults select 19200: entry 2 of the short list, entry 6 of the long one. The family
    // test must agree with the one in OnInitDialog that picks the list.
    baudIndex = family >= 3 ? 2 : 6;
    m_column = new QVBoxLayout(this);

    auto* condition = new QGridLayout;
    condition->addWidget(MakeControl<QLabel>(this, 0xE000), 0, 0);
    AddConditionControls(*this, *condition, 0, 1, {kIdMnemonic, kIdLetter, kIdNumber, kIdSpin});
    m_column->addLayout(condition);

    m_column->addWidget(RadioGroup(*this, 0xE001, {1059, 1078, 1079}, true));

    auto* baudBox = MakeControl<QGroupBox>(this, 0xE002);
    auto* baudRow = new QHBoxLayout(baudBox);
    baudRow->addWidget(MakeControl<QLabel>(baudBox, 0xE003));
    auto* baud = MakeControl<QComboBox>(baudBox, kIdBaud);
    baudRow->addWidget(baud);
    m_column->addWidget(baudBox);

    auto* formatBox = MakeControl<QGroupBox>(this, 0xE004);
    auto* formatRow = new QHBoxLayout(formatBox);
    formatRow->addWidget(RadioGroup(*this, 0xE005, {1030, 1044}, true));
    formatRow->addWidget(RadioGroup(*this, 0xE006, {1046, 1048, 1076}, true));
    formatRow->addWidget(RadioGroup(*this, 0xE007, {1052, 1054}, true));
    m_column->addWidget(formatBox);
}

void CCommSettingsPage::ApplyTexts() {
    ApplyDialogTexts(this, m_dialogId);
}

void CCommSettingsPage::DoDataExchange(DataExchange& dx) {
    dx.ComboIndex(kIdMnemonic, mnemonic);
    dx.ComboIndex(kIdLetter, letter);
    dx.Text(kIdNumber, number);
    dx.Radio(kIdPort, port);
    dx.ComboIndex(kIdBaud, baudIndex);
    dx.Radio(kIdDataBits, dataBits);
    dx.Radio(kIdParity, parity);
    dx.Radio(kIdStopBits, stopBits);
}

void CCommSettingsPage::OnInitDialog() {
    auto* baud = FindControl<QComboBox>(*this, kIdBaud);
    // Emptied first, so running this again does not double the rates, and filled before the base
    // class call, because an index can select only an entry that already exists.
    baud->clear();
    if (m_family >= 3)
        for (const char* rate : kShortBaudList)
            baud->addItem(QString::fromLatin1(rate));
    else
        for (const char* rate : kLongBaudList)
            baud->addItem(QString::fromLatin1(rate));
    FindControl(*this, kIdPortCard2)->setEnabled(m_family == 5);
    QtDialog::OnInitDialog();
}

std::string CCommSettingsPage::EnableStatement() const {
    return ConditionStatementOf(mnemonic, letter, number);
}

wizards::CommFormat CCommSettingsPage::Format() const {
    wizards::CommFormat format;
    format.eightDataBits = dataBits == 1;
    // A parity other than 1 or 2 falls to none. The starting fields (data bits 1, parity 0, stop
    // bits 1) give eight data bits, no parity and two stop bits.
    format.parity = parity == 1   ? wizards::CommParity::Odd
                    : parity == 2 ? wizards::CommParity::Even
                                  : wizards::CommParity::None;
    format.twoStopBits = stopBits == 1;
    format.baudIndex = baudIndex;
    return format;
}

CBaudPage::CBaudPage(int32_t family, QWidget* parent) : CCommSettingsPage(kIdd, family, parent) {
    // This page adds nothing to the column, so the texts can be applied as soon as the base
    // constructor is done.
    ApplyTexts();
}

} // namespace qv
