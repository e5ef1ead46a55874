#pragma once
// The values of one device value table as its editor shows them: one text per
// row, in the table's number format and width, with the switches between
// formats and widths, the change of kind and range, and the packing of the
// texts back into the table's values.
//
// Rows and stored values:
// - 16-bit tables and the bit devices M and S: one row and one value per device;
// - 32-bit tables (D, T, C 16-bit, W): one row per pair of devices, whose
//   value is the low word of the first device plus 65536 times that of the
//   second; with an odd count the last device has a row of its own, which
//   takes a 16-bit value as that device holds one word. The values stay
//   one word per device, low word first;
// - the 32-bit counters (C 32-bit): one row and one 32-bit value per device.
#include "core/controller/ControllerModel.h"
#include "document/DeviceValueTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

// No device kind has more devices than this; a wider range (a damaged
// table) shows this many rows.
inline constexpr int64_t kMaxValueTableDevices = 65536;

// The width a kind is shown in (ValueWidth): the 32-bit counters always
// 32-bit, the bit devices none, every other kind 16-bit unless 32-bit is
// asked for.
int32_t WidthOfKind(int32_t kind, int32_t width);

class DeviceValueGrid {
public:
    // Shows a table. The kind fixes the width where it has one (C 32-bit
    // 32-bit, M and S none); floating point is shown in 32-bit rows only, and
    // never for M and S. Missing values show as 0.
    explicit DeviceValueGrid(const DeviceValueTable& table);

    int32_t Kind() const { return m_kind; }
    int32_t First() const { return m_first; }
    int32_t Last() const { return m_last; }
    int32_t Width() const { return m_width; }
    int32_t Format() const { return m_format; }

    size_t RowCount() const { return m_texts.size(); }
    std::string RowLabel(size_t row) const;
    const std::string& RowText(size_t row) const { return m_texts.at(row); }

    // Whether a text may stand in the row: IsValueValid for the table, the
    // lone last row of device pairs taking what one word does (in floating
    // point the bits 0-65535). A row out of range takes the table's check
    // alone.
    bool IsRowValueValid(size_t row, std::string_view text) const;
    // The lowest and highest values the row takes, as texts of the table's
    // format (ValueRangeOf): 0 and 1 for bits; for rows of one word (16-bit
    // rows, the lone last row of device pairs) 0 to ffff, or in decimal
    // -32768 to 32767; for 32-bit rows 0 to ffffffff, or in decimal
    // -2147483648 to 2147483647; in floating point -3.4e+38 to 3.4e+38
    // (kFloatValueLimit), or for one word the floats of bits 0-65535.
    // Decimal rows show their values signed: a negative decimal in a row of
    // one word stands for the word of the same bits (-1 for ffff), and that
    // word shows as it in decimal again.
    std::pair<std::string, std::string> RowRange(size_t row) const;
    // Stores a typed value when IsRowValueValid accepts it (a trailing CR LF
    // is dropped); false leaves the row as it was.
    bool CommitValue(size_t row, std::string_view text);
    // Every value becomes "0".
    void ClearValues();

    // Format switches: the texts are converted in place. Floating point first
    // switches to 32-bit rows; it is refused (false) for M and S.
    void ShowHex();
    void ShowDecimal();
    bool ShowFloat();
    // Width switches, for D, T, C 16-bit and W: to one row per device (not
    // while floating point is shown) and back to rows of device pairs. False
    // when the switch does not apply.
    bool ShowWords16();
    bool ShowValues32();

    // Takes a new kind and range. 32-bit rows go back to 16-bit words (and
    // floating point to hexadecimal) first. The range must suit the kind and
    // the family of model (CheckTableRange); else nothing more changes and
    // false is returned. Rows of devices still in the range keep their
    // values, new devices show 0; a change of kind starts every value at 0.
    bool ApplyRange(int32_t kind, int32_t first, int32_t last, const CControllerModel& model);

    // The table as the rows give it (its name as it was shown).
    DeviceValueTable Values() const;

private:
    bool PairsDevices() const;
    // The last row of an odd count of paired devices, which stands for one.
    bool IsLoneRow(size_t row) const;
    // Rows of 16-bit words and the lone row: one device word each.
    bool HoldsOneWord(size_t row) const;
    // A value's text in a row, in a format: a row of one word shows that
    // word, in decimal signed.
    std::string RowText(size_t row, uint32_t value, int32_t format) const;
    // The row's text read in the format; a negative decimal in a row of one
    // word gives that word.
    uint32_t RowValue(size_t row) const;
    int64_t DeviceCount() const;
    std::vector<uint32_t> RowValues() const;
    void ConvertTexts(int32_t format);
    void SetRowsFromDeviceValues(const std::vector<uint32_t>& deviceValues);

    std::string m_name;
    int32_t m_kind = 0;
    int32_t m_first = 0;
    int32_t m_last = -1;
    int32_t m_width = 0;
    int32_t m_format = 0;
    std::vector<std::string> m_texts;
};

} // namespace qv
