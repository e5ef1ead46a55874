#pragma once
// Step 2 of the high-speed counter wizard (page 221): up to three compare
// networks (DHSCS, DHSCR, DHSZ) of the counter chosen in step 1, each with
// its enabling contact, its compare values and its output.
#include "core/controller/ControllerModel.h"
#include "platform/qt/QtDialog.h"
#include "wizards/HscNetworks.h"

#include <array>
#include <cstdint>
#include <string>

namespace qv::wizards {

class CHscComparePage : public QtDialog {
public:
    static constexpr int kIdd = 221;

    CHscComparePage(int32_t family, const DeviceRanges& ranges, QWidget* parent = nullptr);

    // The checks of Finish, in order; on success the page's part of the
    // settings is filled.
    bool CheckStep(HscSettings& settings);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    // Enter acts as Finish, Escape closes the wizard.
    void OnOK() override;
    void OnCancel() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // One compare value: its kind, group-count and suffix lists and its text.
    struct Value {
        int kindList, countList, edit, suffixList;
        int32_t kind = 0, count = 0, suffix = 0;
        std::string text = "0";
        std::string lastText = "0";
    };
    // One compare network.
    struct Group {
        int box, mnemonicList, letterList, numberEdit, spin, outputList, outputEdit;
        int32_t enabled = 0, mnemonic = 0, letter = 0, number = 0, outputKind = 0, outputNumber = 0;
        int lastOutput = 0;
    };

    void EnableGroup(size_t group);
    void OnKindChange(size_t value);
    void OnCountChange(size_t value);
    void OnValueEdited(size_t value);
    void OnOutputEdited(size_t group);
    std::string OperandOf(const Value& value) const;

    int32_t m_family;
    DeviceRanges m_ranges;
    std::array<Group, 3> m_groups;
    // DHSCS, DHSCR, DHSZ first, DHSZ second.
    std::array<Value, 4> m_values;
};

} // namespace qv::wizards
