/*
 * Lets the user pick a controller model by series and name, and hands the chosen name to
 * ChangeChosenModel on OK. Opening the dialog and choosing another series both end in ShowSeries,
 * which reloads the series' lists and refills the model combo. The records and the model are held
 * by reference, so both must outlive the dialog.
 */
#include "document/ui/CModelSelectDlg.h"

#include "core/controller/ControllerModel.h"
#include "core/services/ModelNames.h"
#include "document/ChosenModelChange.h"
#include "document/ModelSeries.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace qv {

CModelSelectDlg::CModelSelectDlg(ProjectDocument* document, const ProjectRecords& records,
                                 CControllerModel& model, std::string programFolder, QWidget* parent)
    : ModelListDialog(std::move(programFolder), parent), m_document(document), m_records(records),
      m_model(model) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* form = new QFormLayout(this);
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->setVerticalSpacing(10);
    form->addRow(DialogText(kIdd, kTextSeriesLabel), SeriesCombo());
    form->addRow(DialogText(kIdd, kTextModelLabel), ModelCombo());
    form->addRow(DialogText(kIdd, kTextDescriptionLabel), DescriptionLabel());
    QHBoxLayout* buttons = MakeOkCancelRow(this);
    form->addRow(buttons);
}

void CModelSelectDlg::DoDataExchange(DataExchange& dx) {
    dx.ComboIndex(kIdSeries, m_series);
    dx.Text(kIdModel, m_modelName);
    dx.Text(kIdDescription, m_description);
}

void CModelSelectDlg::OnInitDialog() {
    ModelListDialog::OnInitDialog();
    m_series = SeriesOfModelCode(m_model.ModelCode(), m_series);
    SeriesCombo()->setCurrentIndex(m_series);
    ShowSeries();
}

void CModelSelectDlg::OnSelchangeSeries() {
    UpdateData(true);
    m_series = SeriesCombo()->currentIndex();
    ShowSeries();
}

void CModelSelectDlg::ShowSeries() {
    // The file is read first because the next line searches the lists it loads. The entry looked
    // for is that of m_model's present model, which browsing through the series does not alter.
    ReadSeriesFile();
    FillModelList(ModelEntryOfName(ModelLists().names, ModelNameOfCode(m_model.ModelCode())));
}

void CModelSelectDlg::OnOK() {
    if (!UpdateData(true)) return;
    m_result = ChangeChosenModel(m_modelName, m_document, m_records, m_model);
    // Only Refused keeps the dialog open. m_result is stored before this test, so ChangeResult()
    // reports the latest attempt even after a refusal.
    if (m_result.outcome == ModelChangeOutcome::Refused) return;
    EndDialog(Accepted);
}

} // namespace qv
