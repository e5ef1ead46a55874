#pragma once
// Dialog 271, the model command: the project's controller model chosen from
// the series' model lists. OK changes the model itself (the checks of a
// change of model over the open project, or over the device value tables
// alone without one); a refused change shows its message, puts the previous
// model back and keeps the dialog open.
#include "document/ModelChange.h"
#include "document/ui/ModelListDialog.h"

#include <string>

namespace qv {

class CControllerModel;
class ProjectDocument;
struct ProjectRecords;

class CModelSelectDlg : public ModelListDialog {
public:
    static constexpr int kIdd = 271;
    // Texts without a control of their own.
    static constexpr int kTextSeriesLabel = 0xE000;
    static constexpr int kTextModelLabel = 0xE001;
    static constexpr int kTextDescriptionLabel = 0xE002;

    // document: the open project, null without one; records: the main
    // frame's records (their device value tables are checked); model: the
    // main frame's selected model, which OK changes.
    CModelSelectDlg(ProjectDocument* document, const ProjectRecords& records, CControllerModel& model,
                    std::string programFolder, QWidget* parent = nullptr);

    // The model name selected, as the list shows it.
    const std::string& ModelName() const { return m_modelName; }
    // What OK did: after IDOK the outcome is Changed (rebuild the project tree
    // when familyChanged is set) or NoSuchModel (nothing changed).
    const ModelChangeResult& ChangeResult() const { return m_result; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnSelchangeSeries() override;

private:
    // Reads the series' file and selects the project's model when the list
    // holds it, else the first.
    void ShowSeries();

    ProjectDocument* m_document;
    const ProjectRecords& m_records;
    CControllerModel& m_model;
    std::string m_modelName;
    ModelChangeResult m_result;
};

} // namespace qv
