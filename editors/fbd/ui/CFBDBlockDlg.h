#pragma once
// Edits one instruction block: the operand of each pin (typed in its cell,
// with the operand's rules in a tip, or composed in the pin dialog from the
// cell's right end), the 16-bit or 32-bit form, the pulse form and the
// output comment. The block itself changes only through the caller, after
// OK.
#include "controls/ListOwner.h"
#include "core/controller/ControllerModel.h"
#include "editors/fbd/FBDBlockDialogRules.h"
#include "platform/qt/QtDialog.h"

#include <QtCore/QStringList>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;

namespace qv {

class CEditListCtrl;
class CElement;
class FBDCommentEditor;
class FBDOperandTipWindow;

class CFBDBlockDlg : public QtDialog, public ListOwner {
public:
    static constexpr int32_t kIdd = 242;
    enum ControlId : int {
        kPulseId = 1195,
        kSixteenBitId = 1219,
        kCommentEditId = 1220,
        kThirtyTwoBitId = 1221,
        kFormGroupId = 1222,
        kDescriptionId = 1224,
        kPinListId = 1275,
        kCommentLabelId = 62881,
    };
    static constexpr int32_t kOperandNameTitle = 62891;
    static constexpr int32_t kOperandTextTitle = 62892;

    explicit CFBDBlockDlg(QWidget* parent = nullptr);
    ~CFBDBlockDlg() override;

    // Set before exec() from the element; read back after OK.
    std::array<std::string, 4> inputTexts;  // roles 0-3
    std::array<std::string, 3> outputTexts; // roles 100-102
    int32_t doubleWord = 0;
    int32_t pulse = 0;
    std::string comment;         // without line breaks
    CElement* element = nullptr; // the block edited; not changed by the dialog
    // The model the pin dialog steps numbers for.
    int32_t family = 0;
    DeviceRanges ranges{};

    void HideTrackingTip() override;
    // A left press the pin list forwards (list client coordinates).
    void OnListLButtonDown(unsigned keyFlags, Point point) override;

    CEditListCtrl* PinList() const { return m_list; }
    FBDOperandTipWindow* TipWindow() const { return m_tip; }
    int32_t RowOfRole(int32_t role) const;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // A pin's operand, a form or the comment changed since the dialog
    // opened (a cell still being typed in is committed to judge it):
    // Escape and the window's close ask before they drop it.
    bool HoldsChanges() override;

private:
    // The forms, the comment and every pin's operand as shown.
    QStringList ShownValues() const;
    void EditCell(int32_t row, int32_t role, int32_t classNumber, int32_t position);
    void RunPinDialog(int32_t row, int32_t role, CElement& form, int32_t classNumber, int32_t position);

    std::vector<FBDBlockPinRow> m_rows;
    CEditListCtrl* m_list = nullptr;
    QPlainTextEdit* m_commentEdit = nullptr;
    FBDCommentEditor* m_commentEditor = nullptr;
    QLabel* m_description = nullptr;
    FBDOperandTipWindow* m_tip = nullptr;
    QStringList m_opened;
};

} // namespace qv
