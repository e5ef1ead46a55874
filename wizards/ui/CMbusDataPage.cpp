#include "wizards/ui/CMbusDataPage.h"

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
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <tuple>
#include <utility>

namespace qv {

CMbusDataPage::CMbusDataPage(int32_t family, QWidget* parent) : QtDialog(parent), m_family(family) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    grid->addWidget(MakeControl<QLabel>(this, 0xE000), 0, 0);
    AddConditionControls(*this, *grid, 0, 1, {kIdSendMnemonic, kIdSendLetter, kIdSendNumber, kIdSendSpin});
    grid->addWidget(MakeControl<QLabel>(this, 0xE001), 1, 0);
    AddConditionControls(*this, *grid, 1, 1,
                         {kIdStartMnemonic, kIdStartLetter, kIdStartNumber, kIdStartSpin});
    // Another letter starts its number again from 0.
    for (auto [letterId, numberId] :
         {std::pair{kIdSendLetter, kIdSendNumber}, std::pair{kIdStartLetter, kIdStartNumber}}) {
        auto* number = FindControl<QLineEdit>(*this, numberId);
        connect(FindControl<QComboBox>(*this, letterId), qOverload<int>(&QComboBox::activated), number,
                [number] { number->setText(QStringLiteral("0")); });
    }
    int row = 2;
    for (auto [labelId, areaId, indexId] : {std::tuple{0xE002, kIdSendArea, kIdSendIndex},
                                            std::tuple{0xE004, kIdReceiveArea, kIdReceiveIndex}}) {
        grid->addWidget(MakeControl<QLabel>(this, labelId), row, 0);
        auto* area = MakeControl<QLineEdit>(this, areaId);
        FilterRegisterEdit(*area, true);
        grid->addWidget(area, row, 1);
        auto* index = MakeControl<QComboBox>(this, indexId);
        FillIndexList(*index);
        grid->addWidget(index, row, 2);
        const int countRow = row + 1;
        const int prefixId = areaId == kIdSendArea ? kIdSendPrefix : kIdReceivePrefix;
        const int countId = areaId == kIdSendArea ? kIdSendCount : kIdReceiveCount;
        grid->addWidget(MakeControl<QLabel>(this, labelId + 1), countRow, 0);
        auto* prefix = MakeControl<QComboBox>(this, prefixId);
        FillPrefixList(*prefix);
        grid->addWidget(prefix, countRow, 1);
        auto* count = MakeControl<QLineEdit>(this, countId);
        FilterCountEdit(*count, *prefix);
        grid->addWidget(count, countRow, 2);
        row += 2;
    }
    auto* modeBox = MakeControl<QGroupBox>(this, 0xE006);
    auto* modeRow = new QHBoxLayout(modeBox);
    auto* modes = new QButtonGroup(modeBox);
    for (int id : {1030, 1044}) {
        auto* radio = MakeControl<QRadioButton>(modeBox, id);
        modes->addButton(radio);
        modeRow->addWidget(radio);
    }
    grid->addWidget(modeBox, row, 0, 1, 5);
    ApplyDialogTexts(this, kIdd);
}

void CMbusDataPage::DoDataExchange(DataExchange& dx) {
    dx.ComboIndex(kIdSendMnemonic, sendMnemonic);
    dx.ComboIndex(kIdSendLetter, sendLetter);
    dx.Text(kIdSendNumber, sendNumber);
    dx.ComboIndex(kIdStartMnemonic, startMnemonic);
    dx.ComboIndex(kIdStartLetter, startLetter);
    dx.Text(kIdStartNumber, startNumber);
    dx.Text(kIdSendArea, sendArea);
    dx.ComboIndex(kIdSendIndex, sendIndex);
    dx.ComboIndex(kIdSendPrefix, sendPrefix);
    dx.Text(kIdSendCount, sendCount);
    dx.Text(kIdReceiveArea, receiveArea);
    dx.ComboIndex(kIdReceiveIndex, receiveIndex);
    dx.ComboIndex(kIdReceivePrefix, receivePrefix);
    dx.Text(kIdReceiveCount, receiveCount);
    dx.Radio(kIdMode, mode);
}

void CMbusDataPage::OnInitDialog() {
    QtDialog::OnInitDialog();
    FindControl(*this, kIdAscii)->setEnabled(m_family <= 2);
}

std::string CMbusDataPage::SendCondition() const {
    return ConditionStatementOf(sendMnemonic, sendLetter, sendNumber);
}

std::string CMbusDataPage::StartCondition() const {
    return ConditionStatementOf(startMnemonic, startLetter, startNumber);
}

} // namespace qv
