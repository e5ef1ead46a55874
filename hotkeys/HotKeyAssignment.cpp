/*
 * Edits a working copy of the hot key table one row at a time. ParseKeyText takes the text typed
 * for row m_nEditRow, compares its key with the other rows and then with the reserved keys, and
 * stores it or asks the user. The text functions turn rows into what is displayed.
 */
#include "hotkeys/HotKeyAssignment.h"

#include "core/services/ResourceStrings.h"
#include "platform/UiServices.h"

namespace qv {

// The table is copied into m_working and then moved into m_result. Members are initialised in the
// order the class declares them, so m_working has to be declared before m_result.
HotKeyAssignment::HotKeyAssignment(HotKeyTable current, HotKeyTable defaults, HotKeyTable reserved)
    : m_working(current), m_default(std::move(defaults)), m_reserved(std::move(reserved)),
      m_result(std::move(current)) {}

std::string HotKeyAssignment::NumberText(int32_t row) {
    return std::to_string(row + 1);
}

std::string HotKeyAssignment::ToolNameText(int32_t row) {
    if (row < 0 || row >= kHotKeyToolCount) return {};
    return ResourceString(kHotKeyTools[size_t(row)].nameId);
}

std::string HotKeyAssignment::DefaultKeyText(int32_t row) {
    if (row < 0 || row >= kHotKeyToolCount) return {};
    return HotKeyText(DefaultHotKeyTable()[size_t(row)]);
}

std::string HotKeyAssignment::CurrentKeyText(int32_t row) const {
    if (row < 0 || row >= RowCount()) return {};
    return HotKeyText(m_working[size_t(row)]);
}

// Returns 1 when a message was shown and text was rewritten, and 0 when the key was stored quietly
// or no valid row is being edited. The rows that lost their key are listed in clearedRows.
int32_t HotKeyAssignment::ParseKeyText(std::string& text, std::vector<int32_t>& clearedRows) {
    clearedRows.clear();
    if (m_nEditRow < 0 || m_nEditRow >= RowCount()) return 0;
    HotKeyEntry& edited = m_working[size_t(m_nEditRow)];
    const HotKeyEntry typed = ParseHotKeyText(text);

    if (FindHotKey(m_working, typed, m_nEditRow) >= 0) {
        m_bMessageShown = 1;
        if (Ui().MessageBox(ResourceString(HotKeyMessage::InUse), {}, MsgBox::YesNo) == MsgBox::IdYes) {
            // Every other row with the key loses it, so no key stays on two tools.
            for (int32_t row; (row = FindHotKey(m_working, typed, m_nEditRow)) >= 0;) {
                m_working[size_t(row)] = kNoHotKey;
                clearedRows.push_back(row);
            }
            edited = typed;
        }
        // After Yes this is the new key in its standard spelling, after any other answer the key
        // the row had before.
        text = HotKeyText(edited);
        return 1;
    }
    if (FindHotKey(m_reserved, typed) >= 0) {
        m_bMessageShown = 1;
        Ui().MessageBox(ResourceString(HotKeyMessage::Reserved), {}, MsgBox::Ok);
        text = HotKeyText(edited);
        return 1;
    }
    edited = typed;
    m_bMessageShown = 0;
    return 0;
}

void HotKeyAssignment::RestoreDefaults() {
    // Rows beyond the end of the default table are left without a key.
    for (size_t row = 0; row < m_working.size(); ++row)
        m_working[row] = row < m_default.size() ? m_default[row] : kNoHotKey;
}

} // namespace qv
