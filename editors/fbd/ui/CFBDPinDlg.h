#pragma once
// Composes one operand of a block from its parts: device type, number (with
// a spin that steps through the numbers the model allows), index register
// and, for bit devices used as a word, the occupied bits. OK checks the
// operand against the instruction and gives its canonical form, or says it
// is not valid and stays open.
#include "core/controller/ControllerModel.h"
#include "platform/qt/QtDialog.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;

namespace qv {

class CElement;

class CFBDPinDlg : public QtDialog {
public:
    static constexpr int32_t kIdd = 30734;
    enum ControlId : int {
        kNumberEditId = 1022,
        kDeviceComboId = 1181,
        kIndexComboId = 1182,
        kSpinId = 1183,
        kBitsComboId = 1184,
        kCaptionLabelId = 1225,
        kIndexLabelId = 1226,
        kDescriptionLabelId = 1227,
        kDescriptionId = 1228,
        kBitsLabelId = 1229,
    };
    static constexpr int32_t kDeviceLabelText = 0xE000;
    static constexpr int32_t kNumberLabelText = 0xE001;
    static constexpr int32_t kCaptionPrefix = 62893;
    static constexpr int32_t kNoIndexText = 62894;
    static constexpr int32_t kInvalidOperandMessage = 62895;

    explicit CFBDPinDlg(QWidget* parent = nullptr);

    // Set before exec(); operandText is read back after OK.
    int32_t role = 0;
    std::string operandText;  // empty when the current operand was not valid
    QWidget* owner = nullptr; // the block dialog: this one opens beside it
    int32_t doubleWord = 0;
    CElement* element = nullptr; // the chosen form of the instruction, not owned
    int32_t operandPosition = 0;
    int32_t classNumber = 0;
    int32_t family = 0;
    DeviceRanges ranges{};

protected:
    void OnInitDialog() override;
    void OnOK() override;
    // A field changed since the dialog opened: Escape and the window's close
    // ask before they drop it.
    bool HoldsChanges() override;

private:
    void OnDeviceChanged();
    void Step(int delta);
    void UpdateSpinVisibility();
    void UpdateBitCountControls();
    void UpdateIndexControls();
    std::string Device() const;

    int32_t m_operandRow = -1;
    int32_t m_operandKind = 0;
    QComboBox* m_device = nullptr;
    QLineEdit* m_number = nullptr;
    QWidget* m_spin = nullptr;
    QComboBox* m_index = nullptr;
    QComboBox* m_bits = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_description = nullptr;
    QStringList m_opened;
};

} // namespace qv
