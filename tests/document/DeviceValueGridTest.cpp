/*
 * Drives a grid of device values through its public calls and compares the rows it shows with the
 * values it stores. A grid is built from a table, which it may correct on opening. After that,
 * width and format switches change how the stored values are shown, commits write one row, and a
 * range change moves or resets the values. State carries over between calls, so many tests depend
 * on their order: a switch or commit works on what the previous one left.
 */
#include "document/DeviceValueGrid.h"
#include "ValueTableAliases.h"
#include "core/controller/ModelFamilies.h"
#include "document/DeviceValueTexts.h"
#include "document/TableRangeCheck.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// One shown line of the grid. The defaulted comparison lets whole vectors of rows be compared in
// one check.
struct Row {
    std::string label, text;
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row. A
// failed comparison then prints rows as D0=1 instead of raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.label << "=" << row.text;
}

// Reads labels and texts only, so a check on its result covers what is shown; the stored words are
// checked through Values().
std::vector<Row> Rows(const DeviceValueGrid& grid) {
    std::vector<Row> rows;
    for (size_t i = 0; i < grid.RowCount(); ++i)
        rows.push_back({grid.RowLabel(i), grid.RowText(i)});
    return rows;
}

CControllerModel Family(int32_t family) {
    CControllerModel model;
    model.SetModelMode(family);
    return model;
}

TEST(DeviceValueGrid, WordsShownAs32BitValuesAndBack) {
    DeviceValueGrid grid({"t", D, 0, 3, W16, Hex, {1, 2, 3, 4}});
    EXPECT_EQ(Rows(grid), (std::vector<Row>{{"D0", "1"}, {"D1", "2"}, {"D2", "3"}, {"D3", "4"}}));
    ASSERT_TRUE(grid.ShowValues32());
    // The lower device gives the low word: 2 * 0x10000 + 1 is 20001 in hexadecimal, and D2 with D3
    // gives 40003. Labels step by two.
    EXPECT_EQ(Rows(grid), (std::vector<Row>{{"D0", "20001"}, {"D2", "40003"}}));
    // The switch reports false when the grid already shows 32-bit values.
    EXPECT_FALSE(grid.ShowValues32());
    ASSERT_TRUE(grid.ShowWords16());
    EXPECT_EQ(Rows(grid), (std::vector<Row>{{"D0", "1"}, {"D1", "2"}, {"D2", "3"}, {"D3", "4"}}));
}

TEST(DeviceValueGrid, OddCountKeepsTheLastDeviceAlone) {
    DeviceValueGrid grid({"t", D, 0, 4, W32, Dec, {1, 1, 0, 2, 9}});
    // D0 and D1 give 1 * 65536 + 1 = 65537, D2 and D3 give 2 * 65536 + 0 = 131072, and D4 has no
    // partner, so its word is shown by itself.
    EXPECT_EQ(Rows(grid), (std::vector<Row>{{"D0", "65537"}, {"D2", "131072"}, {"D4", "9"}}));
    // The stored side keeps one entry per device, with no padding word for the missing partner of
    // D4.
    EXPECT_EQ(grid.Values().values, (std::vector<int32_t>{1, 1, 0, 2, 9}));
    ASSERT_TRUE(grid.ShowWords16());
    EXPECT_EQ(grid.RowCount(), 5u);
    EXPECT_EQ(grid.RowLabel(4), "D4");
    EXPECT_EQ(grid.RowText(4), "9");
}

