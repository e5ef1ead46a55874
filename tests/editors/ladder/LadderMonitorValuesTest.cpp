/*
 * Follows a live value from a cell's operand to the screen. BuildMonitorKey turns the operand text
 * into a key, MonitorValueLists or the simulation image gives the value for it, and
 * OperandValueText or CoilValueText formats it. The first tests take these steps singly; the
 * fixture then joins them through the painter, which reaches lists and image by way of global
 * hooks. The painter remembers the head of a box or comparison for the cells after it, so these
 * cells have to be painted from head to end.
 */
#include "editors/ladder/CLadderCellPainter.h"
#include "editors/ladder/LadderMonitorKey.h"
#include "editors/ladder/LadderOnlineHooks.h"
#include "editors/ladder/LadderValueText.h"
#include "editors/ladder/LadderZoom.h"
#include "platform/ByteString.h"
#include "support/RecordingDrawContext.h"
#include "support/StringCopyWarnings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <map>

// Placed after the includes, so the headers stay outside the region; it needs its closing partner
// at the end.
QV_BEGIN_STRING_TABLE

namespace qv {
namespace {

using ::testing::Contains;
using ::testing::Not;

// A simulation image of named values: "device number mode".
class FakeSimImage : public SimulationImageReader {
public:
    // Joins the arguments into one key, so D100 read at width 16 is looked up as "D 100 16" and at
    // 32 as "D 100 32". A key that is not in the map returns false and leaves value alone, which
    // stands for a device outside the image.
    bool GetSimDeviceValue(const std::string& device, int32_t number, int32_t& value,
                           int32_t mode) const override {
        const std::string key = Format("%s %d %d", device.c_str(), number, mode);
        reads.push_back(key);
        auto it = values.find(key);
        if (it == values.end()) return false;
        value = it->second;
        return true;
    }
    // Here the key has no blanks and no mode: letter X and number 8 give "X8". The number is the
    // decimal one, after an octal X text has been converted.
    bool GetPreviousScanBit(char letter, int32_t number, int32_t& value) const override {
        auto it = previous.find(Format("%c%d", letter, number));
        if (it == previous.end()) return false;
        value = it->second;
        return true;
    }
    std::map<std::string, int32_t> values;
    std::map<std::string, int32_t> previous;
    mutable std::vector<std::string> reads;
};

// The prefix tells which value is meant. A T or C text gets ';' for its current value in the rows
// of kind 11 and 14 and none in those of kind 3 and 6; a wide read puts '#' there instead. Text
// after a blank is dropped, so "T5 K100" gives ";T5", and small letters become capitals.
TEST(LadderMonitorKey, KeysByOperandCellKindAndWidth) {
    struct Case {
        std::string text;
        int32_t kind;
        bool wide;
        std::string key;
    } cases[] = {
        {"X000", 3, false, "X000"},
        {"T5", 3, false, "T5"}, // a timer contact is its bit
        {"C10", 6, false, "C10"},
        {"T5 K100", 11, false, ";T5"}, // a timer coil shows its current value
        {"C210 K100000", 11, true, "#C210"},
        {"C210", 14, false, ";C210"},
        {"D100", 14, false, "D100"},
        {"D100", 14, true, "#D100"},
        {"d100z0", 14, false, "D100Z0"},
        {"D100Z0", 14, true, "#D100Z0"},
        {"T5Z0", 14, false, ";T5Z0"},
        {"M0V1", 14, false, "M0V1"},
        {"W5", 14, false, "W5"},
        {"W5", 14, true, "#W5"},
        {"K4M0", 14, false, "K4M0"},
        {"K4M0Z0", 14, true, "#K4M0Z0"},
        {"K8X000V2", 14, false, "K8X000V2"},
        {"K10", 14, false, "K10"},
        {"K10Z1", 14, true, "#K10Z1"},
        {"H1FZ1", 14, true, "#H1FZ1"},
        {"Z1", 14, true, "#Z1"},
        {"V2", 14, false, "V2"},
        {"P5", 15, false, "P5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildMonitorKey(c.text, c.kind, c.wide), c.key) << c.text << " " << c.kind << " " << c.wide;
}

// Covers plain keys, indexed keys and keys that must not be found. An index register is read first
// and its value added to the number: Z0 holds 5 at width 16, so D100Z0 reads D105 and gives 55.
TEST(LadderMonitorKey, SimulatedKeysReadTheImage) {
    FakeSimImage image;
    // Z0 has a different value per width, 5 and 6, so the result shows which one was used:
    // "#D100Z0" must read D106 at width 32 and give 66. V1 exists at width 16 only, and the wide
    // key "#D100V1" finds nothing.
    image.values = {{"X 8 0", 1},  {"D 100 16", 1234}, {"D 100 32", 70000}, {"T 5 16", 37},   {"K4M0 0 1", 9},
                    {"Z 0 16", 5}, {"Z 0 32", 6},      {"D 105 16", 55},    {"D 106 32", 66}, {"V 1 16", 2},
                    {"M 2 0", 1},  {"K4M0 5 1", 77},   {"K4M0 6 1", 88},    {"V 1 16", 2},    {"X 10 0", 1}};
    struct Case {
        std::string key;
        bool wide;
        bool found;
        int32_t value;
    } cases[] = {
        {"X010", false, true, 1}, // X numbers are octal
        {"D100", false, true, 1234}, {"#D100", true, true, 70000}, {";T5", false, true, 37},
        {"K4M0", false, true, 9},    {"D100Z0", false, true, 55},  {"#D100Z0", true, true, 66},
        {"M0V1", false, true, 1},    {"K4M0Z0", false, true, 77},  {"#K4M0Z0", true, true, 88},
        {"X000V1", false, false, 0}, // X 2 is outside the image
        {"X", false, false, 0},      {"K10", false, false, 0},     {"X008", false, false, 0},
        {"D100Z9", false, false, 0}, // the register cannot be read
        {"#D100V1", true, false, 0}, {"", false, false, 0},
    };
    for (const Case& c : cases) {
        int32_t value = 0;
        EXPECT_EQ(EvaluateSimKey(c.key, c.wide, image, value), c.found) << c.key;
        // The value is compared only for keys that were found; what a failed lookup leaves in it
        // is not pinned.
        if (c.found) {
            EXPECT_EQ(value, c.value) << c.key;
        }
    }
    // The name is trimmed, raised to capitals and read as octal, so " x010 " asks for "X8". A bit
    // that is not in the image counts as 0, and D10 gives 0 too.
    image.previous = {{"X8", 1}, {"M10", 1}};
    EXPECT_EQ(PreviousSimBit(" x010 ", image), 1);
    EXPECT_EQ(PreviousSimBit("M10", image), 1);
    EXPECT_EQ(PreviousSimBit("M11", image), 0); // outside the image
    EXPECT_EQ(PreviousSimBit("D10", image), 0);
}

// Goes through the choices that lead to a text: bit or number, 16 or 32 bits, decimal or
// hexadecimal, integer or float.
TEST(LadderValueText, FormatsByWidthFloatModeAndBase) {
    // A float value travels as its raw bits in an int32_t. The text expected for 1.234567 is
    // 1.234e+00, so the fourth digit is cut off and not rounded up to 1.235.
    const int32_t onePointTwo = std::bit_cast<int32_t>(1.234567f);
    const int32_t minusOnePointTwo = std::bit_cast<int32_t>(-1.234567f);
    using Cell = LadderOperandCell;
    // The mode is written as wide, float, hexadecimal and instruction name. Without wide only the
    // low 16 bits count: 70000 - 65536 = 4464. C200 shows all 32 bits even so, while C199 does
    // not. Under float, a K operand is converted as an integer, and the source of FLT and the
    // result of INT stay integers, 32-bit in their D forms. Bit devices show ON or OFF, and a 5 on
    // X000 reads OFF.
    struct Case {
        std::string operand;
        int32_t value;
        Cell cell;
        LadderValueMode mode;
        std::string text;
    } cases[] = {
        {"D0", -1, Cell::BoxOperand, {}, "-1"},
        {"D0", 70000, Cell::BoxOperand, {}, "4464"}, // the low 16 bits
        {"D0", -1, Cell::BoxOperand, {false, false, true, ""}, "ffff"},
        {"D0", -1, Cell::BoxOperand, {true, false, true, "DMOV"}, "ffffffff"},
        {"D0", 70000, Cell::BoxEnd, {true, false, false, "DMOV"}, "70000"},
        {"C200", 70000, Cell::CompareOperand, {}, "70000"},
        {"C199", 70000, Cell::CompareOperand, {}, "4464"},
        {"D0", onePointTwo, Cell::BoxOperand, {false, true, false, "DEMOV"}, "1.234e+00"},
        {"D0", minusOnePointTwo, Cell::BoxEnd, {false, true, false, "DEMOV"}, "-1.234e+00"},
        {"K5Z0", 5, Cell::BoxOperand, {false, true, false, "DEADD"}, "5.000e+00"},
        {"D0", 70000, Cell::BoxOperand, {false, true, false, "FLT"}, "4464"},
        {"D0", 70000, Cell::BoxOperand, {false, true, false, "DFLT"}, "70000"},
        {"D2", 70000, Cell::BoxEnd, {false, true, false, "INT"}, "4464"},
        {"D2", 70000, Cell::BoxEnd, {false, true, false, "DINTP"}, "70000"},
        {"M10", 1, Cell::CompareOperand, {}, "ON"},
        {"M10", 0, Cell::CompareOperand, {}, "OFF"},
        {"X000", 5, Cell::BoxOperand, {}, "OFF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OperandValueText(c.operand, c.value, c.cell, c.mode), c.text)
            << c.operand << " " << c.value;

    // A coil takes its width from the counter number alone. C511 still shows 32 bits and C512 only
    // 16, so -1 gives ffffffff for the first and ffff for the second. The preset after the blank
    // does not reach the text.
    struct CoilCase {
        std::string text;
        int32_t value;
        bool hex;
        std::string shown;
    } coils[] = {
        {"T5 K100", 37, false, "37"},     {"C210 K100000", 70000, false, "70000"},
        {"C10 K5", 70000, false, "4464"}, {"C511", -1, true, "ffffffff"},
        {"C512", -1, true, "ffff"},       {"T5 K10", -2, true, "fffe"},
    };
    for (const CoilCase& c : coils)
        EXPECT_EQ(CoilValueText(c.text, c.value, c.hex), c.shown) << c.text;
}

// Each update replaces the latest list and moves the old one to previous, whatever the new one
// holds. The edge contacts depend on this.
TEST(MonitorValueLists, AnUpdateKeepsTheFormerValuesAsPrevious) {
    MonitorValueLists lists;
    // The same name twice with different values, to show which record a search returns.
    lists.TakeUpdate({MakeMonitorValueRecord("X000", 1), MakeMonitorValueRecord("X000", 0)});
    int32_t value = -5;
    EXPECT_TRUE(lists.FindLatest("X000", value));
    EXPECT_EQ(value, 1); // the first record counts
    // Names are compared with case, and a failed search is reported by the result.
    EXPECT_FALSE(lists.FindLatest("x000", value));
    // After the first update there is nothing before it, and -1 keeps that apart from a previous
    // value of 0.
    EXPECT_EQ(lists.PreviousValue("X000"), -1);
    // An empty update counts as an update: the latest list is empty and the 1 of X000 becomes its
    // previous value.
    lists.TakeUpdate({});
    EXPECT_TRUE(lists.Latest().empty());
    EXPECT_EQ(lists.PreviousValue("X000"), 1);
    // A name without its NUL is read only inside its field.
    MonitorValueRecord full;
    // Fills the whole name field and leaves no room for a terminator, so reading it as a C string
    // would run on past the field.
    for (char& c : full.name)
        c = 'D';
    full.value = 7;
    lists.TakeUpdate({full});
    EXPECT_TRUE(lists.FindLatest(std::string(12, 'D'), value));
    // The other direction: a name of 16 letters is cut to 11 so that the last byte of the field
    // stays NUL.
    EXPECT_EQ(MakeMonitorValueRecord("ABCDEFGHIJKLMNOP", 1).name[11], '\0');
}

// The painter while monitoring or simulating, with the view's lists and a
// simulation image behind the hooks.
class LadderLiveCellsTest : public ::testing::Test {
protected:
    // The hooks are global and capture this fixture. They look at the members when they are
    // called, so a test can switch monitoring or simulating between two paints without setting the
    // hooks again.
    void SetUp() override {
        SetLadderZoomFactor(1.0f);
        LadderOnlineHooks hooks;
        hooks.isMonitoring = [this] { return monitoring; };
        hooks.isSimulating = [this] { return simulating; };
        hooks.activeMonitorLists = [this] { return &lists; };
        hooks.simulationImage = [this] { return &image; };
        SetLadderOnlineHooks(hooks);
    }
    // Clears the hooks before the fixture goes away; otherwise they would point to a destroyed
    // object in the next test.
    void TearDown() override { SetLadderOnlineHooks({}); }

    // Every call is one monitor update, so the values of the call before become the previous ones.
    // Names missing from the new list are gone from the latest values.
    void Update(std::initializer_list<std::pair<const char*, int32_t>> values) {
        std::vector<MonitorValueRecord> records;
        for (const auto& [name, value] : values)
            records.push_back(MakeMonitorValueRecord(name, value));
        lists.TakeUpdate(records);
    }
    // Paints one cell; returns the fills and the texts.
    void Paint(LadderDrawStyle style, const std::string& text) {
        // Only the drawing record starts afresh, so a check sees just the last cell. The painter
        // stays the same object, which lets a box head set the width for the operands painted
        // after it.
        dc = test::RecordingDrawContext();
        painter.elementText = text;
        // The coordinates expected in the tests belong to this rectangle at zoom factor 1; a
        // change to either moves them all.
        painter.DrawCell(style, dc, {95, 0, 169, 59}, false, false, painter.hexDisplay);
    }
    std::vector<std::string> Fills() const { return dc.CallsStartingWith("fill"); }

    bool monitoring = false;
    bool simulating = false;
    MonitorValueLists lists;
    FakeSimImage image;
    CLadderCellPainter painter;
    test::RecordingDrawContext dc;
};

// An open contact lights on 1 and a closed one on 0, in blue while monitoring and in green while
// simulating. With both on, both fills are drawn and green lies on top.
TEST_F(LadderLiveCellsTest, ContactsLightWhenTheyConduct) {
    const std::string blue = "fill 125,19-139,38 #0000ff", green = "fill 125,19-139,38 #00aa00";
    struct Case {
        LadderDrawStyle style;
        int32_t value;
        bool lit;
    } cases[] = {
        {LadderDrawStyle::OpenContact, 1, true},
        {LadderDrawStyle::OpenContact, 0, false},
        {LadderDrawStyle::ClosedContact, 0, true},
        {LadderDrawStyle::ClosedContact, 1, false},
    };
    monitoring = true;
    for (const Case& c : cases) {
        Update({{"X000", c.value}});
        Paint(c.style, "X000");
        // A dark contact must make no fill at all, not one in another colour.
        EXPECT_EQ(Fills(), c.lit ? std::vector<std::string>{blue} : std::vector<std::string>{})
            << int(c.style) << " " << c.value;
    }
    // The closed contact is the telling case: it lights on 0, so a missing device taken as 0 would
    // light it.
    Update({});
    Paint(LadderDrawStyle::ClosedContact, "X000"); // not in the list: dark
    EXPECT_TRUE(Fills().empty());

    monitoring = false;
    simulating = true;
    // The contact text X000 becomes device X, number 0, mode 0 in the image.
    image.values = {{"X 0 0", 1}};
    Paint(LadderDrawStyle::OpenContact, "X000");
    EXPECT_EQ(Fills(), std::vector<std::string>{green});
    // Both at once: the simulated state is drawn last.
    monitoring = true;
    Update({{"X000", 1}});
    Paint(LadderDrawStyle::OpenContact, "X000");
    EXPECT_EQ(Fills(), (std::vector<std::string>{blue, green}));
    // The closed contact fills under its slash.
    Paint(LadderDrawStyle::ClosedContact, "X000");
    const auto fillAt = std::find(dc.calls.begin(), dc.calls.end(), "fill 125,19-139,38 #0000ff");
    const auto slashAt = std::find(dc.calls.begin(), dc.calls.end(), "line 125,19-138,39");
    EXPECT_TRUE(fillAt == dc.calls.end() || fillAt < slashAt);
}

// An edge needs two values, the latest and the one before. Rising lights on 0 to 1 and falling on
// 1 to 0.
TEST_F(LadderLiveCellsTest, EdgeContactsLightOnlyOnTheChange) {
    monitoring = true;
    // Two updates in a row give X001 the previous value 0 and the latest value 1.
    Update({{"X001", 0}});
    Update({{"X001", 1}});
    Paint(LadderDrawStyle::RisingContact, "X001");
    EXPECT_EQ(Fills().size(), 1u);
    // The same value once more makes previous and latest both 1, so the contact goes dark although
    // the device is still on.
    Update({{"X001", 1}});
    Paint(LadderDrawStyle::RisingContact, "X001");
    EXPECT_TRUE(Fills().empty());
    Update({{"X001", 0}});
    Paint(LadderDrawStyle::FallingContact, "X001");
    EXPECT_EQ(Fills().size(), 1u);
    // New lists drop the history. The latest value is then 0 with nothing before it, and the
    // falling contact must not take that for a change.
    lists = MonitorValueLists();
    Update({{"X001", 0}}); // no previous value: never an edge
    Paint(LadderDrawStyle::FallingContact, "X001");
    EXPECT_TRUE(Fills().empty());

    monitoring = false;
    simulating = true;
    image.values = {{"X 1 0", 1}};
    // In simulation the former value comes from the previous scan and not from the monitor lists.
    // The device is 1 in both paints; only the previous bit decides.
    image.previous = {{"X1", 0}};
    Paint(LadderDrawStyle::RisingContact, "X001");
    EXPECT_EQ(Fills(), std::vector<std::string>{"fill 125,19-139,38 #00aa00"});
    image.previous = {{"X1", 1}};
    Paint(LadderDrawStyle::RisingContact, "X001");
    EXPECT_TRUE(Fills().empty());
}

// A coil on a bit device lights, with one fill at each side of the cell, while a T or C coil shows
// its current value as text.
TEST_F(LadderLiveCellsTest, CoilsLightOrShowTheirCurrentValue) {
    monitoring = true;
    // The keys carry the ';' of a current value, C210 included, so the coil looks its 32-bit
    // counter up without '#'. The two 70000 values show the width at work: C10 displays 4464 and
    // C210 the full number.
    Update({{"Y000", 1}, {";T5", 37}, {";C10", 70000}, {";C210", 70000}});
    Paint(LadderDrawStyle::Coil, "Y000");
    EXPECT_EQ(Fills(), (std::vector<std::string>{"fill 95,15-108,45 #0000ff", "fill 155,15-168,45 #0000ff"}));
    Paint(LadderDrawStyle::InvertedCoil, "Y000");
    EXPECT_TRUE(Fills().empty());

    // T6 is not in the list and still shows 0, unlike a contact, which stays dark when its device
    // is missing.
    struct Case {
        std::string text, shown;
    } cases[] = {{"T5 K100", "37"}, {"T6 K100", "0"}, {"C10 K5", "4464"}, {"C210 K100000", "70000"}};
    for (const Case& c : cases) {
        Paint(LadderDrawStyle::Coil, c.text);
        EXPECT_THAT(dc.calls, Contains("textout '" + c.shown + "' 96,39")) << c.text;
        EXPECT_THAT(dc.styledTexts, Contains("'" + c.shown + "' #0606ff 19")) << c.text;
    }
    monitoring = false;
    Paint(LadderDrawStyle::Coil, "T5 K100"); // offline: no value
    EXPECT_THAT(dc.texts, Not(Contains("37")));
}

// The instruction in the head decides which key an operand looks up, with '#' for 32 bits or
// without.
TEST_F(LadderLiveCellsTest, OperandValuesFollowTheElementHead) {
    monitoring = true;
    // D0 and D2 have different values with and without '#', so the text shown tells which width
    // was looked up. D10 exists only as a wide value.
    Update({{"D0", 5}, {"#D0", 70000}, {"#D2", 80000}, {"D2", 6}, {"D4", 7}, {"M10", 1}, {"#D10", 99}});
    // Paints the cells in order with the same painter and gathers the texts in the colour of
    // monitored values. Each is cut at the first blank, so "'5' #0606ff 19" leaves "'5'". An
    // operand without a value adds nothing.
    auto row = [&](std::initializer_list<std::pair<LadderDrawStyle, const char*>> cells) {
        std::vector<std::string> texts;
        for (const auto& [style, text] : cells) {
            Paint(style, text);
            for (const std::string& t : dc.styledTexts)
                if (t.find("#0606ff") != std::string::npos) texts.push_back(t.substr(0, t.find(' ')));
        }
        return texts;
    };
    using S = LadderDrawStyle;
    EXPECT_EQ(row({{S::BoxHead, "MOV"}, {S::BoxMiddle, "D0"}, {S::BoxEnd, "D2"}}),
              (std::vector<std::string>{"'5'", "'6'"}));
    EXPECT_EQ(row({{S::BoxHead, "DMOV"}, {S::BoxMiddle, "D0"}, {S::BoxEnd, "D2"}}),
              (std::vector<std::string>{"'70000'", "'80000'"}));
    // The end of the box clears the width for the next element.
    EXPECT_EQ(row({{S::CompareHead, "="}, {S::CompareMiddle, "D0"}, {S::CompareEnd, "M10"}}),
              (std::vector<std::string>{"'5'", "'ON'"}));
    // Only D0 gives a text; the constant K5 in the end cell adds no value of its own.
    EXPECT_EQ(row({{S::CompareHead, "D="}, {S::CompareMiddle, "D0"}, {S::CompareEnd, "K5"}}),
              (std::vector<std::string>{"'70000'"}));
    // DPTPO: the first operand 32-bit, the following ones 16-bit.
    EXPECT_EQ(row({{S::BoxHead, "DPTPO"}, {S::BoxMiddle, "D0"}, {S::BoxMiddle, "D2"}, {S::BoxEnd, "D4"}}),
              (std::vector<std::string>{"'70000'", "'6'", "'7'"}));
    // ASC shows no operand values; its end cell still looks its operand up.
    EXPECT_EQ(row({{S::BoxHead, "ASC"}, {S::BoxMiddle, "D0"}, {S::BoxEnd, "D2"}}),
              (std::vector<std::string>{"'6'"}));
    // MUL's last operand holds the 32-bit product.
    EXPECT_EQ(row({{S::BoxHead, "MUL"}, {S::BoxMiddle, "D0"}, {S::BoxMiddle, "D2"}, {S::BoxEnd, "D10"}}),
              (std::vector<std::string>{"'5'", "'6'", "'99'"}));
    // Hexadecimal display.
    painter.hexDisplay = 1;
    // This update leaves out D2, so the end cell shows nothing, and the -1 of D0 appears as its
    // low 16 bits.
    Update({{"D0", -1}});
    EXPECT_EQ(row({{S::BoxHead, "MOV"}, {S::BoxMiddle, "D0"}, {S::BoxEnd, "D2"}}),
              (std::vector<std::string>{"'ffff'"}));
}

// Painting the MOV head first sets the 16-bit width, so D0 is looked up as "D 0 16". The green
// text sets simulated values apart from monitored ones.
TEST_F(LadderLiveCellsTest, SimulatedValuesAreGreen) {
    simulating = true;
    image.values = {{"D 0 16", 12}};
    Paint(LadderDrawStyle::BoxHead, "MOV");
    Paint(LadderDrawStyle::BoxMiddle, "D0");
    EXPECT_THAT(dc.styledTexts, Contains("'12' #00aa00 19"));
}

// Monitoring is on, but the hooks for the lists, the image and the simulation state are left
// empty. The painter has to cope with each of them: the contact stays dark and the timer coil
// falls back to 0.
TEST_F(LadderLiveCellsTest, WithoutAnActiveViewNothingIsFound) {
    LadderOnlineHooks hooks;
    hooks.isMonitoring = [] { return true; };
    SetLadderOnlineHooks(hooks);
    Paint(LadderDrawStyle::OpenContact, "X000");
    EXPECT_TRUE(Fills().empty());
    Paint(LadderDrawStyle::Coil, "T5 K100");
    EXPECT_THAT(dc.texts, Contains("0")); // a timer coil shows 0
}

} // namespace
} // namespace qv

// Closes the region opened after the includes, so the tests have to stay between the two.
QV_END_STRING_TABLE
