#pragma once
// The custom monitor's entry editor (template 233): the kind of device, the
// device (chosen from the model's devices of that kind or typed), its width
// and its display format. OK checks the device against the model and the
// kind and stays open on a refusal. Escape, the close button and Cancel ask
// before they drop a kind, device, width or format the user changed.
#include "platform/qt/QtDialog.h"

#include <cstdint>
#include <string>

class QButtonGroup;
class QComboBox;

namespace qv {

class CControllerModel;

class CMonitorEntryDlg : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdd = 233;
    enum : int {
        kIdDevice = 233,
        kIdKind = 1181,
        kIdWidthBit = 1030,
        kIdWidth16 = 1044,
        kIdWidth32 = 1046,
        kIdHex = 1054,
        kIdUnsigned = 1057,
        kIdSigned = 1077,
        kIdFloat = 1059,
    };
    // Dialog texts of the kinds, X to W; each begins with its letter.
    static constexpr int32_t kKindTexts = 0xE010;

    CMonitorEntryDlg(const CControllerModel& model, QWidget* parent = nullptr);

    // In: the row's device (empty for a new row), width and format; out,
    // after OK: the accepted device, width and format.
    std::string m_strDevice;
    int32_t m_nWidth = 0;
    int32_t m_nFormat = 0;
    int32_t m_nKind = 0;

    // The kind of the device text (kind 0 for an empty one; a letter of no
    // kind leaves the kind as it is).
    void ParseDevice();

protected:
    void OnInitDialog() override;
    void OnOK() override;
    bool HoldsChanges() override { return Edited(); }

private:
    void OnKindChange();
    void FillDeviceList(int32_t kind);
    void EnableFormats(int32_t width);
    void ReadControls();
    void WriteControls();

    const CControllerModel& m_model;
    QComboBox* m_kind = nullptr;
    QComboBox* m_device = nullptr;
    QButtonGroup* m_width = nullptr;
    QButtonGroup* m_format = nullptr;
};

} // namespace qv
