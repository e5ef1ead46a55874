#pragma once
// Dialog 288: the cartridge number of a PLC-to-cartridge copy. Radio 1231
// sends no number, radio 1044 the number of edit 1022 (1-255), which can be
// edited only while radio 1044 is chosen.
#include "platform/qt/QtDialog.h"

#include <cstdint>

class QButtonGroup;

namespace qv {

class CCartridgeDlg : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdd = 288;
    static constexpr int kIdNumber = 1022;
    static constexpr int kIdNoNumber = 1231;
    static constexpr int kIdWithNumber = 1044;

    explicit CCartridgeDlg(QWidget* parent = nullptr);

    // After OK: 0 no number, 1 the number; the number 1-255.
    int32_t Choice() const { return m_nChoice; }
    int32_t Number() const { return m_nNumber; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    bool HoldsChanges() override { return Edited(); }

private:
    // A click on either radio: the data read, the edit enabled for choice 1.
    void OnChoice();

    int32_t m_nNumber = 1;
    int32_t m_nChoice = 0;
    QButtonGroup* m_group = nullptr;
};

} // namespace qv
