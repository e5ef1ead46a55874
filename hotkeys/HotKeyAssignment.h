#pragma once
// What the hot-key dialog does with its tables, without its window: the row
// texts, the check of a key typed into a row, restoring the defaults and
// taking the result. The tables are copies; the ladder view's table changes
// only when its owner takes the result after OK.
#include "hotkeys/HotKeyTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

namespace HotKeyMessage {
enum : int32_t { InUse = 62946, Reserved = 62947 };
}
// Column headings of the key list: number, picture, tool, current key,
// default key.
inline constexpr int32_t kHotKeyFirstHeading = 62948;
inline constexpr int32_t kHotKeyColumnCount = 5;
inline constexpr int32_t kHotKeyCurrentColumn = 3;

class HotKeyAssignment {
public:
    // The result starts as the table in force; the working table is filled
    // from it.
    HotKeyAssignment(HotKeyTable current, HotKeyTable defaults, HotKeyTable reserved);

    // One row per working entry.
    int32_t RowCount() const { return int32_t(m_working.size()); }
    // "1", "2", ...
    static std::string NumberText(int32_t row);
    // The tool's name and its built-in default key, for the 14 tools; empty
    // for the rows after them.
    static std::string ToolNameText(int32_t row);
    static std::string DefaultKeyText(int32_t row);
    // The key text of the row's working entry.
    std::string CurrentKeyText(int32_t row) const;

    // The check of a key text typed into row m_nEditRow. Returns 1 when a
    // message was shown and text was replaced by what the row's cell is to
    // show (the new key after taking it from another row, or the row's old
    // key); 0 when the key was taken without a message and the text stays.
    // clearedRows receives the rows whose key was taken away (their cells
    // are to be emptied).
    int32_t ParseKeyText(std::string& text, std::vector<int32_t>& clearedRows);

    // Every row gets the default entry of its tool (no key for rows beyond
    // the default table); the row count stays.
    void RestoreDefaults();
    // The result becomes the working table.
    void TakeResult() { m_result = m_working; }

    HotKeyTable m_working;
    HotKeyTable m_default;
    HotKeyTable m_reserved;
    HotKeyTable m_result;
    // 1 after a check brought up a message, 0 after one took a key without.
    int32_t m_bMessageShown = 0;
    int32_t m_nEditRow = -1;
};

} // namespace qv
