/*
 * Holds a device value table as one text per row and converts those texts when the format, width
 * or range changes. The texts are the only copy of the values: RowValue reads one back using the
 * current format and width, and Values packs them all into a table again. Each conversion must
 * therefore read the rows before it changes m_format or m_width. PairsDevices decides whether a
 * row covers two devices, and with an odd count the lone last row is handled as a single word
 * throughout.
 */
#include "document/DeviceValueGrid.h"

#include "document/DeviceValueTexts.h"
#include "document/TableRangeCheck.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

bool IsBitKind(int32_t kind) {
    return kind == ValueTableKind::M || kind == ValueTableKind::S;
}

// The first device gives the low half: words 1 and 2 make 0x20001, or 131073. Bits above the low
// 16 of either word are lost.
uint32_t JoinWords(uint32_t low, uint32_t high) {
    return (low & 0xFFFFu) | (high << 16);
}

} // namespace

int32_t WidthOfKind(int32_t kind, int32_t width) {
    if (kind == ValueTableKind::C32) return ValueWidth::Bits32;
    if (IsBitKind(kind)) return ValueWidth::None;
    return width == ValueWidth::Bits32 ? ValueWidth::Bits32 : ValueWidth::Bits16;
}

DeviceValueGrid::DeviceValueGrid(const DeviceValueTable& table)
    : m_name(table.name), m_kind(table.kind), m_first(table.firstDevice), m_last(table.lastDevice) {
    // A format outside the known range falls back to hexadecimal. The format is settled before the
    // width, because floating point forces 32-bit rows, and both before the rows are built.
    m_format = table.format >= ValueFormat::Hex && table.format <= ValueFormat::Float ? table.format
                                                                                      : ValueFormat::Hex;
    if (IsBitKind(m_kind) && m_format == ValueFormat::Float) m_format = ValueFormat::Decimal;
    m_width = WidthOfKind(m_kind, m_format == ValueFormat::Float ? ValueWidth::Bits32 : table.width);

    // Sized by the device range, not by the stored values: missing values stay 0 and surplus ones
    // are ignored.
    std::vector<uint32_t> deviceValues(size_t(DeviceCount()), 0);
    const size_t known = std::min(deviceValues.size(), table.values.size());
    for (size_t i = 0; i < known; ++i)
        deviceValues[i] = uint32_t(table.values[i]);
    SetRowsFromDeviceValues(deviceValues);
}

bool DeviceValueGrid::PairsDevices() const {
    return m_width == ValueWidth::Bits32 && m_kind != ValueTableKind::C32;
}

// Counts in 64 bits, since a range from 0 to the largest int32_t has one device more than an
// int32_t can hold. A negative start or a reversed range gives no rows.
int64_t DeviceValueGrid::DeviceCount() const {
    if (m_first < 0 || m_last < m_first) return 0;
    return std::min(int64_t(m_last) - m_first + 1, kMaxValueTableDevices);
}

std::string DeviceValueGrid::RowLabel(size_t row) const {
    // In paired rows the label is that of the first device: with m_first 100, row 3 starts at
    // device 106.
    const int64_t device = int64_t(m_first) + int64_t(PairsDevices() ? 2 * row : row);
    return DeviceRowLabel(m_kind, int32_t(device));
}

bool DeviceValueGrid::HoldsOneWord(size_t row) const {
    return (m_width == ValueWidth::Bits16 && !IsBitKind(m_kind)) || IsLoneRow(row);
}

uint32_t DeviceValueGrid::RowValue(size_t row) const {
    const uint32_t value = ValueOfText(m_texts[row], m_format);
    // A negative decimal in a row of one word stands for that word's bits.
    const auto signedValue = int32_t(value);
    // "-1" reads as 0xffffffff and becomes 0xffff here. Without the mask Values would store -1 for
    // the device instead of 65535.
    if (m_format == ValueFormat::Decimal && HoldsOneWord(row) && signedValue < 0 && signedValue >= -0x8000)
        return value & 0xFFFFu;
    return value;
}