// The lone last row of an odd count of paired devices stands for one
// device and takes what its one word holds; other rows take 32 bits.
TEST(DeviceValueGrid, TheLoneLastRowTakesOneWord) {
    struct Case {
        const char* what;
        DeviceValueTable opened;
        size_t row;
        const char* typed;
        bool taken;
    };
    // From 200 to 202 there are three devices, so row 0 is the pair D200 and D201 and row 1 is
    // D202 alone. The limit follows the bits: 1.5 is 0x3FC00000 and does not fit one word, while a
    // float of 0 has no bits set. The same word can be refused in one format and taken in another:
    // decimal 65535 is out of the signed range, hexadecimal ffff is not.
    const Case cases[] = {
        {"above a word in the last row", {"t", D, 200, 202, W32, Dec, {}}, 1, "70000", false},
        {"largest word in the last row", {"t", D, 200, 202, W32, Dec, {}}, 1, "32767", true},
        {"a word's unsigned value in the last row", {"t", D, 200, 202, W32, Dec, {}}, 1, "65535", false},
        {"minus one in the last row", {"t", D, 200, 202, W32, Dec, {}}, 1, "-1", true},
        {"the lowest word in the last row", {"t", D, 200, 202, W32, Dec, {}}, 1, "-32768", true},
        {"below a word in the last row", {"t", D, 200, 202, W32, Dec, {}}, 1, "-32769", false},
        {"below a word in a lone device", {"t", D, 200, 200, W32, Dec, {}}, 0, "-40000", false},
        {"32 bits below 0 in a pair's row", {"t", D, 200, 202, W32, Dec, {}}, 0, "-40000", true},
        {"32 bits in a pair's row", {"t", D, 200, 202, W32, Dec, {}}, 0, "70000", true},
        {"above a word in a lone device", {"t", D, 200, 200, W32, Dec, {}}, 0, "70000", false},
        {"hexadecimal above a word", {"t", W, 9, 9, W32, Hex, {}}, 0, "10000", false},
        {"hexadecimal word", {"t", W, 9, 9, W32, Hex, {}}, 0, "ffff\r\n", true},
        {"a float's bits above a word", {"t", D, 0, 2, W32, Flt, {}}, 1, "1.5", false},
        {"a float of 0", {"t", D, 0, 2, W32, Flt, {}}, 1, "0", true},
        {"an even count", {"t", D, 200, 203, W32, Dec, {}}, 1, "70000", true},
        {"32-bit counters pair nothing", {"t", C32, 200, 202, W32, Dec, {}}, 2, "70000", true},
    };
    for (const Case& c : cases) {
        DeviceValueGrid grid(c.opened);
        // The check runs before the commit and has to give the same answer, so a caller may rely
        // on it to predict whether the commit will write.
        EXPECT_EQ(grid.IsRowValueValid(c.row, c.typed), c.taken) << c.what;
        EXPECT_EQ(grid.CommitValue(c.row, c.typed), c.taken) << c.what;
    }
}

