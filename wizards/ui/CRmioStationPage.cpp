/*
 * Asks for the two conditions, the station and the link values of a remote I/O setup, and shows
 * the input and output areas of a station. Choosing a station reads the page and then refreshes
 * the two area labels. CheckStep() is the way out: it reads, checks both conditions and fills the
 * caller's settings.
 */
#include "wizards/ui/CRmioStationPage.h"

#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "wizards/ui/CWizardHostDlg.h"
#include "wizards/ui/WizardPageControls.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace qv::wizards {

namespace {
constexpr int kRmioStations = 5;
}

CRmioStationPage::CRmioStationPage(QWidget* parent) : QtDialog(parent) {
    setObjectName(QString::number(kIdd));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    QComboBox* stations = AddStationPageHead(*this, *grid, kRmioStations, row);
    grid->addWidget(MakeControl<QLabel>(this, 0xE006), row, 0);
    grid->addWidget(MakeControl<QLabel>(this, 1207), row++, 1, 1, 3);
    grid->addWidget(MakeControl<QLabel>(this, 0xE007), row, 0);
    grid->addWidget(MakeControl<QLabel>(this, 1208), row++, 1, 1, 3);
    layout->addLayout(grid);
    ApplyDialogTexts(this, kIdd);
    // The read has to come first, because it is what brings the new choice into m_station. If it
    // is refused, the labels keep the areas shown before.
    connect(stations, &QComboBox::activated, this, [this] {
        if (UpdateData(true)) ShowAreas(m_station);
    });
}

void CRmioStationPage::DoDataExchange(DataExchange& dx) {
    dx.ComboIndex(1181, m_kind1);
    dx.ComboIndex(1182, m_letter1);
    dx.Text(1022, m_number1);
    dx.ComboIndex(1184, m_kind2);
    dx.ComboIndex(1185, m_letter2);
    dx.Text(1023, m_number2);
    dx.ComboIndex(1197, m_station);
    dx.Whole(1141, m_slaves, 1, 4);
    dx.Whole(1142, m_d8379, 0, 10);
    dx.Whole(1143, m_d8380, 5, 255);
}

void CRmioStationPage::OnInitDialog() {
    QtDialog::OnInitDialog();
    // The page opens on station 0 showing station 1's areas.
    ShowAreas(1);
}

void CRmioStationPage::ShowAreas(int station) {
    const auto [inputs, outputs] = RmioAreaTexts(station);
    FindControl<QLabel>(*this, 1207)->setText(ToQString(inputs));
    FindControl<QLabel>(*this, 1208)->setText(ToQString(outputs));
}

// The page sits inside the wizard's dialog, so cancelling has to reject that dialog, not the page.
// With a parent that is no dialog nothing happens.
void CRmioStationPage::OnCancel() {
    if (auto* frame = qobject_cast<QDialog*>(parentWidget())) frame->reject();
}

// Nothing is written to 's' until the read and both conditions have passed, so a refused step
// leaves the caller's settings as they were. Each check names the number field of its own
// condition, 1022 or 1023.
bool CRmioStationPage::CheckStep(RmioSettings& s) {
    if (!UpdateData(true)) return false;
    const std::string condition1 = ConditionStatementOf(m_kind1, m_letter1, m_number1);
    if (!CheckWizardStatement(condition1, 62795, *this, 1022)) return false;
    const std::string condition2 = ConditionStatementOf(m_kind2, m_letter2, m_number2);
    if (!CheckWizardStatement(condition2, 62782, *this, 1023)) return false;
    s.condition1 = condition1;
    s.condition2 = condition2;
    s.station = m_station;
    s.slaveCount = m_slaves;
    s.d8379 = m_d8379;
    s.d8380 = m_d8380;
    return true;
}

} // namespace qv::wizards