std::vector<uint32_t> DeviceValueGrid::RowValues() const {
    std::vector<uint32_t> values;
    values.reserve(m_texts.size());
    for (size_t row = 0; row < m_texts.size(); ++row)
        values.push_back(RowValue(row));
    return values;
}

std::string DeviceValueGrid::RowText(size_t row, uint32_t value, int32_t format) const {
    return HoldsOneWord(row) ? WordValueText(value, format) : ValueText(value, format);
}

void DeviceValueGrid::SetRowsFromDeviceValues(const std::vector<uint32_t>& deviceValues) {
    m_texts.clear();
    const size_t n = deviceValues.size();
    // The paired branch formats its texts directly, because IsLoneRow compares with m_texts.size()
    // and would take each newly added row for the last one while the list grows. Five devices give
    // two pairs and a lone row from index 4.
    if (PairsDevices()) {
        for (size_t i = 0; i + 1 < n; i += 2)
            m_texts.push_back(ValueText(JoinWords(deviceValues[i], deviceValues[i + 1]), m_format));
        // The lone last row holds one word.
        if (n % 2) m_texts.push_back(WordValueText(deviceValues[n - 1], m_format));
    } else {
        for (size_t row = 0; row < n; ++row)
            m_texts.push_back(RowText(row, deviceValues[row], m_format));
    }
}

bool DeviceValueGrid::IsLoneRow(size_t row) const {
    return PairsDevices() && DeviceCount() % 2 == 1 && row + 1 == m_texts.size();
}

bool DeviceValueGrid::IsRowValueValid(size_t row, std::string_view text) const {
    // The lone row stands for one device: it takes what the device's one
    // word holds.
    if (!IsLoneRow(row)) return IsValueValid(text, m_format, m_kind, m_width);
    if (!IsValueValid(text, m_format, m_kind, ValueWidth::Bits16)) return false;
    if (text.ends_with("\r\n")) text.remove_suffix(2);
    // In floating point the value's bits must fit one word as well: 1.0 has the bits 0x3f800000
    // and is refused. The CR LF is removed first so that ValueOfText reads the number alone.
    return m_format != ValueFormat::Float || ValueOfText(text, m_format) <= 0xFFFFu;
}

std::pair<std::string, std::string> DeviceValueGrid::RowRange(size_t row) const {
    const int32_t width = IsLoneRow(row) ? ValueWidth::Bits16 : m_width;
    if (m_format == ValueFormat::Float) {
        if (width == ValueWidth::Bits16) return {ValueText(0, m_format), ValueText(0xFFFF, m_format)};
        return {qv::Format("%g", -kFloatValueLimit), qv::Format("%g", kFloatValueLimit)};
    }
    int64_t low = 0, high = 0;
    // When no range exists for the format, kind and width, both texts are empty.
    if (!ValueRangeOf(m_format, m_kind, width, low, high)) return {};
    // Hexadecimal ranges start at 0; decimal ones may reach past int32_t.
    if (m_format == ValueFormat::Hex)
        return {ValueText(uint32_t(low), m_format), ValueText(uint32_t(high), m_format)};
    return {std::to_string(low), std::to_string(high)};
}

// Keeps the text as typed, without rewriting it in a standard form; a later switch of format or
// width does that.
bool DeviceValueGrid::CommitValue(size_t row, std::string_view text) {
    if (row >= m_texts.size() || !IsRowValueValid(row, text)) return false;
    if (text.ends_with("\r\n")) text.remove_suffix(2);
    m_texts[row] = std::string(text);
    return true;
}

void DeviceValueGrid::ClearValues() {
    std::fill(m_texts.begin(), m_texts.end(), std::string("0"));
}

// m_format changes only after the loop, as RowValue needs the old format to read the texts still
// to be converted.
void DeviceValueGrid::ConvertTexts(int32_t format) {
    for (size_t row = 0; row < m_texts.size(); ++row)
        m_texts[row] = RowText(row, RowValue(row), format);
    m_format = format;
}

