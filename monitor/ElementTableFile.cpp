#include "monitor/ElementTableFile.h"

#include "document/DeviceValueGrid.h"
#include "document/DeviceValueTexts.h"
#include "document/TableRangeCheck.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"

#include <cstdint>

namespace qv {

namespace {

constexpr uint32_t kImportWordMax = 65535;

// The separator of a line: its first tab, else its first comma, else its
// first blank.
size_t ImportSeparator(std::string_view line) {
    for (const char c : {'\t', ',', ' '}) {
        const size_t at = line.find(c);
        if (at != std::string_view::npos) return at;
    }
    return std::string_view::npos;
}

std::string ImportPart(std::string_view line, size_t from, size_t count) {
    return Trim(ToUpper(line.substr(from, count)));
}

// The kind of a device of the table editor's kinds: a C device of the
// 32-bit counters' numbers is one of them, any other C a 16-bit counter;
// -1 for a letter of no kind.
int32_t ImportedKindOf(char letter, int32_t number, const MonitorModel& model) {
    switch (letter) {
    case 'D':
        return ValueTableKind::D;
    case 'T':
        return ValueTableKind::T;
    case 'C':
        return TableRangeFits(model.family, model.ranges, ValueTableKind::C32, number, number)
                   ? ValueTableKind::C32
                   : ValueTableKind::C16;
    case 'M':
        return ValueTableKind::M;
    case 'S':
        return ValueTableKind::S;
    case 'W':
        return ValueTableKind::W;
    default:
        return -1;
    }
}

// Whether the lines from index on hold nothing but blanks.
bool OnlyBlankLinesFrom(const std::vector<std::string>& lines, size_t index) {
    for (size_t i = index; i < lines.size(); ++i)
        if (!Trim(lines[i]).empty()) return false;
    return true;
}

// The form of a value text before it is converted: "…H" of at most 9
// characters, "0X…" of at most 10, or a decimal of at most 10 digits
// (after a minus) within -2147483648 .. 4294967295.
bool ImportValueForm(const std::string& text) {
    if (text.size() >= 2 && text.back() == 'H') return text.size() <= 9;
    if (text.size() >= 3 && StartsWith(text, "0X")) return text.size() <= 10;
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 10) return false;
    for (const char c : digits)
        if (!IsAsciiDigit(c)) return false;
    const uint64_t magnitude = std::stoull(std::string(digits));
    return negative ? magnitude <= 2147483648u : magnitude <= 4294967295u;
}

// Whether a value text gives a value one word holds, as the table editor
// takes it: 0 to 65535, or a negative text down to -32768 for the word of
// the same bits.
bool IsImportWord(std::string_view text, uint32_t value) {
    if (value <= kImportWordMax) return true;
    const std::string t = Trim(text);
    return !t.empty() && t[0] == '-' && int32_t(value) < 0 && int32_t(value) >= -0x8000;
}

// A value as the file holds it: "%u", but in a decimal table of 16-bit
// words a word as the table shows it, signed ("-5" for 65531), which the
// import takes back as the same word. A 32-bit table shows each pair of
// words as one value, so a signed half would be a number the table never
// shows: its words are written unsigned, as other programs read them.
std::string ExportValueText(const DeviceValueTable& table, int32_t value) {
    if (table.format == ValueFormat::Decimal && WidthOfKind(table.kind, table.width) == ValueWidth::Bits16 &&
        value >= 0 && uint32_t(value) <= kImportWordMax)
        return WordValueText(uint32_t(value), ValueFormat::Decimal);
    return Format("%u", uint32_t(value));
}

} // namespace

std::string ElementTableExportText(const DeviceValueTable& table) {
    static constexpr const char* kFormatWords[] = {"HEX", "DEC", "FLOAT"};
    std::string text = table.format >= 0 && table.format <= 2 ? kFormatWords[table.format] : "";
    text += '\t';
    text += table.width == 0 ? "16" : table.width == 1 ? "32" : "";
    text += "\r\n";
    for (size_t i = 0; i < table.values.size(); ++i)
        text += DeviceRowLabel(table.kind, table.firstDevice + int32_t(i)) + '\t' +
                ExportValueText(table, table.values[i]) + "\r\n";
    return text;
}

std::vector<std::string> ElementTableLines(std::string_view content) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        const size_t next = end == std::string_view::npos ? content.size() : end + 1;
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = next;
    }
    return lines;
}

ElementTableShape ReadElementTableShape(const std::vector<std::string>& lines) {
    ElementTableShape shape;
    if (lines.empty()) return shape;
    const std::string first = TrimLeft(ToUpper(lines[0]));
    const size_t separator = ImportSeparator(first);
    // Only the part before the separator names the format, so that a first
    // data line whose value reads "0XDEC" is no header.
    const std::string word = separator == std::string::npos ? std::string() : first.substr(0, separator);
    for (const auto& [name, format] :
         {std::pair{"FLOAT", ValueFormat::Float}, std::pair{"HEX", ValueFormat::Hex},
          std::pair{"DEC", ValueFormat::Decimal}}) {
        if (word.find(name) == std::string::npos) continue;
        shape.header = true;
        shape.format = format;
        shape.width = AtoI(std::string_view(first).substr(separator + 1)) == 32 ? 1 : 0;
        break;
    }
    const size_t firstData = shape.header ? 1 : 0;
    if (firstData >= lines.size()) return shape;
    const std::string& line = lines[firstData];
    const size_t dataSeparator = ImportSeparator(line);
    const std::string device = ImportPart(line, 0, dataSeparator);
    if (device.empty() || (device[0] != 'D' && device[0] != 'W')) return shape;
    const std::string* second = firstData + 1 < lines.size() ? &lines[firstData + 1] : nullptr;
    const size_t secondSeparator = second ? ImportSeparator(*second) : std::string::npos;
    const std::string next =
        secondSeparator == std::string::npos ? std::string() : ImportPart(*second, 0, secondSeparator);
    if (next.empty() || next[0] != device[0]) {
        // Without a second line of its kind the first says nothing about its
        // neighbours. Export writes a table word by word, so a table of one
        // word comes back as one line of one word; a value that no word
        // holds is a 32-bit value, stored as two words.
        uint32_t value = 0;
        const std::string_view valueText = dataSeparator == std::string::npos
                                               ? std::string_view()
                                               : std::string_view(line).substr(dataSeparator + 1);
        shape.doubleLayout = dataSeparator != std::string::npos && ParseImportValue(valueText, value) &&
                             !IsImportWord(valueText, value);
        return shape;
    }
    // The numbers are read saturated at the int limits: widened, the
    // successor of the largest stays above it.
    shape.doubleLayout = int64_t(AtoI(std::string_view(next).substr(1))) !=
                         int64_t(AtoI(std::string_view(device).substr(1))) + 1;
    return shape;
}

