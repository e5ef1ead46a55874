#pragma once
// Dialog 229: edits one device value table. Its kind and range (applied by
// button 1102), the width (16-bit words or 32-bit values) and number format
// (hexadecimal, decimal, floating point) its values are shown in, and the
// values in a two-column list: a press in the name column selects rows
// (plain, Shift, Ctrl, or a drag that scrolls the list every 100 ms at its
// edges), a press in the value column edits the value in place; Ctrl+C
// copies the selected rows' values, Ctrl+V pastes lines from the anchor row
// down. Every value passes the table's value check before it is taken: a
// value being edited that its row refuses keeps the editor open, and
// whatever would end the edit (Enter, a press on a cell, a switch, a button,
// OK) tells the user the row's range instead, until the value is fixed or
// Esc puts the cell back. OK writes the table back and marks the project
// modified; Cancel, Esc and the close box leave the table as it was, after
// asking whether to save the changes when there are any. A kind or range
// typed and not yet applied is a change too: OK applies it first.
#include "controls/ListOwner.h"
#include "controls/ui/EditsDialog.h"
#include "document/DeviceValueGrid.h"

#include <functional>

class QTimer;

namespace qv {

class CControllerModel;
class CTableListCtrl;

class CDataTableDlg : public EditsDialog, public ListOwner {
public:
    static constexpr int kIdd = 229;
    static constexpr int kIdKind = 1181;
    static constexpr int kIdFirst = 1022;
    static constexpr int kIdLast = 1093;
    static constexpr int kIdHex = 1057; // format group: hexadecimal, decimal, floating point
    static constexpr int kIdDecimal = 1077;
    static constexpr int kIdFloat = 1059;
    static constexpr int kIdWidth16 = 1078; // width group: 16-bit, 32-bit
    static constexpr int kIdWidth32 = 1061;
    static constexpr int kIdWidthBox = 1046; // the frame of the width group
    static constexpr int kIdList = 1031;
    static constexpr int kIdApplyRange = 1102;
    static constexpr int kIdClearValues = 1103;
    static constexpr int kAutoScrollMs = 100;
    // Texts without a control of their own.
    static constexpr int kTextKindLabel = 0xE000;
    static constexpr int kTextC32Entry = 0xE001; // the kind list's 32-bit counters
    static constexpr int kTextFirstLabel = 0xE002;
    static constexpr int kTextLastLabel = 0xE003;
    static constexpr int kTextFormatBox = 0xE004;
    // A value its row refuses: the row's label, its lowest and highest value.
    static constexpr int32_t kValueRangeMessage = 68730;

    // markModified: called when OK has written the table back.
    CDataTableDlg(DeviceValueTable& table, const CControllerModel& model, std::function<void()> markModified,
                  QWidget* parent = nullptr);
    ~CDataTableDlg() override;

    CTableListCtrl* List() const { return m_list; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    // The values, range, width or format differ from the table's.
    bool HoldsChanges() override;
    // The auto-scroll timer runs while the dialog shows.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    void OnListLButtonDown(unsigned keyFlags, Point point) override;
    void OnListKeyDown(uint32_t vk) override;

private:
    void OnApplyRange();
    // Applies the kind and range fields to the list; false (the fields
    // showing the list's range again) when they are refused.
    bool ApplyRangeFields();
    // The refusal of a range outside the numbers of the kind chosen.
    std::string KindNumbersRefusal(int32_t first, int32_t last) const;
    // Whether the kind or range fields differ from the list's range.
    bool RangeTyped() const;
    void OnClearValues();
    void OnFormatHex();
    void OnFormatDecimal();
    void OnFormatFloat();
    void OnWidth16();
    void OnWidth32();

    // The list's rows from the grid.
    void FillList();
    // The values edited in the list into the grid; false, with nothing
    // taken, when an open editor holds a value its row refuses.
    bool TakeListTexts();
    // The width and format buttons as the grid shows its values, enabled as
    // the kind and format allow.
    void ShowSwitches();
    // The kind and range fields as the grid holds them.
    void ShowRange();
    // Whether the open cell editor's row takes the text (the table's check
    // alone without an editor).
    bool EditedValueValid(const std::string& text) const;
    // Tells the user the range of values the row takes.
    void ShowValueRefusal(int32_t row) const;
    // Ends an open cell edit by moving the focus to the list; false, with the
    // editor kept open and the user told why, when its row refuses its value.
    bool EndPendingEdit();
    void CopySelection();
    void PasteClipboard();

    DeviceValueTable& m_table;
    const CControllerModel& m_model;
    std::function<void()> m_markModified;
    DeviceValueGrid m_grid;
    CTableListCtrl* m_list = nullptr;
    QTimer* m_timer = nullptr;
    // The fields of the dialog.
    int32_t m_kind = -1;
    int32_t m_first = 0;
    int32_t m_last = 0;
    int32_t m_width = 0;
    int32_t m_format = 0;
};

} // namespace qv
