/*
 * Lets the user pick a series, a model and a main program kind, and turns the picked model name
 * into a model code. Opening asks the reader callback for a connected controller's code, which
 * decides the series, then the file to read, then the entry to select. The base class holds the
 * combos and the lists, and a change of series runs the same read and fill again. OnOK stores the
 * model's name, from which ChosenModelCode looks up the code.
 */
#include "document/ui/CSelectModeDlg.h"

#include "core/services/ModelNames.h"
#include "document/ModelSeries.h"
#include "platform/ByteString.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace qv {

namespace {

// Index of the last kind entry, counted from 0. It bounds the loop that fills the combo (texts
// 0xE004 to 0xE006) and names the entry OnInitDialog removes.
constexpr int kFbdEntry = 2;

} // namespace

CSelectModeDlg::CSelectModeDlg(std::string programFolder, ControllerModelReader readControllerModel,
                               QWidget* parent)
    : ModelListDialog(std::move(programFolder), parent),
      m_readControllerModel(std::move(readControllerModel)) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* kinds = MakeControl<QComboBox>(this, kIdProgramKind);
    for (int entry = 0; entry <= kFbdEntry; ++entry)
        kinds->addItem(DialogText(kIdd, kTextFirstKindEntry + entry));

    auto* form = new QFormLayout(this);
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->setVerticalSpacing(10);
    form->addRow(DialogText(kIdd, kTextSeriesLabel), SeriesCombo());
    form->addRow(DialogText(kIdd, kTextModelLabel), ModelCombo());
    form->addRow(DialogText(kIdd, kTextProgramKindLabel), kinds);
    form->addRow(DialogText(kIdd, kTextDescriptionLabel), DescriptionLabel());
    QHBoxLayout* buttons = MakeOkCancelRow(this);
    form->addRow(buttons);
}

void CSelectModeDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdDescription, m_description);
    dx.ComboIndex(kIdSeries, m_series);
    dx.ComboIndex(kIdProgramKind, m_programKind);
    dx.ComboIndex(kIdModel, m_modelIndex);
}

// The order matters: m_series must be final before ReadSeriesFile, which takes the file from it,
// and the names must be read before the controller's model is looked up in them. Selecting a combo
// entry from code does not emit activated, so OnSelchangeSeries does not run here and the lists
// are read and filled explicitly.
void CSelectModeDlg::OnInitDialog() {
    ModelListDialog::OnInitDialog();
    std::optional<int32_t> controllerModel;
    if (m_readControllerModel) controllerModel = m_readControllerModel();
    if (controllerModel) m_series = SeriesOfModelCode(*controllerModel, m_series);
    SeriesCombo()->setCurrentIndex(m_series);
    ReadSeriesFile();
    FillModelList(controllerModel ? ModelEntryOfName(ModelLists().names, ModelNameOfCode(*controllerModel))
                                  : 0);
    // FBD main programs are not offered.
    auto* kinds = FindControl<QComboBox>(*this, kIdProgramKind);
    // Removing the last entry leaves indexes 0 and 1 unchanged, so m_programKind still fits the
    // combo.
    kinds->removeItem(kFbdEntry);
    kinds->setCurrentIndex(m_programKind);
}

void CSelectModeDlg::OnSelchangeSeries() {
    UpdateData(true);
    // Set before the read, since ReadSeriesFile picks the file by m_series. The model selection
    // restarts at entry 0, as an index into the former series' list means nothing in the new one.
    m_series = SeriesCombo()->currentIndex();
    ReadSeriesFile();
    FillModelList(0);
}

void CSelectModeDlg::OnOK() {
    m_modelName = ToCodePage(ModelCombo()->currentText());
    QtDialog::OnOK();
}

// Works on the name OnOK stored, so it is meaningful only after OK. Trimming applies to the lookup
// alone; ChosenModelName keeps the list's text.
std::optional<int32_t> CSelectModeDlg::ChosenModelCode() const {
    const ControllerModelRecord* record = FindControllerModelByName(Trim(m_modelName));
    if (!record) return std::nullopt;
    return record->modelCode;
}

} // namespace qv