void DeviceValueGrid::ShowHex() {
    ConvertTexts(ValueFormat::Hex);
}

void DeviceValueGrid::ShowDecimal() {
    ConvertTexts(ValueFormat::Decimal);
}

bool DeviceValueGrid::ShowFloat() {
    if (IsBitKind(m_kind)) return false;
    // Words are joined before the conversion so that each float is made from the bits of a whole
    // device pair. The 32-bit counters already have the width.
    if (m_width != ValueWidth::Bits32) ShowValues32();
    ConvertTexts(ValueFormat::Float);
    return true;
}

bool DeviceValueGrid::ShowWords16() {
    if (!PairsDevices() || m_format == ValueFormat::Float) return false;
    std::vector<uint32_t> words;
    for (uint32_t value : RowValues()) {
        words.push_back(value & 0xFFFFu);
        words.push_back(value >> 16);
    }
    // The last row of an odd count stands for one device.
    words.resize(size_t(DeviceCount()));
    m_width = ValueWidth::Bits16;
    SetRowsFromDeviceValues(words);
    return true;
}

bool DeviceValueGrid::ShowValues32() {
    if (m_width != ValueWidth::Bits16) return false;
    // Read while the width is still 16-bit, so that negative decimals are reduced to their words
    // before being paired.
    const std::vector<uint32_t> deviceValues = RowValues();
    m_width = ValueWidth::Bits32;
    SetRowsFromDeviceValues(deviceValues);
    return true;
}

bool DeviceValueGrid::ApplyRange(int32_t kind, int32_t first, int32_t last, const CControllerModel& model) {
    if (m_width == ValueWidth::Bits32) {
        // Floating point has to go first because ShowWords16 refuses it. Both switches stay in
        // effect even when the range is refused below.
        if (m_format == ValueFormat::Float) ShowHex();
        ShowWords16();
    }
    if (kind < ValueTableKind::D || kind > ValueTableKind::W || !CheckTableRange(kind, first, last, model))
        return false;

    // Rows are one per device now; devices that stay keep their texts.
    const bool sameKind = kind == m_kind;
    std::vector<std::string> texts;
    texts.reserve(size_t(int64_t(last) - first + 1));
    for (int64_t device = first; device <= last; ++device) {
        // Going from devices 10-14 to 12-16 takes the old texts 2 to 4 for devices 12 to 14 and
        // gives "0" to 15 and 16. The test against the row count keeps the index within m_texts.
        const bool kept = sameKind && device >= m_first && device - m_first < int64_t(m_texts.size());
        texts.push_back(kept ? m_texts[size_t(device - m_first)] : std::string("0"));
    }
    if (!sameKind) m_width = WidthOfKind(kind, ValueWidth::Bits16);
    m_kind = kind;
    m_first = first;
    m_last = last;
    m_texts = std::move(texts);
    return true;
}

DeviceValueTable DeviceValueGrid::Values() const {
    DeviceValueTable table{m_name, m_kind, m_first, m_last, m_width, m_format, {}};
    const std::vector<uint32_t> rows = RowValues();
    const size_t count = size_t(DeviceCount());
    // Undoes JoinWords: 0x20001 is stored as 1 and then 2. With five devices, rows 0 and 1 give
    // four values and row 2 gives the fifth as a single word.
    if (PairsDevices()) {
        for (size_t i = 0; i < count / 2; ++i) {
            table.values.push_back(int32_t(rows[i] & 0xFFFFu));
            table.values.push_back(int32_t(rows[i] >> 16));
        }
        if (count % 2) table.values.push_back(int32_t(rows[count / 2]));
    } else {
        table.values.reserve(rows.size());
        for (uint32_t value : rows)
            table.values.push_back(int32_t(value));
    }
    return table;
}

} // namespace qv
