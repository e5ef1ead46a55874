#pragma once
// The PID wizard (dialog 30726): the loop's operands, its two conditions and
// the parameter block's settings in one dialog. OK checks the operands and
// closes; the caller then builds the networks from Settings().
#include "core/controller/ControllerModel.h"
#include "platform/qt/QtDialog.h"
#include "wizards/PidNetworks.h"

#include <cstdint>
#include <string>

namespace qv {
class ModelChangeTarget;
}

namespace qv::wizards {

class CPidWizardDlg : public QtDialog {
public:
    static constexpr int kIdd = 30726;

    // document: the project whose programs the default parameter block
    // avoids (none: no device counts as used).
    CPidWizardDlg(ModelChangeTarget* document, const DeviceRanges& ranges, QWidget* parent = nullptr);

    // The dialog's values as the network builder takes them.
    PidSettings Settings() const;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    // A field typed into, chosen or clicked since the wizard opened.
    bool HoldsChanges() override { return Edited(); }

private:
    void BuildLayout();
    std::string FindParameterBlock() const;
    void SetEnabled(std::initializer_list<int> ids, bool enabled);
    void SetVisible(std::initializer_list<int> ids, bool visible);
    void ShowAlarmPair(bool alarm);
    void ApplyOpeningState();
    void OnInputAlarm(bool on);
    void OnOutputAlarm(bool on);
    void OnOutputLimits(bool on);
    void OpenOutputPair(bool alarm);
    void CloseOutputPair(int otherOn);
    bool IsChecked(int id) const;
    void OnAutotuning(bool on);
    void OnClear();
    void OnConditionNumberEdited(int editId, int letterId);
    void Refuse(int editId, int32_t message);
    void Refuse(int editId, const std::string& text);

    ModelChangeTarget* m_document;
    DeviceRanges m_ranges;

    std::string m_target = "D0", m_measured = "D1", m_parameter, m_output = "D50";
    int32_t m_kind1 = 0, m_letter1 = 0, m_kind2 = 0, m_letter2 = 0;
    std::string m_number1 = "0", m_number2 = "0";
    int32_t m_targetValue = 0, m_samplingTime = 1000;
    int32_t m_direction = 0, m_inputAlarm = 0, m_outputAlarm = 0, m_autotuning = 0, m_limits = 0;
    int32_t m_filter = 0, m_gain = 150, m_integral = 100, m_derivativeGain = 0, m_derivativeTime = 20;
    int32_t m_inputUp = 0, m_inputDown = 0, m_outputUp = 0, m_outputDown = 0, m_upper = 0, m_lower = 0;
    // The texts of the condition numbers before the edit being filtered.
    std::string m_lastNumber1 = "0", m_lastNumber2 = "0";
};

} // namespace qv::wizards
