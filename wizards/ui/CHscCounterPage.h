#pragma once
// Step 1 of the high-speed counter wizard (page 219): the counting mode and
// the counter, its inputs, the contact that drives it, its set value and the
// optional preset and direction networks.
#include "platform/qt/QtDialog.h"
#include "wizards/HscNetworks.h"

#include <cstdint>
#include <string>

namespace qv::wizards {

class CHscCounterPage : public QtDialog {
public:
    static constexpr int kIdd = 219;

    CHscCounterPage(int32_t family, QWidget* parent = nullptr);

    // The checks of Next, in order; the first refusal shows its message with
    // the focus in its field and gives false. On success the page's part of
    // the settings is filled.
    bool CheckStep(HscSettings& settings);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    // Enter on this page does nothing; Escape closes the wizard.
    void OnOK() override {}
    void OnCancel() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillCounters();
    void ShowInputs();
    void EnableGroups();
    void OnBox();
    void OnMode();
    void OnSetValueKind();

    int32_t m_family;
    int32_t m_mode = 0;
    int32_t m_counter = 0;
    int32_t m_startKind = 0, m_startLetter = 2, m_startNumber = 0;
    int32_t m_setKind = 0;
    std::string m_setValue = "0";
    int32_t m_preset = 0;
    uint32_t m_presetValue = 0;
    int32_t m_presetKind = 0, m_presetLetter = 2, m_presetNumber = 0;
    int32_t m_up = 1;
    int32_t m_upKind = 0, m_upLetter = 2, m_upNumber = 0;
    int32_t m_down = 0;
    int32_t m_downKind = 0, m_downLetter = 2, m_downNumber = 0;
};

} // namespace qv::wizards
