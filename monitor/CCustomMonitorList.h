#pragma once
// The rows of one custom monitor list as a window works on them: each row a
// device with its display width and format, and the value text of the last
// refresh (never saved). The project keeps the rows without their value
// texts (document/CustomMonitorList.h); a window copies them in when it
// shows a list and stores them back on OK or a change of list.
#include "document/CustomMonitorList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

namespace CustomMonitorWidth {
enum : int32_t { Bit = 0, Word = 1, DoubleWord = 2 };
}
namespace CustomMonitorFormat {
enum : int32_t { Hex = 0, Unsigned = 1, Signed = 2, Float = 3 };
}

struct CustomMonitorRow {
    std::string device; // a letter and a number: D100, X017
    int32_t width = CustomMonitorWidth::Bit;
    int32_t format = CustomMonitorFormat::Hex;
    std::string value; // empty after a stop

    bool operator==(const CustomMonitorRow&) const = default;
};

class CCustomMonitorList {
public:
    CCustomMonitorList() = default;
    // The rows of a stored list, with empty value texts.
    explicit CCustomMonitorList(const CustomMonitorList& stored);
    virtual ~CCustomMonitorList() = default;
    CCustomMonitorList(const CCustomMonitorList&) = default;
    CCustomMonitorList& operator=(const CCustomMonitorList&) = default;

    // The rows as the project keeps them (no value texts).
    CustomMonitorList Stored() const;

    void AddRow(const std::string& device, int32_t width, int32_t format);
    // 0 (nothing removed) for an index outside the rows, else 1.
    int32_t RemoveRow(int32_t index);
    // Replaces the row's device, width and format; its value text stays.
    void SetRow(int32_t index, const std::string& device, int32_t width, int32_t format);
    void ClearValues();

    const std::vector<CustomMonitorRow>& Rows() const { return m_rows; }
    std::vector<CustomMonitorRow>& Rows() { return m_rows; }
    int32_t Count() const { return int32_t(m_rows.size()); }
    bool IsRow(int32_t index) const { return index >= 0 && index < Count(); }

private:
    std::vector<CustomMonitorRow> m_rows;
};

// The row list's width column: "1", "16" or "32"; empty for another code.
std::string CustomMonitorWidthText(int32_t width);

} // namespace qv
