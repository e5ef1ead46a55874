#pragma once
// Step 2 of the data-link wizard (page 214): the station, the link settings,
// the two conditions and, in the DTLK2 form, the instruction's register and
// word count.
#include "core/controller/ControllerModel.h"
#include "platform/qt/QtDialog.h"
#include "wizards/DataLinkNetworks.h"

#include <cstdint>
#include <string>

namespace qv::wizards {

class CDtlkStationPage : public QtDialog {
public:
    static constexpr int kIdd = 214;

    CDtlkStationPage(DataLinkForm form, int32_t family, const DeviceRanges& ranges,
                     QWidget* parent = nullptr);

    // The checks of Finish, in order; on success the page's part of the
    // settings is filled.
    bool CheckStep(DataLinkSettings& settings);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    // Escape on the page closes the wizard.
    void OnCancel() override;

private:
    void ShowAreas();
    void OnOperandEdited();
    void StepRegister(int d);
    void StepOperand(int d);

    DataLinkForm m_form;
    int32_t m_family;
    DeviceRanges m_ranges;
    int32_t m_kind1 = 0, m_letter1 = 0, m_number1 = 0;
    int32_t m_kind2 = 0, m_letter2 = 0, m_number2 = 0;
    int32_t m_station = 0, m_areaMode = 0;
    int32_t m_slaves = 7, m_d8179 = 3, m_d8180 = 5;
    int32_t m_registerKind = 0, m_registerNumber = 0, m_registerIndex = 0;
    int32_t m_operandKind = 0, m_operandIndex = 0;
    std::string m_operandText = "1";
    std::string m_lastOperandText = "1";
};

} // namespace qv::wizards
