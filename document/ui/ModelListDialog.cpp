/*
 * Keeps three controls in step: the series chosen decides which description file is read, its
 * names fill the model combo, and the selected index picks the description shown. Derived dialogs
 * lay out the controls and call ReadSeriesFile before FillModelList, which works on the lists last
 * read. Both combos report user choices through virtual handlers.
 */
#include "document/ui/ModelListDialog.h"

#include "document/ModelSeries.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

namespace qv {

namespace {

// The description shows the five lines the model description files give a
// model, at the width of their longest.
constexpr int kDescriptionLines = 6;
constexpr int kDescriptionColumns = 30;

} // namespace

ModelListDialog::ModelListDialog(std::string programFolder, QWidget* parent)
    : QtDialog(parent), m_series(kDefaultModelSeries), m_programFolder(std::move(programFolder)) {
    m_seriesCombo = MakeControl<QComboBox>(this, kIdSeries);
    for (const ModelSeries& series : kModelSeries)
        m_seriesCombo->addItem(QString::fromLatin1(series.entry));
    m_modelCombo = MakeControl<QComboBox>(this, kIdModel);
    m_modelCombo->setMaxVisibleItems(15);
    m_descriptionLabel = MakeControl<QLabel>(this, kIdDescription);
    m_descriptionLabel->setFrameShape(QFrame::StyledPanel);
    m_descriptionLabel->setFrameShadow(QFrame::Sunken);
    m_descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_descriptionLabel->setWordWrap(true);
    m_descriptionLabel->setMargin(6);
    const QFontMetrics metrics = m_descriptionLabel->fontMetrics();
    // The extra 12 pixels are the label's margin of 6 above and below the text.
    m_descriptionLabel->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('0')) * kDescriptionColumns,
                                       metrics.lineSpacing() * kDescriptionLines + 12);
    // activated fires only for a choice by the user, not for setCurrentIndex. The lambda makes the
    // virtual call when the signal arrives, after construction, so the derived class's handler
    // runs.
    connect(m_seriesCombo, &QComboBox::activated, this, [this] { OnSelchangeSeries(); });
    connect(m_modelCombo, &QComboBox::activated, this, [this] { OnSelchangeModel(); });
}

void ModelListDialog::ReadSeriesFile() {
    ReadModelDescriptionFile(ModelDescriptionFileOf(m_programFolder, m_series), m_lists);
}

void ModelListDialog::FillModelList(int32_t entry) {
    m_modelCombo->clear();
    for (const std::string& name : m_lists.names)
        m_modelCombo->addItem(ToQString(name));
    // An entry outside the list selects nothing: with 8 models, entries -1 and 8 both become -1,
    // as does entry 0 on an empty list. ShowDescription is called directly because this selection
    // emits no activated signal.
    m_modelCombo->setCurrentIndex(entry >= 0 && entry < m_modelCombo->count() ? entry : -1);
    ShowDescription();
}

void ModelListDialog::ShowDescription() {
    const int index = m_modelCombo->currentIndex();
    // Guards against no selection and against a description list shorter than the name list.
    if (index < 0 || size_t(index) >= m_lists.descriptions.size()) return;
    // The description file of the interface language was read into the
    // system code page, as every text.
    m_description = m_lists.descriptions[size_t(index)];
    QString text = ToQString(m_description);
    // Only the label's copy gets plain line feeds and trimming; m_description keeps the text as
    // read.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_descriptionLabel->setText(text.trimmed());
}

} // namespace qv
