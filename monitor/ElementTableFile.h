#pragma once
// The text files of the element-memory tables: a header line of the format
// word and the width ("DEC\t16"), then one line per device with its value.
// Export writes one table; import reads a file in two passes, the first for
// its shape (header, format, 32-bit mark, whether each line holds a word or
// a 32-bit value), the second for the values, each line checked against the
// model and against the table's device kind.
#include "document/DeviceValueTable.h"
#include "monitor/DeviceAddressMap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Imported names keep their first 10 bytes; renamed ones at most 99 (bytes
// of the project's code page).
inline constexpr size_t kImportedTableNameBytes = 10;
inline constexpr size_t kTableNameFieldBytes = 99;

// The file's bytes: the header, then "D100\t1" ..., each line ended by
// CR LF, values "%u"; the words of a decimal 16-bit table signed as the
// table shows them ("-5"), those of a 32-bit table unsigned.
std::string ElementTableExportText(const DeviceValueTable& table);

// The lines of a file: cut at every LF, a CR before it dropped; no length
// limit. A last line without LF counts; nothing after a final LF does.
std::vector<std::string> ElementTableLines(std::string_view content);

struct ElementTableShape {
    bool header = false;
    int32_t format = 0; // 0 hexadecimal, 1 decimal, 2 floating point
    int32_t width = 0;  // the 32-bit mark: 1 when the header names 32
    // One 32-bit value per line, stored as two words (D and W only): when
    // the second data line is not the first's successor, or, for a lone
    // data line, when no word holds its value (ImportLineKind's words).
    bool doubleLayout = false;
};
ElementTableShape ReadElementTableShape(const std::vector<std::string>& lines);

// The value of a value text: "1FH" and "0X1F" hexadecimal, otherwise
// decimal, "-1" as its 32-bit two's complement; false unless the whole
// text converts.
bool ParseImportValue(std::string_view text, uint32_t& value);
// One data line's device and value against the model's ranges, as the
// table editor takes them (TableRangeFits): the kind the line belongs to, -1
// when it is refused. The kinds are those of the editor: D, T, C (a C of the
// 32-bit counters' numbers is a 32-bit counter), M, S and W. A word of D, W,
// T or a 16-bit counter holds 0 to 65535 or, as the table editor takes it,
// -32768 to -1 for the word of the same bits; a 32-bit counter any 32-bit
// value; M and S 0 or 1. In the double layout a D or W line stands for its
// device and the next, and both must lie in the range.
int32_t ImportLineKind(std::string_view device, std::string_view value, bool doubleLayout,
                       const MonitorModel& model);

struct ElementTableImport {
    // The values read before the end or the first bad line (no name yet).
    bool hasTable = false;
    DeviceValueTable table;
    // The data line (counted from 1, without the header) that was refused;
    // 0 when the data ended cleanly. Nothing from it on was read. Neither a
    // table nor a refused line: the file holds no values (it is empty, or
    // a header and blank lines).
    int32_t errorLine = 0;
    // The same line counted in the file, from 1 with the header.
    int32_t errorFileLine = 0;
};
ElementTableImport ParseElementTableData(const std::vector<std::string>& lines,
                                         const ElementTableShape& shape, const MonitorModel& model);

// The name of a table imported from a file: the file name before its last
// '.', cut to 10 bytes as the project's code page writes it, never inside a
// character.
std::string ElementTableNameOfPath(const std::string& path);
// A name cut to at most the bytes given as the project's code page writes
// it (a double-byte character takes two), never inside a character.
std::string CutTableName(std::string_view name, size_t bytes);

} // namespace qv
