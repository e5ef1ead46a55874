#pragma once
// Dialog 155, the New command's choice of series, model and the kind of the
// new project's main program. With a controller connected it preselects the
// controller's model; otherwise the first model of the VA100 series. The
// main program is IL or LADDER (LADDER preselected).
#include "document/ui/ModelListDialog.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qv {

class CSelectModeDlg : public ModelListDialog {
public:
    static constexpr int kIdd = 155;
    static constexpr int kIdProgramKind = 1010;
    // Texts without a control of their own.
    static constexpr int kTextSeriesLabel = 0xE000;
    static constexpr int kTextModelLabel = 0xE001;
    static constexpr int kTextProgramKindLabel = 0xE002;
    static constexpr int kTextDescriptionLabel = 0xE003;
    static constexpr int kTextFirstKindEntry = 0xE004; // the program kinds: IL, ladder, FBD

    // Reads the model code of the connected controller; none when no
    // controller is connected or the read failed (its message shown). The
    // main frame passes ReadConnectedModelCode over its online state.
    using ControllerModelReader = std::function<std::optional<int32_t>()>;

    CSelectModeDlg(std::string programFolder, ControllerModelReader readControllerModel,
                   QWidget* parent = nullptr);

    // After OK: 0 an IL main program, 1 a ladder main program.
    int32_t ProgramKindIndex() const { return m_programKind; }
    int32_t ModelIndex() const { return m_modelIndex; }
    // After OK: the model chosen, as the list shows it.
    const std::string& ChosenModelName() const { return m_modelName; }
    // The code of the chosen name, trimmed, by the model table; none when no
    // model has that name (the New command then makes no project).
    std::optional<int32_t> ChosenModelCode() const;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnSelchangeSeries() override;

private:
    ControllerModelReader m_readControllerModel;
    int32_t m_programKind = 1;
    int32_t m_modelIndex = 1;
    std::string m_modelName;
};

} // namespace qv
