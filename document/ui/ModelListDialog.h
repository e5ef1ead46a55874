#pragma once
// The base of the two model dialogs: the series list (combo 1224), the
// models of the series as its model description file lists them (combo
// 1008) and the description of the selected model (static 1083). The
// dialog reads the series' file from the program folder at opening and at
// every change of series.
#include "document/ModelDescriptionFile.h"
#include "platform/qt/QtDialog.h"

#include <cstdint>
#include <string>

class QComboBox;
class QLabel;

namespace qv {

class ModelListDialog : public QtDialog {
public:
    static constexpr int kIdSeries = 1224;
    static constexpr int kIdModel = 1008;
    static constexpr int kIdDescription = 1083;

    int32_t SeriesIndex() const { return m_series; }
    // The lists read from the series' file last (names[k] is described by
    // descriptions[k]).
    const ModelDescriptionList& ModelLists() const { return m_lists; }

protected:
    ModelListDialog(std::string programFolder, QWidget* parent);

    QComboBox* SeriesCombo() const { return m_seriesCombo; }
    QComboBox* ModelCombo() const { return m_modelCombo; }
    QLabel* DescriptionLabel() const { return m_descriptionLabel; }

    // Reads the file of the current series into the lists; a file that
    // cannot be read shows its message and leaves the lists as they were.
    void ReadSeriesFile();
    // Fills the model list from the names, selects entry and shows its
    // description.
    void FillModelList(int32_t entry);
    // Shows the description of the selected model, when there are any.
    void ShowDescription();

    virtual void OnSelchangeSeries() = 0;
    virtual void OnSelchangeModel() { ShowDescription(); }

    int32_t m_series;
    std::string m_description;

private:
    std::string m_programFolder;
    ModelDescriptionList m_lists;
    QComboBox* m_seriesCombo;
    QComboBox* m_modelCombo;
    QLabel* m_descriptionLabel;
};

} // namespace qv
