/*
 * Builds the RS data page, moves its values between the controls and the public members, and packs
 * those members into the settings for the networks. The constructor puts the page's own rows under
 * the shared ones; from then on the check boxes decide which optional fields are enabled. That
 * state also counts on saving, since a closed CRC register is not read. Settings takes the
 * members, not the controls, so the page must be saved with UpdateData(true) first.
 */
#include "wizards/ui/CRsDataPage.h"

#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "wizards/ui/WizardPageControls.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace qv {

namespace {

// A register number edit (with the model's limits) and its index list.
void AddArea(QWidget& page, QGridLayout& grid, int row, int labelId, int areaId, int indexId) {
    grid.addWidget(MakeControl<QLabel>(&page, labelId), row, 0);
    auto* area = MakeControl<QLineEdit>(&page, areaId);
    // With clampLow false a number below the lowest register is left alone while it is typed, as
    // it may still grow; ExchangeRegister passes the lower limit when the page is saved.
    FilterRegisterEdit(*area, false);
    grid.addWidget(area, row, 1);
    auto* index = MakeControl<QComboBox>(&page, indexId);
    FillIndexList(*index);
    grid.addWidget(index, row, 2);
}

// A count: its prefix list and the edit that keeps to it.
void AddCount(QWidget& page, QGridLayout& grid, int row, int labelId, int prefixId, int countId) {
    grid.addWidget(MakeControl<QLabel>(&page, labelId), row, 0);
    auto* prefix = MakeControl<QComboBox>(&page, prefixId);
    FillPrefixList(*prefix);
    grid.addWidget(prefix, row, 1);
    auto* count = MakeControl<QLineEdit>(&page, countId);
    // The filter keeps a reference to the prefix list and reads it at every edit, so the list is
    // made first and must live as long as the edit.
    FilterCountEdit(*count, *prefix);
    grid.addWidget(count, row, 2);
}

} // namespace

CRsDataPage::CRsDataPage(QWidget* parent) : CCommDataPage(parent) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    AddSharedFields(*grid, false);
    // Rows 0 to 5 are left to the shared fields.
    int row = 6;
    for (auto [checkId, editId] :
         {std::pair{kIdStartCharOn, kIdStartChar}, std::pair{kIdEndCharOn, kIdEndChar}}) {
        auto* check = MakeControl<QCheckBox>(this, checkId);
        grid->addWidget(check, row, 0);
        auto* edit = MakeControl<QLineEdit>(this, editId);
        edit->setMaxLength(2);
        // Takes at most two hexadecimal digits: after 1, typing G puts 1 back.
        KeepHexDigits(*edit, 2);
        grid->addWidget(edit, row, 1);
        // clicked comes from the user's action, not from setChecked, so a loaded state needs the
        // separate call in OnInitDialog.
        connect(check, &QCheckBox::clicked, this, [this] { EnableOptionalFields(); });
        ++row;
    }
    auto* crc = MakeControl<QCheckBox>(this, kIdCrcOn);
    grid->addWidget(crc, row++, 0);
    connect(crc, &QCheckBox::clicked, this, [this] { EnableOptionalFields(); });
    AddArea(*this, *grid, row++, 0xE006, kIdCrcSource, kIdCrcSourceIndex);
    AddArea(*this, *grid, row++, 0xE007, kIdCrcResult, kIdCrcResultIndex);
    AddCount(*this, *grid, row++, 0xE008, kIdCrcPrefix, kIdCrcCount);
    // The pages share the frame's height: the fields keep to the top.
    grid->setRowStretch(row, 1);
    ApplyDialogTexts(this, kIdd);
}

void CRsDataPage::DoDataExchange(DataExchange& dx) {
    ExchangeSharedFields(dx);
    dx.Check(kIdStartCharOn, startCharOn);
    dx.Text(kIdStartChar, startChar);
    dx.Check(kIdEndCharOn, endCharOn);
    dx.Text(kIdEndChar, endChar);
    dx.Check(kIdCrcOn, crcOn);
    // The CRC areas are read only while their box is ticked: they are not
    // used otherwise.
    if (ExchangesField(dx, *this, kIdCrcSource)) ExchangeRegister(dx, kIdCrcSource, crcSource);
    // The lists and the count are exchanged even with the CRC off, so they need no open field; a
    // register that is skipped keeps its member's earlier value.
    dx.ComboIndex(kIdCrcSourceIndex, crcSourceIndex);
    if (ExchangesField(dx, *this, kIdCrcResult)) ExchangeRegister(dx, kIdCrcResult, crcResult);
    dx.ComboIndex(kIdCrcResultIndex, crcResultIndex);
    dx.ComboIndex(kIdCrcPrefix, crcPrefix);
    dx.Text(kIdCrcCount, crcCount);
}

void CRsDataPage::OnInitDialog() {
    QtDialog::OnInitDialog();
    EnableOptionalFields();
}

// Fields are disabled, not cleared, so ticking a box again brings back what was typed.
void CRsDataPage::EnableOptionalFields() {
    FindControl(*this, kIdStartChar)->setEnabled(FindControl<QCheckBox>(*this, kIdStartCharOn)->isChecked());
    FindControl(*this, kIdEndChar)->setEnabled(FindControl<QCheckBox>(*this, kIdEndCharOn)->isChecked());
    const bool crc = FindControl<QCheckBox>(*this, kIdCrcOn)->isChecked();
    for (int id :
         {kIdCrcSource, kIdCrcResult, kIdCrcCount, kIdCrcSourceIndex, kIdCrcResultIndex, kIdCrcPrefix})
        FindControl(*this, id)->setEnabled(crc);
}

// Only 1 counts as ticked. The characters, registers and CRC count are passed on even when their
// box is off, with the flag beside them to tell.
wizards::RsDataSettings CRsDataPage::Settings() const {
    wizards::RsDataSettings s;
    s.sendCondition = SendCondition();
    s.startCondition = StartCondition();
    s.sendArea = {sendArea, sendIndex};
    s.sendCount = {sendPrefix, sendCount};
    s.receiveArea = {receiveArea, receiveIndex};
    s.receiveCount = {receivePrefix, receiveCount};
    s.startCharacterOn = startCharOn == 1;
    s.startCharacter = startChar;
    s.endCharacterOn = endCharOn == 1;
    s.endCharacter = endChar;
    s.crcOn = crcOn == 1;
    s.crcSource = {crcSource, crcSourceIndex};
    s.crcResult = {crcResult, crcResultIndex};
    s.crcCount = {crcPrefix, crcCount};
    return s;
}

} // namespace qv
