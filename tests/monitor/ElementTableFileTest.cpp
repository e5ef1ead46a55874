// The text files of the element-memory tables: the exported bytes, the
// import's shape and values line by line against the model, the value and
// line checks, and the names taken from file names.
#include "monitor/ElementTableFile.h"
#include "document/DeviceValueGrid.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Checks the text files of element-memory tables in both directions. An export turns a table into
// a header line and one line per device; an import splits the text into lines, reads the shape
// from them (header, format, width, layout) and then parses the data lines by that shape and the
// ranges of a model family. Several tests send a table through both and compare it with the
// original, some of them after typing values into the editor's grid. The name is not in the file,
// so those tests set it before they compare.
constexpr int32_t kBase = 0, kQH = 2, kMV300 = 5;

// Runs the import's steps in their order: the shape must be known before the data is parsed, and
// both must see the same lines. The family decides which kinds and device numbers are accepted.
ElementTableImport Import(const std::string& content, int32_t family = kBase) {
    const std::vector<std::string> lines = ElementTableLines(content);
    return ParseElementTableData(lines, ReadElementTableShape(lines), MonitorModelOfFamily(family));
}

TEST(ElementTableFile, ExportWritesTheHeaderAndOneLinePerDevice) {
    struct Case {
        DeviceValueTable table;
        const char* bytes;
    };
    // After the kind and the first and last device come the width (0 for 16 bits, 1 for 32) and
    // the format (0 hexadecimal, 1 decimal, 2 float). Values out of these ranges, as in T4, leave
    // their header text empty. The signed form is 65536 less: 65531 is written as -5. A C32 value
    // is a whole 32-bit number even under width 0, so 40000 stays as it is and -100000 becomes
    // 4294967296 - 100000 = 4294867296.
    const Case cases[] = {
        {{"T1", ValueTableKind::D, 100, 102, 0, 1, {1, 2, 3}},
         "DEC\t16\r\nD100\t1\r\nD101\t2\r\nD102\t3\r\n"},
        {{"T2", ValueTableKind::W, 7, 8, 1, 0, {-1, 0}}, "HEX\t32\r\nW7\t4294967295\r\nW8\t0\r\n"},
        {{"T3", ValueTableKind::C32, 200, 200, 0, 2, {5}}, "FLOAT\t16\r\nC200\t5\r\n"},
        {{"T4", ValueTableKind::M, 0, 0, -1, 9, {1}}, "\t\r\nM0\t1\r\n"},
        // A decimal 16-bit table's words as the table shows them, signed.
        {{"T5", ValueTableKind::D, 300, 303, 0, 1, {65531, 65535, 32768, 32767}},
         "DEC\t16\r\nD300\t-5\r\nD301\t-1\r\nD302\t-32768\r\nD303\t32767\r\n"},
        // A 32-bit table shows no word alone: its words are written unsigned,
        // the 32-bit counters' values whole.
        {{"T6", ValueTableKind::W, 0, 1, 1, 1, {65531, 65535}}, "DEC\t32\r\nW0\t65531\r\nW1\t65535\r\n"},
        {{"T7", ValueTableKind::C32, 200, 201, 0, 1, {40000, -100000}},
         "DEC\t16\r\nC200\t40000\r\nC201\t4294867296\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElementTableExportText(c.table), c.bytes) << c.table.name;
}

TEST(ElementTableFile, AnExportedTableImportsAsItWas) {
    // Word tables hold one word per device under either width, the low word first: 4464 and 1 are
    // 1 * 65536 + 4464 = 70000. A count that is odd leaves the last word without a partner, and it
    // must not come back as two words.
    const DeviceValueTable tables[] = {
        {"d", ValueTableKind::D, 100, 102, 0, 1, {1, 2, 65535}},
        {"d32", ValueTableKind::D, 10, 13, 1, 0, {4464, 1, 0, 7}},
        {"m", ValueTableKind::M, 8, 10, 0, 1, {1, 0, 1}},
        {"s", ValueTableKind::S, 0, 0, 0, 0, {1}},
        {"w", ValueTableKind::W, 500, 501, 0, 2, {16256, 0}},
        // Tables of one word, of an odd count and of a last word above a
        // 32-bit pair's low half, each under both widths.
        {"d16 one", ValueTableKind::D, 200, 200, 0, 0, {1234}},
        {"d32 one", ValueTableKind::D, 200, 200, 1, 0, {1234}},
        {"d32 one zero", ValueTableKind::D, 0, 0, 1, 1, {0}},
        {"d32 one max", ValueTableKind::D, 7999, 7999, 1, 0, {65535}},
        {"d32 three", ValueTableKind::D, 200, 202, 1, 0, {1234, 0, 7}},
        {"w32 one", ValueTableKind::W, 9, 9, 1, 2, {16256}},
        {"m32 one", ValueTableKind::M, 3, 3, 1, 0, {1}},
        // Negative words of decimal tables, 16-bit ones written signed.
        {"d16 negative", ValueTableKind::D, 300, 303, 0, 1, {65531, 65535, 32768, 32767}},
        {"d32 negative", ValueTableKind::D, 300, 303, 1, 1, {65531, 65535, 0, 32768}},
        {"d32 one negative", ValueTableKind::D, 300, 300, 1, 1, {65531}},
        {"w negative", ValueTableKind::W, 0, 1, 0, 1, {32768, 65534}},
    };
    for (const DeviceValueTable& table : tables) {
        SCOPED_TRACE(table.name);
        // The tables include W, which the base family refuses, so all of them are imported under
        // MV300.
        ElementTableImport import = Import(ElementTableExportText(table), kMV300);
        EXPECT_EQ(import.errorLine, 0);
        ASSERT_TRUE(import.hasTable);
        import.table.name = table.name;
        // The values are compared on their own first, which tells a wrong value from a wrong
        // range, width or format.
        EXPECT_EQ(import.table.values, table.values);
        EXPECT_EQ(import.table, table);
    }
}

// Every kind the table editor offers, typed as a user types it, comes back
// from export and import as the editor stored it.
TEST(ElementTableFile, EveryKindTheTableEditorOffersReadsBackWhatItWrote) {
    struct Case {
        const char* what;
        int32_t family;
        DeviceValueTable opened;
        std::vector<const char*> typed;
    };
    // What a row holds depends on kind and width. Under 32 bits, T10 to T13 make two rows of two
    // words, and C0 to C2 a pair and a single word; a 32-bit counter has a row to itself, so four
    // counters take four typed values. Rows that are not typed keep their 0. Hexadecimal tables
    // take digits without a prefix, so "ffff" is the word 65535.
    const Case cases[] = {
        {"timers", kBase, {"t", ValueTableKind::T, 0, 3, 0, 1, {0, 0, 0, 0}}, {"5", "100", "32767", "-1"}},
        {"timers in hexadecimal",
         kBase,
         {"t", ValueTableKind::T, 508, 511, 0, 0, {0, 0, 0, 0}},
         {"5", "ffff"}},
        {"timers of 32 bits", kBase, {"t", ValueTableKind::T, 10, 13, 1, 1, {0, 0, 0, 0}}, {"70000", "-5"}},
        {"timers of the small models",
         kQH,
         {"t", ValueTableKind::T, 196, 197, 0, 1, {0, 0}},
         {"-32768", "7"}},
        {"16-bit counters", kBase, {"c", ValueTableKind::C16, 198, 199, 0, 1, {0, 0}}, {"-1", "32767"}},
        {"16-bit counters of 32 bits",
         kBase,
         {"c", ValueTableKind::C16, 0, 2, 1, 1, {0, 0, 0}},
         {"-100000", "9"}},
        {"32-bit counters",
         kBase,
         {"c", ValueTableKind::C32, 200, 203, 1, 1, {0, 0, 0, 0}},
         {"70000", "-1", "2147483647", "-2147483648"}},
        {"32-bit counters in hexadecimal",
         kBase,
         {"c", ValueTableKind::C32, 255, 255, 1, 0, {0}},
         {"ffffffff"}},
        {"32-bit counters of the small models",
         kQH,
         {"c", ValueTableKind::C32, 220, 221, 1, 1, {0, 0}},
         {"-7", "100000"}},
        {"32-bit counters of MV300",
         kMV300,
         {"c", ValueTableKind::C32, 200, 201, 1, 1, {0, 0}},
         {"-7", "100000"}},
        {"W", kMV300, {"w", ValueTableKind::W, 0, 1, 0, 1, {0, 0}}, {"-1", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceValueGrid grid(c.opened);
        for (size_t row = 0; row < c.typed.size(); ++row)
            ASSERT_TRUE(grid.CommitValue(row, c.typed[row])) << c.typed[row];
        // The grid turns typed text into stored words, so the table is taken from it after the
        // typing and serves as the expected result.
        const DeviceValueTable edited = grid.Values();
        ElementTableImport import = Import(ElementTableExportText(edited), c.family);
        EXPECT_EQ(import.errorLine, 0);
        ASSERT_TRUE(import.hasTable);
        import.table.name = edited.name;
        EXPECT_EQ(import.table, edited);
        // Equal tables could still be shown differently from what was typed, so the texts of a new
        // grid are compared as well.
        const DeviceValueGrid back(import.table);
        for (size_t row = 0; row < c.typed.size(); ++row)
            EXPECT_EQ(back.RowText(row), grid.RowText(row));
    }
}

// A value the table editor takes comes back as it was from export and
// import; the editor refuses what the file could not give back.
TEST(ElementTableFile, WhatTheTableEditorTakesTheFileGivesBack) {
    struct Case {
        const char* what;
        DeviceValueTable opened;
        size_t row;
        const char* typed;
        bool taken;
    };
    // A row with two devices takes 32 bits, a row with a single device one word. D200 to D202 make
    // the rows D200/D201 and D202, so 70000 fits row 0 and not row 1. In the file, a lone line
    // with 70000 would be read as two words and the table would grow by a device. The W case is
    // hexadecimal: "10000" is 65536, the first value too large for a word.
    const Case cases[] = {
        {"32 bits in the last row of three",
         {"t", ValueTableKind::D, 200, 202, 1, 1, {0, 0, 0}},
         1,
         "70000",
         false},
        {"a word in the last row of three",
         {"t", ValueTableKind::D, 200, 202, 1, 1, {0, 0, 0}},
         1,
         "-1",
         true},
        {"a negative word", {"t", ValueTableKind::D, 300, 301, 0, 1, {0, 0}}, 0, "-5", true},
        {"the lowest word", {"t", ValueTableKind::W, 300, 301, 0, 1, {0, 0}}, 1, "-32768", true},
        {"32 bits in a pair's row", {"t", ValueTableKind::D, 200, 202, 1, 1, {0, 0, 0}}, 0, "70000", true},
        {"32 bits for one device", {"t", ValueTableKind::D, 200, 200, 1, 1, {0}}, 0, "70000", false},
        {"a word for one device", {"t", ValueTableKind::D, 200, 200, 1, 1, {0}}, 0, "1234", true},
        {"32 bits for one W", {"t", ValueTableKind::W, 9, 9, 1, 0, {0}}, 0, "10000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceValueGrid grid(c.opened);
        EXPECT_EQ(grid.CommitValue(c.row, c.typed), c.taken);
        // The round trip is checked after a refusal too: what the grid then holds must still
        // survive export and import.
        const DeviceValueTable edited = grid.Values();
        ElementTableImport import = Import(ElementTableExportText(edited), kMV300);
        EXPECT_EQ(import.errorLine, 0);
        import.table.name = edited.name;
        EXPECT_EQ(import.table, edited);
    }
}

// A 32-bit decimal table shows each pair of words as one value. The file
// holds the pair's words as other programs read them, unsigned, and gives
// the values shown back.
TEST(ElementTableFile, A32BitDecimalTableWritesItsWordsUnsignedAndReadsBackItsValues) {
    // Five words make three rows: two pairs and D304 alone.
    DeviceValueGrid grid({"t", ValueTableKind::D, 300, 304, 1, 1, {0, 0, 0, 0, 0}});
    ASSERT_TRUE(grid.CommitValue(0, "40000"));
    // As 32 bits, -100000 is 4294867296 = 65534 * 65536 + 31072, so D302 gets 31072 and D303 gets
    // 65534.
    ASSERT_TRUE(grid.CommitValue(1, "-100000"));
    // D304 has no partner, so -5 is stored as the single word 65531 and must be shown as -5 again
    // from that word.
    ASSERT_TRUE(grid.CommitValue(2, "-5"));
    const DeviceValueTable table = grid.Values();
    EXPECT_EQ(ElementTableExportText(table),
              "DEC\t32\r\nD300\t40000\r\nD301\t0\r\nD302\t31072\r\nD303\t65534\r\nD304\t65531\r\n");
    ElementTableImport import = Import(ElementTableExportText(table));
    EXPECT_EQ(import.errorLine, 0);
    import.table.name = table.name;
    EXPECT_EQ(import.table, table);
    const DeviceValueGrid back(import.table);
    // The row count is asserted before the rows are read, because a wrong split would make the row
    // indexes below meaningless.
    ASSERT_EQ(back.RowCount(), 3u);
    EXPECT_EQ(back.RowText(0), "40000");
    EXPECT_EQ(back.RowText(1), "-100000");
    EXPECT_EQ(back.RowText(2), "-5");
}

TEST(ElementTableFile, ImportReadsEachLineOrStopsAtTheFirstBadOne) {
    struct Case {
        const char* name;
        std::string content;
        int32_t family;
        std::vector<int32_t> values; // empty: no table
        int32_t first;
        int32_t kind;
        int32_t errorLine;
    };
    // The value stands behind 70000 blanks, so the case fails if a line is cut at a fixed length
    // or its blanks are not skipped.
    const std::string longLine = "D0\t" + std::string(70000, ' ') + "5\r\n";
    // Device numbers that go up by two, as D10 and D12, mark a file with one 32-bit value per line
    // even without a header: 70000 becomes the words 4464 and 1, and 5 becomes 5 and 0. Otherwise
    // each line must be the next device, so D5 after D1 is bad. A word may be -32768 to 65535, but
    // 0XFFFFFFFB is refused although its 32 bits are those of -5. A value of two words needs its
    // second device in range too, which is why 70000 fails on D7999.
    const Case cases[] = {
        {"double layout", "D10\t5\r\nD12\t70000\r\n", kBase, {5, 0, 4464, 1}, 10, ValueTableKind::D, 0},
        {"word above 65535", "D10\t70000\r\nD11\t1\r\n", kBase, {}, 0, 0, 1},
        {"bit of 2", "M5\t2\r\n", kBase, {}, 0, 0, 1},
        {"hexadecimal forms", "D0\t0X1F\r\nD1\t1FH\r\n", kBase, {31, 31}, 0, ValueTableKind::D, 0},
        // Negative words as the table editor takes them: each the word of
        // the same bits; below -32768 no word holds it.
        {"minus one in a word", "D0\t-1\r\nD1\t0\r\n", kBase, {65535, 0}, 0, ValueTableKind::D, 0},
        {"minus five in a 16-bit table", "DEC\t16\r\nD300 -5\r\n", kBase, {65531}, 300, ValueTableKind::D, 0},
        {"lowest word", "D0\t-32768\r\nD1\t-1\r\n", kBase, {32768, 65535}, 0, ValueTableKind::D, 0},
        {"below the lowest word", "D0\t5\r\nD1\t-32769\r\n", kBase, {5}, 0, ValueTableKind::D, 2},
        {"negative W in MV300", "W0\t-2\r\nW1\t2\r\n", kMV300, {65534, 2}, 0, ValueTableKind::W, 0},
        {"negative 32-bit value",
         "D10\t-5\r\nD12\t1\r\n",
         kBase,
         {65531, 65535, 1, 0},
         10,
         ValueTableKind::D,
         0},
        {"hexadecimal above a word", "D0\t0XFFFFFFFB\r\nD1\t0\r\n", kBase, {}, 0, 0, 1},
        {"bad third line", "D0\t1\r\nD1\t2\r\nD5\t3\r\nD3\t4\r\n", kBase, {1, 2}, 0, ValueTableKind::D, 3},
        {"trailing empty line", "DEC\t16\r\nD0\t1\r\nD1\t2\r\n\r\n", kBase, {1, 2}, 0, ValueTableKind::D, 0},
        {"W outside MV300", "W0\t1\r\n", kBase, {}, 0, 0, 1},
        {"W in MV300", "W0\t1\r\nW1\t2\r\n", kMV300, {1, 2}, 0, ValueTableKind::W, 0},
        {"W word above 65535", "W0\t70000\r\nW1\t2\r\n", kMV300, {}, 0, 0, 1},
        {"letter of another kind", "D0\t1\r\nM1\t1\r\n", kBase, {1}, 0, ValueTableKind::D, 2},
        {"single line is a word", "D10\t5\r\n", kBase, {5}, 10, ValueTableKind::D, 0},
        {"single line under 32", "DEC\t32\r\nD10\t70000\r\n", kBase, {4464, 1}, 10, ValueTableKind::D, 0},
        // A lone line holds one word when its value fits in one, whatever
        // the header says; a larger value is a 32-bit value in two words.
        {"single word under 32", "HEX\t32\r\nD200\t1234\r\n", kBase, {1234}, 200, ValueTableKind::D, 0},
        {"single 32-bit value without header", "D10\t70000\r\n", kBase, {4464, 1}, 10, ValueTableKind::D, 0},
        {"single 32-bit value under 16",
         "DEC\t16\r\nD10\t0X10000\r\n",
         kBase,
         {0, 1},
         10,
         ValueTableKind::D,
         0},
        {"single bad value under 32", "HEX\t32\r\nD10\tzz\r\n", kBase, {}, 0, 0, 1},
        // Device numbers beyond int are refused at their line.
        {"number beyond int", "D99999999999\t1\r\nD1\t2\r\n", kBase, {}, 0, 0, 1},
        {"largest int", "D2147483647\t1\r\nD2147483648\t2\r\n", kBase, {}, 0, 0, 1},
        {"32-bit table cut at its second line",
         "HEX\t32\r\nD200\t1234\r\nD201\tzz\r\n",
         kBase,
         {1234},
         200,
         ValueTableKind::D,
         2},
        {"comma, blank and LF", "S3,1\nS4 0\n", kBase, {1, 0}, 3, ValueTableKind::S, 0},
        {"first line without separator", "DEC\t16\r\nfoo\r\n", kBase, {}, 0, 0, 1},
        // A line without separator before more data stops the import there,
        // as a bad line does: nothing after it is dropped without a word.
        {"empty line between data", "D0\t1\r\n\r\nD1\t2\r\n", kBase, {1}, 0, ValueTableKind::D, 2},
        {"text after the data", "DEC\t16\r\nD0\t1\r\nend\r\n", kBase, {1}, 0, ValueTableKind::D, 2},
        {"blank lines at the end", "D0\t1\r\n \r\n\t\r\n\r\n", kBase, {1}, 0, ValueTableKind::D, 0},
        // No data line: the file holds no values, and no line is bad.
        {"header only", "HEX\t16\r\n", kBase, {}, 0, 0, 0},
        {"empty file", "", kBase, {}, 0, 0, 0},
        {"header and blank lines", "DEC\t32\r\n\r\n \t\r\n", kBase, {}, 0, 0, 0},
        {"blank lines only", "\r\n\r\n", kBase, {}, 0, 0, 0},
        {"blank line before data", "DEC\t16\r\n\r\nD0\t1\r\n", kBase, {}, 0, 0, 1},
        {"long line", longLine, kBase, {5}, 0, ValueTableKind::D, 0},
        {"value that reads DEC", "D0\t0XDEC\r\n", kBase, {0xDEC}, 0, ValueTableKind::D, 0},
        // The table editor's other kinds: timers and both counters, a C of
        // the 32-bit counters' numbers being one of them.
        {"timer", "T0\t1\r\n", kBase, {1}, 0, ValueTableKind::T, 0},
        {"timer word above 65535", "T0\t70000\r\n", kBase, {}, 0, 0, 1},
        {"timer T512 in the base family", "T511\t1\r\nT512\t1\r\n", kBase, {1}, 511, ValueTableKind::T, 2},
        {"timer T40 in QH", "T39\t1\r\nT40\t1\r\n", kQH, {1}, 39, ValueTableKind::T, 2},
        {"16-bit counter", "C199\t-1\r\n", kBase, {65535}, 199, ValueTableKind::C16, 0},
        {"32-bit counter", "C200\t70000\r\nC201\t-1\r\n", kBase, {70000, -1}, 200, ValueTableKind::C32, 0},
        {"16-bit counters run into the 32-bit ones",
         "C198\t1\r\nC199\t2\r\nC200\t3\r\n",
         kBase,
         {1, 2},
         198,
         ValueTableKind::C16,
         3},
        {"32-bit counter C219 in QH", "C219\t70000\r\n", kQH, {}, 0, 0, 1},
        {"32-bit counter past C255", "C255\t1\r\nC256\t1\r\n", kBase, {1}, 255, ValueTableKind::C32, 2},
        {"letter of no kind", "X0\t1\r\n", kBase, {}, 0, 0, 1},
        {"D512 in QH", "D511\t1\r\nD512\t1\r\n", kQH, {1}, 511, ValueTableKind::D, 2},
        {"D8000 in the base family", "D8000\t1\r\n", kBase, {}, 0, 0, 1},
        {"negative number", "D-1\t1\r\n", kBase, {}, 0, 0, 1},
        // A 32-bit value takes its device and the next: both lie in the model.
        {"32-bit value on the last D", "D7999\t70000\r\n", kBase, {}, 0, 0, 1},
        {"32-bit value on the last D in QH", "D511\t70000\r\n", kQH, {}, 0, 0, 1},
        {"32-bit file from the last D", "HEX\t32\r\nD7999\t1\r\nD8001\t2\r\n", kBase, {}, 0, 0, 1},
        {"32-bit value on the last W", "W32767\t70000\r\n", kMV300, {}, 0, 0, 1},
        {"32-bit values up to the last D",
         "D7996\t70000\r\nD7998\t5\r\n",
         kBase,
         {4464, 1, 5, 0},
         7996,
         ValueTableKind::D,
         0},
        {"32-bit values past the last D at line 2",
         "DEC\t32\r\nD7997\t1\r\nD7999\t2\r\n",
         kBase,
         {1, 0},
         7997,
         ValueTableKind::D,
         2},
        {"32-bit values past the last W at line 2",
         "W32765\t1\r\nW32767\t2\r\n",
         kMV300,
         {1, 0},
         32765,
         ValueTableKind::W,
         2},
        {"words up to the last D", "D7998\t1\r\nD7999\t2\r\n", kBase, {1, 2}, 7998, ValueTableKind::D, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ElementTableImport import = Import(c.content, c.family);
        // The table is checked apart from the error: an import that stops at a later line reports
        // the line and still gives the values read before it.
        EXPECT_EQ(import.errorLine, c.errorLine);
        // The file's own count takes the header in.
        const bool header = ReadElementTableShape(ElementTableLines(c.content)).header;
        EXPECT_EQ(import.errorFileLine, c.errorLine == 0 ? 0 : c.errorLine + (header ? 1 : 0));
        EXPECT_EQ(import.hasTable, !c.values.empty());
        // Without a table there is no kind or range to compare.
        if (!import.hasTable) continue;
        EXPECT_EQ(import.table.values, c.values);
        EXPECT_EQ(import.table.kind, c.kind);
        EXPECT_EQ(import.table.firstDevice, c.first);
        // The last device follows from the number of stored values and not of lines. D10 and D12
        // with 32-bit values store four words, so the table ends at 10 + 4 - 1 = D13. A 32-bit
        // counter stores one value per device.
        EXPECT_EQ(import.table.lastDevice, c.first + int32_t(c.values.size()) - 1);
    }
}

TEST(ElementTableFile, TheHeaderGivesFormatAndWidth) {
    struct Case {
        const char* content;
        bool header;
        int32_t format;
        int32_t width;
        bool doubleLayout;
    };
    // The header may begin with blanks, be in small letters and use a blank or comma as separator.
    // The double layout comes from the device numbers and not from the header: under "hex 32" D0
    // and D1 are still single words, as the export writes them. Bits have no such layout, so M0
    // and M2 don't set it. Without a header, format and width are both 0.
    const Case cases[] = {
        {"DEC\t16\r\nD0\t1\r\nD1\t1\r\n", true, 1, 0, false},
        {"  hex 32\r\nD0\t1\r\nD1\t1\r\n", true, 0, 1, false},
        {"FLOAT,32\r\nD0\t1\r\nD2\t1\r\n", true, 2, 1, true},
        {"D0\t1\r\nD1\t1\r\n", false, 0, 0, false},
        {"M0\t1\r\nM2\t1\r\n", false, 0, 0, false},
        {"", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const ElementTableShape shape = ReadElementTableShape(ElementTableLines(c.content));
        EXPECT_EQ(shape.header, c.header);
        EXPECT_EQ(shape.format, c.format);
        EXPECT_EQ(shape.width, c.width);
        EXPECT_EQ(shape.doubleLayout, c.doubleLayout);
    }
}

TEST(ElementTableFile, ValueTextsAndTheirLimits) {
    struct Case {
        const char* text;
        bool parsed;
        uint32_t value;
        bool doubleLine; // accepted on a D line in the double layout
    };
    // Parsing succeeds for a number too large for 32 bits, with all bits set as its value, as
    // 4294967296 and the nine hexadecimal digits show. Below -2147483648 the bits wrap:
    // -2147483649 gives 2147483647. Success therefore doesn't mean that the number fitted; that
    // shows only in the check of the line. "H" is refused because no digit stands before the
    // suffix.
    const Case cases[] = {
        {"1FH", true, 31, true},
        {"0X1F", true, 31, true},
        {"-1", true, 4294967295u, true},
        {" 12 ", true, 12, true},
        {"4294967295", true, 4294967295u, true},
        {"4294967296", true, 4294967295u, false},
        {"-2147483648", true, 2147483648u, true},
        {"-2147483649", true, 2147483647u, false},
        {"12345678AH", true, 0xFFFFFFFFu, false},
        {"0X123456789", true, 0xFFFFFFFFu, false},
        {"1G", false, 0, false},
        {"H", false, 0, false},
        {"", false, 0, false},
    };
    const MonitorModel model = MonitorModelOfFamily(kBase);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        uint32_t value = 0;
        EXPECT_EQ(ParseImportValue(c.text, value), c.parsed);
        // Refused texts are checked by the result alone; the value is compared only where parsing
        // succeeded.
        if (c.parsed) {
            EXPECT_EQ(value, c.value);
        }
        // The line check takes the text and not the parsed value, so it can refuse 4294967296
        // while it accepts 4294967295, though both parse to the same number.
        EXPECT_EQ(ImportLineKind("D0", c.text, true, model) == ValueTableKind::D, c.doubleLine);
    }
}

// The names are characters; their limits are bytes as the project's code
// page writes them (two for a Chinese character, three in memory).
TEST(ElementTableFile, NamesComeFromTheFileNameCutWithoutSplittingACharacter) {
    // The code page is shared state and decides how many bytes a character counts, so it is saved
    // here and put back at the end. The checks between are EXPECTs, which go on after a failure;
    // an ASSERT would return before the restore.
    const CodePage before = SystemCodePage();
    SetSystemCodePage(CodePage::Big5_950);
    // A name from a path keeps at most ten bytes, without the folder and without the part from the
    // last dot on, so "a.b.txt" gives "a.b".
    EXPECT_EQ(ElementTableNameOfPath("/tmp/x/plant_table_2.txt"), "plant_tabl");
    EXPECT_EQ(ElementTableNameOfPath("/tmp/a.b.txt"), "a.b");
    EXPECT_EQ(ElementTableNameOfPath("noext"), "noext");
    EXPECT_EQ(ElementTableNameOfPath("/x/ab元件表格数.txt"), "ab元件表格");
    // Three letters and three characters are 3 + 6 = 9 bytes. The next character would need bytes
    // 10 and 11, so the name ends at nine bytes instead of keeping half of it. With two letters,
    // four characters fill the ten exactly.
    EXPECT_EQ(ElementTableNameOfPath("/x/abc元件表格数.txt"), "abc元件表");
    const std::string longName = "a" + std::string("元件表格數據") + std::string(88, 'b');
    // The whole name has 1 + 12 + 88 = 101 bytes in the code page, and 1 + 12 + 86 = 99 of them
    // are kept. Counted as in memory, with three bytes a character, the cut would come six letters
    // earlier.
    EXPECT_EQ(CutTableName(longName, kTableNameFieldBytes), "a元件表格數據" + std::string(86, 'b'));
    const std::string oddName = std::string(98, 'a') + "元";
    // The two bytes of the last character would make 100, one more than the 99 kept above, so the
    // whole character goes and 98 remain.
    EXPECT_EQ(CutTableName(oddName, kTableNameFieldBytes), std::string(98, 'a'));
    SetSystemCodePage(before);
}

} // namespace
} // namespace qv::test