// The range a refused value is told: what the row's devices hold, in the
// table's format.
TEST(DeviceValueGrid, EachRowNamesTheRangeItTakes) {
    struct Case {
        const char* what;
        DeviceValueTable opened;
        size_t row;
        std::pair<std::string, std::string> range;
    };
    // The floating point range of a lone row is that of its word's bits: 0xFFFF read as a 32-bit
    // float is about 9.183409e-41. A hexadecimal range starts at 0 because that format takes no
    // minus sign.
    const Case cases[] = {
        {"a word in hexadecimal", {"t", T, 0, 1, W16, Hex, {}}, 1, {"0", "ffff"}},
        {"a pair in decimal", {"t", D, 0, 2, W32, Dec, {}}, 0, {"-2147483648", "2147483647"}},
        {"a word in decimal", {"t", W, 0, 1, W16, Dec, {}}, 0, {"-32768", "32767"}},
        {"the lone last row", {"t", D, 0, 2, W32, Dec, {}}, 1, {"-32768", "32767"}},
        {"the lone last row in hexadecimal", {"t", D, 0, 2, W32, Hex, {}}, 1, {"0", "ffff"}},
        {"the lone last row in floating point",
         {"t", D, 0, 2, W32, Flt, {}},
         1,
         {"0.000000e+00", "9.183409e-41"}},
        {"a 32-bit counter in decimal", {"t", C32, 200, 201, W32, Dec, {}}, 1, {"-2147483648", "2147483647"}},
        {"a pair in floating point", {"t", W, 0, 3, W32, Flt, {}}, 1, {"-3.4e+38", "3.4e+38"}},
        {"a 32-bit counter, odd count", {"t", C32, 200, 202, W32, Hex, {}}, 2, {"0", "ffffffff"}},
        {"a bit", {"t", S, 0, 2, None, Dec, {}}, 2, {"0", "1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceValueGrid(c.opened).RowRange(c.row), c.range) << c.what;
}

TEST(DeviceValueGrid, FormatSwitchesConvertTheTexts) {
    // The words 0 and 0x3FC0 join low word first to 0x3FC00000, which is 1.5 as a float and
    // 1069547520 as an integer. The switches reinterpret these bits and do not convert the number,
    // so going back to floating point gives 1.5 again.
    DeviceValueGrid grid({"t", D, 10, 11, W32, Flt, {0, 0x3FC0}});
    EXPECT_EQ(grid.RowText(0), "1.500000e+00");
    grid.ShowHex();
    EXPECT_EQ(grid.RowText(0), "3fc00000");
    grid.ShowDecimal();
    EXPECT_EQ(grid.RowText(0), "1069547520");
    ASSERT_TRUE(grid.ShowFloat());
    EXPECT_EQ(grid.RowText(0), "1.500000e+00");
    EXPECT_FALSE(grid.ShowWords16()); // not while floating point is shown

    DeviceValueGrid words({"t", D, 0, 1, W16, Dec, {0, 0xBF80}});
    // A float needs two words, so this call also widens the rows to 32 bits. The later switch to
    // decimal leaves that width: 0xBF800000 shows as one signed value, not as two words.
    ASSERT_TRUE(words.ShowFloat());
    EXPECT_EQ(words.Width(), W32);
    EXPECT_EQ(Rows(words), (std::vector<Row>{{"D0", "-1.000000e+00"}}));
    words.ShowDecimal();
    EXPECT_EQ(words.RowText(0), "-1082130432");
}

TEST(DeviceValueGrid, WTableKeepsItsLabelsThroughWidthSwitches) {
    DeviceValueGrid grid({"t", W, 100, 103, W16, Hex, {1, 2, 3, 4}});
    ASSERT_TRUE(grid.ShowValues32());
    // Row 1 of a paired table starts two devices after the first, hence 100 + 2 * 1.
    EXPECT_EQ(grid.RowLabel(1), "W102");
    ASSERT_TRUE(grid.ShowWords16());
    EXPECT_EQ(grid.RowLabel(3), "W103");
}

TEST(DeviceValueGrid, KindDecidesTheWidth) {
    // Width and format are corrected on opening. 32-bit counters are forced to 32 bits and bits to
    // no width; floating point widens a D table but falls back to decimal for bits. A missing
    // width becomes 16 bits, and the unknown format 7 becomes hexadecimal.
    struct Case {
        int32_t kind, width, format;
        int32_t shownWidth, shownFormat;
    } cases[] = {
        {C32, W16, Hex, W32, Hex}, {M, W32, Hex, None, Hex}, {M, W16, Flt, None, Dec},
        {D, W16, Flt, W32, Flt},   {D, None, Dec, W16, Dec}, {D, W32, 7, W32, Hex},
    };
    for (const auto& c : cases) {
        DeviceValueGrid grid({"t", c.kind, 0, 3, c.width, c.format, {}});
        EXPECT_EQ(grid.Width(), c.shownWidth) << c.kind << " " << c.width << " " << c.format;
        EXPECT_EQ(grid.Format(), c.shownFormat) << c.kind << " " << c.width << " " << c.format;
    }
}

// The 32-bit counters have one 32-bit value per device.
TEST(DeviceValueGrid, ThirtyTwoBitCountersHaveOneRowPerDevice) {
    // 100000 needs more than one word and still sits in a single entry, so three counters give
    // three rows even though the count is odd.
    DeviceValueGrid grid({"t", C32, 200, 202, W32, Dec, {100000, -5, 7}});
    EXPECT_EQ(Rows(grid), (std::vector<Row>{{"C200", "100000"}, {"C201", "-5"}, {"C202", "7"}}));
    EXPECT_FALSE(grid.ShowWords16());
    EXPECT_FALSE(grid.CommitValue(1, "4000000000")) << "decimal shows 32 bits signed";
    // This has the same 32 bits as the refused text: 4000000000 - 4294967296 = -294967296.
    EXPECT_TRUE(grid.CommitValue(1, "-294967296"));
    EXPECT_EQ(grid.Values(), (DeviceValueTable{"t", C32, 200, 202, W32, Dec, {100000, -294967296, 7}}));
}

TEST(DeviceValueGrid, PackingStoresWordsLowFirst) {
    DeviceValueGrid grid({"t", D, 0, 4, W16, Hex, {}});
    ASSERT_TRUE(grid.ShowValues32());
    // Splits into 0x5678 for D0 and 0x1234 for D1. Row 2 is D4 alone, so abcd fills one entry and
    // no word is written past the end of the table.
    ASSERT_TRUE(grid.CommitValue(0, "12345678"));
    ASSERT_TRUE(grid.CommitValue(1, "ffffffff"));
    ASSERT_TRUE(grid.CommitValue(2, "abcd"));
    EXPECT_EQ(grid.Values(),
              (DeviceValueTable{"t", D, 0, 4, W32, Hex, {0x5678, 0x1234, 0xFFFF, 0xFFFF, 0xABCD}}));
}

// A negative decimal in a row of one word stands for the word of the same
// bits, as the 32-bit rows' do for their two words: -5 typed in a 16-bit
// row is the word 65531 that a 32-bit -5 shows in 16-bit rows.
TEST(DeviceValueGrid, NegativeDecimalsInRowsOfOneWordAreThatWord) {
    DeviceValueGrid grid({"t", D, 0, 2, W16, Dec, {}});
    ASSERT_TRUE(grid.CommitValue(0, "-5"));
    ASSERT_TRUE(grid.CommitValue(1, "-1"));
    ASSERT_TRUE(grid.CommitValue(2, "-32768"));
    // Stored words are unsigned: -5 becomes 65536 - 5 = 65531, and -32768 becomes 32768.
    EXPECT_EQ(grid.Values().values, (std::vector<int32_t>{65531, 65535, 32768}));
    ASSERT_TRUE(grid.ShowValues32());
    // 65531 and 65535 join to 0xFFFFFFFB, which is -5. D2 is alone and takes its sign from 16
    // bits; read as 32 bits it would show 32768.
    EXPECT_EQ(Rows(grid), (std::vector<Row>{{"D0", "-5"}, {"D2", "-32768"}}));
    // The lone row of a pair takes one word the same way.
    ASSERT_TRUE(grid.CommitValue(1, "-2"));
    EXPECT_EQ(grid.Values().values, (std::vector<int32_t>{65531, 65535, 65534}));
    ASSERT_TRUE(grid.ShowWords16());
    EXPECT_EQ(Rows(grid), (std::vector<Row>{{"D0", "-5"}, {"D1", "-1"}, {"D2", "-2"}}));
    ASSERT_TRUE(grid.CommitValue(1, "-3"));
    grid.ShowHex();
    EXPECT_EQ(Rows(grid), (std::vector<Row>{{"D0", "fffb"}, {"D1", "fffd"}, {"D2", "fffe"}}));
}

// A decimal row shows a value signed at its width, the range it names, so
// the value comes back the same through every format; a word shows as the
// device monitor shows it. Bits and 32-bit counters keep their own width.
TEST(DeviceValueGrid, DecimalValuesSurviveEveryFormatSwitch) {
    DeviceValueGrid words({"t", D, 0, 3, W16, Dec, {}});
    for (auto [row, text] : {std::pair{0, "-5"}, {1, "-1"}, {2, "-32768"}, {3, "32767"}})
        ASSERT_TRUE(words.CommitValue(size_t(row), text)) << text;
    const std::vector<Row> decimal{{"D0", "-5"}, {"D1", "-1"}, {"D2", "-32768"}, {"D3", "32767"}};
    const std::vector<Row> hex{{"D0", "fffb"}, {"D1", "ffff"}, {"D2", "8000"}, {"D3", "7fff"}};
    // Several rounds, so that a switch which altered the stored words would show up as drift.
    for (int round = 0; round < 3; ++round) {
        words.ShowHex();
        EXPECT_EQ(Rows(words), hex) << round;
        words.ShowDecimal();
        EXPECT_EQ(Rows(words), decimal) << round;
    }
    EXPECT_EQ(words.Values().values, (std::vector<int32_t>{65531, 65535, 32768, 32767}));
    // A word typed in hexadecimal and a stored word show signed in decimal.
    words.ShowHex();
    // Changes D3 from 7fff to ffff, which the 32-bit check below depends on: D2 and D3 then join
    // to 0xFFFF8000, which is -32768.
    ASSERT_TRUE(words.CommitValue(3, "ffff"));
    words.ShowDecimal();
    EXPECT_EQ(words.RowText(3), "-1");
    EXPECT_EQ(Rows(DeviceValueGrid({"t", W, 7, 7, W16, Dec, {65535}})), (std::vector<Row>{{"W7", "-1"}}));
    // Through 32-bit rows and back.
    ASSERT_TRUE(words.ShowValues32());
    EXPECT_EQ(Rows(words), (std::vector<Row>{{"D0", "-5"}, {"D2", "-32768"}}));
    ASSERT_TRUE(words.ShowWords16());
    EXPECT_EQ(Rows(words), (std::vector<Row>{{"D0", "-5"}, {"D1", "-1"}, {"D2", "-32768"}, {"D3", "-1"}}));

    DeviceValueGrid pairs({"t", D, 0, 2, W32, Dec, {}});
    ASSERT_TRUE(pairs.CommitValue(0, "-2147483648"));
    ASSERT_TRUE(pairs.CommitValue(1, "-7"));
    for (int round = 0; round < 2; ++round) {
        pairs.ShowHex();
        // The lone row shows fff9, not fffffff9: its -7 was stored as one word, without sign bits
        // for a second one.
        EXPECT_EQ(Rows(pairs), (std::vector<Row>{{"D0", "80000000"}, {"D2", "fff9"}})) << round;
        pairs.ShowDecimal();
        EXPECT_EQ(Rows(pairs), (std::vector<Row>{{"D0", "-2147483648"}, {"D2", "-7"}})) << round;
    }
    // The cast is needed because 0x80000000 does not fit a signed 32-bit integer, and a braced
    // list refuses a narrowing constant.
    DeviceValueGrid counters({"t", C32, 200, 200, W32, Hex, {int32_t(0x80000000u)}});
    counters.ShowDecimal();
    EXPECT_EQ(counters.RowText(0), "-2147483648");
    DeviceValueGrid bits({"t", M, 0, 0, None, Hex, {1}});
    bits.ShowDecimal();
    // A set bit is shown as 1; it is not treated as a sign.
    EXPECT_EQ(bits.RowText(0), "1");
}

TEST(DeviceValueGrid, CommitRefusesInvalidValues) {
    DeviceValueGrid grid({"t", M, 0, 2, None, Dec, {0, 1, 0}});
    EXPECT_FALSE(grid.CommitValue(0, "2"));
    // The line end that comes with a pasted text is dropped before the value is judged.
    EXPECT_TRUE(grid.CommitValue(0, "1\r\n"));
    // The table has rows 0 to 2, so row 3 is refused although its text is a valid bit.
    EXPECT_FALSE(grid.CommitValue(3, "1"));
    EXPECT_EQ(grid.RowText(0), "1");
    EXPECT_FALSE(grid.ShowFloat());
    grid.ClearValues();
    EXPECT_EQ(grid.Values().values, (std::vector<int32_t>{0, 0, 0}));
}

TEST(DeviceValueGrid, ApplyRangeMovesTheRows) {
    const CControllerModel large = Family(ModelMode::Base);
    DeviceValueGrid grid({"t", D, 10, 12, W16, Dec, {1, 2, 3}});
    // Values follow their device number, not their row: D10 moves from row 0 to row 2, and the
    // devices new to the range start at 0.
    ASSERT_TRUE(grid.ApplyRange(D, 8, 12, large));
    EXPECT_EQ(Rows(grid),
              (std::vector<Row>{{"D8", "0"}, {"D9", "0"}, {"D10", "1"}, {"D11", "2"}, {"D12", "3"}}));
    ASSERT_TRUE(grid.ApplyRange(D, 11, 14, large));
    EXPECT_EQ(Rows(grid), (std::vector<Row>{{"D11", "2"}, {"D12", "3"}, {"D13", "0"}, {"D14", "0"}}));
    // No device is shared with the range before, so nothing is carried over.
    ASSERT_TRUE(grid.ApplyRange(D, 20, 21, large));
    EXPECT_EQ(Rows(grid), (std::vector<Row>{{"D20", "0"}, {"D21", "0"}}));
}

TEST(DeviceValueGrid, ApplyRangeReturnsTo16BitWordsFirst) {
    DeviceValueGrid grid({"t", D, 0, 3, W32, Flt, {0, 0x3FC0, 0, 0}});
    ASSERT_TRUE(grid.ApplyRange(D, 0, 4, Family(ModelMode::Base)));
    // The rows go back to single words, which cannot show a float, so the format becomes
    // hexadecimal. D1 keeps its word 3fc0 under the new range.
    EXPECT_EQ(grid.Width(), W16);
    EXPECT_EQ(grid.Format(), Hex);
    EXPECT_EQ(Rows(grid),
              (std::vector<Row>{{"D0", "0"}, {"D1", "3fc0"}, {"D2", "0"}, {"D3", "0"}, {"D4", "0"}}));
}

TEST(DeviceValueGrid, RefusedRangeChangesNoRow) {
    // Besides ranges tried against particular model families, the cases hold a last number below
    // the first, a negative first number and a kind, 7, that does not exist.
    struct Case {
        int32_t family, kind, first, last;
    } cases[] = {
        {ModelMode::QH, D, 0, 512},  {ModelMode::QH, ValueTableKind::T, 50, 100},
        {ModelMode::Base, D, 5, 4},  {ModelMode::Base, D, -1, 4},
        {ModelMode::MV200, W, 0, 1}, {ModelMode::Base, 7, 0, 1},
    };
    for (const auto& c : cases) {
        DeviceValueGrid grid({"t", D, 0, 1, W16, Dec, {5, 6}});
        EXPECT_FALSE(grid.ApplyRange(c.kind, c.first, c.last, Family(c.family)))
            << c.family << " " << c.kind << " " << c.first << "-" << c.last;
        // A refusal must leave values and limits as they were, so the range has to be judged
        // before anything is changed.
        EXPECT_EQ(Rows(grid), (std::vector<Row>{{"D0", "5"}, {"D1", "6"}}));
        EXPECT_EQ(grid.First(), 0);
        EXPECT_EQ(grid.Last(), 1);
    }
}

// Values of one kind mean nothing for another: a change of kind starts
// every value at 0, in the new kind's width.
TEST(DeviceValueGrid, ChangeOfKindStartsAfresh) {
    DeviceValueGrid grid({"t", D, 0, 1, W16, Dec, {1234, 5}});
    // M0 and M1 share their numbers with D0 and D1, yet 1234 and 5 are not carried over.
    ASSERT_TRUE(grid.ApplyRange(M, 0, 2, Family(ModelMode::Base)));
    EXPECT_EQ(grid.Width(), None);
    EXPECT_EQ(Rows(grid), (std::vector<Row>{{"M0", "0"}, {"M1", "0"}, {"M2", "0"}}));
    ASSERT_TRUE(grid.ApplyRange(C32, 200, 201, Family(ModelMode::Base)));
    EXPECT_EQ(grid.Width(), W32);
    EXPECT_EQ(Rows(grid), (std::vector<Row>{{"C200", "0"}, {"C201", "0"}}));
    ASSERT_TRUE(grid.ApplyRange(D, 0, 3, Family(ModelMode::Base)));
    // The 32-bit width of the counters does not stick: a D table reached this way starts in 16-bit
    // rows.
    EXPECT_EQ(grid.Width(), W16);
    EXPECT_EQ(grid.RowCount(), 4u);
}

TEST(DeviceValueGrid, DamagedTablesShowWhatTheyHold) {
    // Missing values are filled with 0 up to the device count. In the cases below, a reversed or
    // negative range gives no rows, and a huge one is cut to the device limit.
    DeviceValueGrid shortValues({"t", D, 0, 3, W16, Dec, {7}});
    EXPECT_EQ(shortValues.Values().values, (std::vector<int32_t>{7, 0, 0, 0}));
    DeviceValueGrid backwards({"t", D, 5, 2, W16, Dec, {7}});
    EXPECT_EQ(backwards.RowCount(), 0u);
    DeviceValueGrid wide({"t", D, 0, 2000000000, W16, Dec, {}});
    EXPECT_EQ(wide.RowCount(), size_t(kMaxValueTableDevices));
    DeviceValueGrid negative({"t", D, -3, 1, W16, Dec, {}});
    EXPECT_EQ(negative.RowCount(), 0u);
}

} // namespace
} // namespace qv
