#pragma once
// The number of input pins of an AND or OR block, 2 to 15.
#include "platform/qt/QtDialog.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <string>

class QLineEdit;

namespace qv {

class CFBDPinCountDlg : public QtDialog {
public:
    static constexpr int32_t kIdd = 255;
    enum ControlId : int { kCountEditId = 1213, kSpinId = 1183 };
    static constexpr int32_t kCountLabelText = 0xE000;
    static constexpr int32_t kTooFewPinsMessage = 62890;

    explicit CFBDPinCountDlg(QWidget* parent = nullptr);

    // Set before exec(); pinCount is read back after OK.
    std::string caption;
    int32_t pinCount = 2;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    // A field changed since the dialog opened: Escape and the window's close
    // ask before they drop it.
    bool HoldsChanges() override;

private:
    void OnCountEdited();
    void Step(int delta);
    void ShowCount(uint32_t count);

    QLineEdit* m_edit = nullptr;
    uint32_t m_count = 2;
    bool m_initialised = false;
    QStringList m_opened;
};

} // namespace qv
