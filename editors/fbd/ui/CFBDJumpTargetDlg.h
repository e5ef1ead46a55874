#pragma once
// The number of a P label or an I pointer, chosen from the list of the
// numbers the controller has or typed; OK refuses a number the list lacks.
#include "editors/fbd/FBDJumpTargetRules.h"
#include "platform/qt/QtDialog.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <string>

class QComboBox;

namespace qv {

class CFBDJumpTargetDlg : public QtDialog {
public:
    static constexpr int32_t kComboLabelText = 0xE000;
    static constexpr int32_t kBadNumberMessage = 62897;
    static constexpr int32_t kBadNumberCaption = 62898;

    CFBDJumpTargetDlg(FBDJumpTargetKind kind, int32_t dialogId, int comboId, QWidget* parent);

    // Set before exec() and read back after OK: P12, I101.
    std::string deviceText;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    // A field changed since the dialog opened: Escape and the window's close
    // ask before they drop it.
    bool HoldsChanges() override;

private:
    FBDJumpTargetKind m_kind;
    QComboBox* m_combo = nullptr;
    QStringList m_opened;
};

} // namespace qv