bool ParseImportValue(std::string_view text, uint32_t& value) {
    const std::string t = Trim(ToUpper(text));
    if (t.size() >= 2 && t.back() == 'H')
        return ParseHexValue(std::string_view(t).substr(0, t.size() - 1), value);
    if (t.size() >= 3 && StartsWith(t, "0X")) return ParseHexValue(t, value);
    return ParseDecimalValue(t, value);
}

int32_t ImportLineKind(std::string_view device, std::string_view valueText, bool doubleLayout,
                       const MonitorModel& model) {
    if (device.size() < 2) return -1;
    const std::string text = Trim(ToUpper(valueText));
    uint32_t value = 0;
    if (!ImportValueForm(text) || !ParseImportValue(text, value)) return -1;
    const std::string_view digits = device.substr(1);
    uint32_t number = 0;
    if (digits[0] == '-' || !ParseDecimalValue(digits, number) || int32_t(number) < 0) return -1;
    const int32_t kind = ImportedKindOf(device[0], int32_t(number), model);
    bool fits = false;
    // A 32-bit value of D or W fills the line's device and the one after
    // it: both must lie in the model's range.
    bool pair = false;
    switch (kind) {
    case ValueTableKind::M:
    case ValueTableKind::S:
        fits = value <= 1;
        break;
    case ValueTableKind::C32:
        fits = true;
        break;
    case ValueTableKind::D:
    case ValueTableKind::W:
        pair = doubleLayout;
        fits = doubleLayout || IsImportWord(text, value);
        break;
    case ValueTableKind::T:
    case ValueTableKind::C16:
        fits = IsImportWord(text, value);
        break;
    default:
        return -1;
    }
    const int64_t last = int64_t(number) + (pair ? 1 : 0);
    if (!fits || last > INT32_MAX ||
        !TableRangeFits(model.family, model.ranges, kind, int32_t(number), int32_t(last)))
        return -1;
    return kind;
}

ElementTableImport ParseElementTableData(const std::vector<std::string>& lines,
                                         const ElementTableShape& shape, const MonitorModel& model) {
    ElementTableImport import;
    DeviceValueTable& table = import.table;
    table.format = shape.format;
    table.width = shape.width;
    const int32_t step = shape.doubleLayout ? 2 : 1;
    int32_t previous = 0;
    int32_t lineNumber = 0;
    auto refuse = [&](size_t index) {
        import.errorLine = lineNumber;
        import.errorFileLine = int32_t(index) + 1;
    };
    for (size_t i = shape.header ? 1 : 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        ++lineNumber;
        const size_t separator = ImportSeparator(line);
        if (separator == std::string::npos || Trim(line).empty()) {
            // Blank lines end the data (a file of blank lines holds none);
            // any other line left unread is refused, so that nothing after
            // it is lost without a word.
            if (!OnlyBlankLinesFrom(lines, i)) refuse(i);
            break;
        }
        const std::string device = ImportPart(line, 0, separator);
        const std::string value = ImportPart(line, separator + 1, std::string::npos);
        const int32_t kind = ImportLineKind(device, value, shape.doubleLayout, model);
        if (kind < 0) {
            refuse(i);
            break;
        }
        const int32_t number = AtoI(std::string_view(device).substr(1));
        if (table.values.empty()) {
            table.kind = kind;
            table.firstDevice = number;
        } else if (kind != table.kind || number != previous + step) {
            // Every line belongs to the table's kind and follows the line before.
            refuse(i);
            break;
        }
        previous = number;
        uint32_t v = 0;
        ParseImportValue(value, v);
        if (shape.doubleLayout) {
            table.values.push_back(int32_t(v & 0xFFFFu));
            table.values.push_back(int32_t(v >> 16));
        } else if (kind == ValueTableKind::C32) {
            // A 32-bit counter holds its value whole.
            table.values.push_back(int32_t(v));
        } else {
            // One word each: a negative value is stored as its word.
            table.values.push_back(int32_t(v & 0xFFFFu));
        }
    }
    import.hasTable = !table.values.empty();
    if (import.hasTable) table.lastDevice = table.firstDevice + int32_t(table.values.size()) - 1;
    return import;
}

std::string CutTableName(std::string_view name, size_t bytes) {
    return std::string(name.substr(0, FitToByteLength(name, bytes)));
}

std::string ElementTableNameOfPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return CutTableName(name, kImportedTableNameBytes);
}

} // namespace qv
