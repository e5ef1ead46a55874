/*
 * Lays out the MBUS data page on top of the fields shared through its base class, adding the
 * choice of transmission mode. The constructor builds the controls, DoDataExchange moves their
 * values, and OnInitDialog limits the mode by model family.
 */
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

#include <utility>

namespace qv {

CMbusDataPage::CMbusDataPage(int32_t family, QWidget* parent) : CCommDataPage(parent), m_family(family) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    // Must come before the loop below, which looks up the letter and number fields by id.
    AddSharedFields(*grid, true);
    // Another letter starts its number again from 0.
    for (auto [letterId, numberId] :
         {std::pair{kIdSendLetter, kIdSendNumber}, std::pair{kIdStartLetter, kIdStartNumber}}) {
        auto* number = FindControl<QLineEdit>(*this, numberId);
        // Passing number as the context object ends the connection when that field is destroyed,
        // so the lambda never uses a dead pointer.
        connect(FindControl<QComboBox>(*this, letterId), qOverload<int>(&QComboBox::activated), number,
                [number] { number->setText(QStringLiteral("0")); });
    }
    const int row = 6;
    auto* modeBox = MakeControl<QGroupBox>(this, 0xE006);
    auto* modeRow = new QHBoxLayout(modeBox);
    auto* modes = new QButtonGroup(modeBox);
    for (int id : {1030, 1044}) {
        auto* radio = MakeControl<QRadioButton>(modeBox, id);
        modes->addButton(radio);
        modeRow->addWidget(radio);
    }
    grid->addWidget(modeBox, row, 0, 1, 5);
    // The pages share the frame's height: the fields keep to the top.
    grid->setRowStretch(row + 1, 1);
    ApplyDialogTexts(this, kIdd);
}

void CMbusDataPage::DoDataExchange(DataExchange& dx) {
    // The override replaces the base exchange, so the shared fields have to be exchanged
    // explicitly here.
    ExchangeSharedFields(dx);
    dx.Radio(kIdMode, mode);
}

void CMbusDataPage::OnInitDialog() {
    QtDialog::OnInitDialog();
    // Family 2 still offers ASCII; from family 3 on the button is disabled.
    FindControl(*this, kIdAscii)->setEnabled(m_family <= 2);
}

} // namespace qv
