// The IL value display: watched devices and their watch texts, value texts,
// simulated reads, value rows in the grid and the watch lists of the visible
// statements.
#include "editors/il/ILValueDisplay.h"
#include "core/il/CBooleanProgram.h"
#include "core/services/ResourceStrings.h"
#include "editors/il/ILSimulatedValue.h"
#include "editors/il/ILValueFormat.h"
#include "editors/il/ILWatchText.h"
#include "support/ScriptedUiServices.h"
#include "tests/editors/il/FakeILEditorHost.h"
#include "tests/editors/il/FakeILMonitorHost.h"

#include <gtest/gtest.h>

#include <bit>

namespace qv {
namespace {

// Closes the texts of integer values, decimal and hexadecimal alike.
const std::string kTail14 = "              )";
// Closes the floating-point texts, which are longer and so get a shorter tail.
const std::string kTail11 = "           )";

// Goes through a real grid model, so the walk sees the operands split over the cells as
// FillStatementRow lays them out.
std::vector<std::string> DevicesOf(const std::string& statement) {
    ILGridModel grid;
    grid.InsertItem(0);
    grid.FillStatementRow(statement, 0, false, 0);
    std::vector<std::string> devices;
    for (const ILWatchedDevice& watched : WatchedDevicesOfItem(grid.Item(0)))
        devices.push_back(watched.device);
    return devices;
}

// Constants and pointers such as K10, H1F and P3 drop out, bit groups such as K4M0 stay whole, and
// an index stays glued to the device in its own cell, as in D0V1.
TEST(ILWatchTextTest, StatementsWatchTheirDevicesInOperandOrder) {
    const struct {
        const char* statement;
        std::vector<std::string> devices;
    } cases[] = {
        {"LD X000", {"X000"}},
        {"MUL D0 D2 D4", {"D0", "D2", "D4"}},
        {"MOV K4M0 D0", {"K4M0", "D0"}},
        {"MOV K4M0Z1 D0", {"K4M0Z1", "D0"}},
        {"MOV D0V1 D2", {"D0V1", "D2"}},
        // An index register on its own, or indexing a constant first in the
        // statement, is watched itself; after a device in another cell it
        // is not glued to that device.
        {"MOV K1V0 D0", {"V0", "D0"}},
        {"MOV D0 K1V0", {"D0"}},
        {"MOV K10 D0", {"D0"}},
        {"MOV H1F D0", {"D0"}},
        {"OUT T0 K10", {"T0"}},
        {"CJ P3", {}},
        {"END", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DevicesOf(c.statement), c.devices) << c.statement;

    // Comment items and a cell holding a device comment end the walk.
    ILGridItem comment;
    // Column 2 holds a device that would otherwise be watched, so the empty result comes from the
    // comment in column 0.
    comment[0].text = "*network";
    comment[2].text = "D0";
    EXPECT_TRUE(WatchedDevicesOfItem(comment).empty());
    ILGridItem shared;
    // A statement item with the step in column 0 and the mnemonic in column 1. The device comment
    // stands where the first operand would be, so the walk ends before it finds anything.
    shared[0].text = "0";
    shared[1].text = "LD";
    shared[2].text = ";X000=start";
    EXPECT_TRUE(WatchedDevicesOfItem(shared).empty());
}

// A leading # asks for 32 bits and a leading ; for the value of a timer or counter instead of its
// bit. The width depends on the operand as well as the mnemonic: MUL reads D0 and D2 bare but its
// product as #D4, and DPTPO is wide only in its first operand. Single bits such as M0 stay bare
// under DMOV, and so does the operand of an unknown mnemonic.
TEST(ILWatchTextTest, PrefixesFollowTheInstructionsWidth) {
    const struct {
        const char* mnemonic;
        const char* device;
        int32_t operand;
        const char* watch;
    } cases[] = {
        {"MUL", "D0", 1, "D0"},       {"MUL", "D2", 2, "D2"},       {"MUL", "D4", 3, "#D4"},
        {"MULP", "T4", 3, "#T4"},     {"MUL", "T4", 1, ";T4"},      {"DMOV", "D0", 1, "#D0"},
        {"DMOV", "D2", 2, "#D2"},     {"DMOV", "D0V1", 1, "#D0V1"}, {"DMOV", "V1", 1, "#V1"},
        {"DMOV", "K8M0", 1, "#K8M0"}, {"MOV", "K4M0", 1, "K4M0"},   {"OUT", "T0", 1, ";T0"},
        {"LD", "T0", 1, "T0"},        {"ANI", "C5", 1, "C5"},       {"MOV", "C200", 1, ";C200"},
        {"DMOV", "C200", 1, "#C200"}, {"DPTPO", "D0", 1, "#D0"},    {"DPTPO", "D2", 2, "D2"},
        {"DPTPO", "T2", 2, ";T2"},    {"LD", "X000", 1, "X000"},    {"DMOV", "M0", 1, "M0"},
        {"NOSUCH", "T0", 1, "T0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WatchTextOf(c.mnemonic, c.device, c.operand), c.watch) << c.mnemonic << " " << c.device;
    // Every contact reads a timer or counter as its bit; outputs and applied
    // instructions read its value.
    for (const char* contact :
         {"LD", "AND", "OR", "LDI", "ANI", "ORI", "LDP", "ANDP", "ORP", "LDF", "ANDF", "ORF"})
        EXPECT_FALSE(IsValueOperandInstruction(contact)) << contact;
    // LD= is in this list although it begins with LD, so the contact check has to compare the
    // whole mnemonic and not its start.
    for (const char* other : {"OUT", "MOV", "DMOV", "RST", "LD=", "FLT"})
        EXPECT_TRUE(IsValueOperandInstruction(other)) << other;
}

// An operand counts as a constant only if the whole text after K or H is digits of that base. K4M0
// goes on with a device, H1g has a letter that is no hex digit and K has no digits, so all three
// are kept.
TEST(ILWatchTextTest, ConstantsAndSortedLists) {
    const struct {
        const char* operand;
        const char* kept;
    } constants[] = {
        {"K100", ""},   {"H1F", ""},      {"HFFFF", ""}, {"K4M0", "K4M0"}, {"K1V0", "K1V0"},
        {"H1g", "H1g"}, {"D100", "D100"}, {"K", "K"},    {"", ""},
    };
    for (const auto& c : constants)
        EXPECT_EQ(FilterConstantOperand(c.operand), c.kept) << c.operand;

    std::vector<std::string> list;
    for (const char* text : {"X000", "#D4", "D0", "X000", ";T0", "D0", "#D4"})
        AddSortedUnique(list, text);
    // Plain character order: # comes before ;, and both come before the letters. The repeated
    // X000, D0 and #D4 are dropped.
    EXPECT_EQ(list, (std::vector<std::string>{"#D4", ";T0", "D0", "X000"}));
}

// The value arrives as an int32_t, and the watch text, the mnemonic and the row together decide
// how it is read. A plain D is cut to 16 bits, so 0x12345 shows as 0x2345, which is 9029. Counters
// are cut up to C199 and whole from C200: 70000 shows as 4464 for C199 and as 70000 for C200.
TEST(ILValueFormatTest, ValuesReadByWidthBaseAndInstruction) {
    // The bit pattern of the float is carried in an integer, the way a floating-point register
    // reaches the formatter.
    const int32_t five = std::bit_cast<int32_t>(5.0f);
    const int32_t half = std::bit_cast<int32_t>(2.5f);
    const struct {
        const char* watch;
        const char* mnemonic;
        bool firstRow;
        int32_t value;
        bool hex;
        std::string text;
    } cases[] = {
        {"D0", "MOV", true, -1, false, "-1" + kTail14},
        {"D0", "MOV", true, -1, true, "ffff" + kTail14},
        {"D0", "MOV", true, 0x1234, true, "1234" + kTail14},
        {"D0", "MOV", true, 0x12345, false, "9029" + kTail14}, // the low half only
        {"#D4", "MUL", false, 100000, false, "100000" + kTail14},
        {"#D0", "DMOV", true, -1, true, "ffffffff" + kTail14},
        {";C200", "MOV", true, 70000, false, "70000" + kTail14},
        {";C199", "MOV", true, 70000, false, "4464" + kTail14},
        {";T0", "OUT", true, 30, false, "30" + kTail14},
        // The conversions: source and destination differ.
        {"D0", "FLT", true, 5, false, "5" + kTail14},
        {"D10", "FLT", false, five, false, "5.00000e+00" + kTail11},
        {"#D0", "DFLT", true, 70000, false, "70000" + kTail14},
        {"#D10", "DFLT", false, half, false, "2.50000e+00" + kTail11},
        {"D10", "INT", true, half, false, "2.50000e+00" + kTail11},
        {"D0", "INT", false, 3, false, "3" + kTail14},
        {"#D0", "DINT", false, 70000, false, "70000" + kTail14},
        {"#D0", "DEMOV", true, five, true, "5.00000e+00" + kTail11},
    };
    for (const auto& c : cases) {
        // The firstRow flag tells source from destination. FLT has an integer source and a
        // floating-point destination, and INT has them the other way round. The hex flag has no
        // effect on a floating-point text, as the DEMOV case shows.
        const ILValueText shown = FormatILValue(c.watch, c.mnemonic, c.firstRow, c.value, c.hex);
        EXPECT_EQ(shown.text, c.text) << c.watch << " " << c.mnemonic;
        EXPECT_EQ(shown.colour, kILValueColour) << c.watch << " " << c.mnemonic;
    }
    // Bits read ON or OFF, also under a floating-point instruction.
    EXPECT_EQ(FormatILValue("T0", "LD", true, 1, false).text, ResourceString(kILOnText));
    EXPECT_EQ(FormatILValue("T0", "LD", true, 1, false).colour, kILValueColour);
    EXPECT_EQ(FormatILValue("X000", "LD", true, 0, false).text, ResourceString(kILOffText));
    // OFF is drawn in another colour than ON and the numbers, so the colour has to be checked
    // together with the text.
    EXPECT_EQ(FormatILValue("X000", "LD", true, 0, false).colour, kILInvalidColour);
    EXPECT_EQ(FormatILValue("M0", "FLT", false, 1, false).text, ResourceString(kILOnText));
}

// Each expected read lists the device, its number and the mode: 0 for a bit, 16 or 32 for a width,
// 1 for a bit group. X numbers are octal, so X010 reads number 8. An index register is read first
// and its value added: with V1 at 3, D0V1 reads V 1 and then D 3.
TEST(ILSimulatedValueTest, WatchTextsDecodeToImageReads) {
    const struct {
        const char* watch;
        bool wide;
        std::vector<std::string> reads;
    } cases[] = {
        {"X010", false, {"X 8 0"}},
        {"M5", false, {"M 5 0"}},
        {"T5", false, {"T 5 0"}},
        {"D7", false, {"D 7 16"}},
        {"#D0", false, {"D 0 32"}},
        {";T5", false, {"T 5 16"}},
        {";C199", false, {"C 199 16"}},
        {";C200", false, {"C 200 32"}},
        {"D0V1", false, {"V 1 16", "D 3 16"}},
        {"#D0Z1", false, {"Z 1 32", "D 3 32"}},
        {"#D0V1", false, {"V 1 32", "D 3 32"}},
        {"M0V1", false, {"V 1 16", "M 3 0"}},
        {";T0V1", false, {"V 1 16", "T 3 16"}},
        {"K4M0", false, {"K4M0 0 1"}},
        {"#K8M0", false, {"K8M0 0 1"}},
        {"K4M0V1", true, {"V 1 16", "K4M0 3 1"}},
        {"K4M0Z1", false, {"Z 1 16", "K4M0 3 1"}},
        {"K4M0Z1", true, {"Z 1 32", "K4M0 3 1"}},
    };
    for (const auto& c : cases) {
        // Built anew for each case, because the image logs its reads and the log is compared as a
        // whole.
        test::FakeSimulationImage image;
        // The same value is stored under each mode, so a read in the wrong mode would still give
        // 42; the log of reads is what catches it.
        for (int32_t mode : {0, 1, 16, 32}) {
            for (const char* device : {"X", "M", "T", "C", "D", "K4M0", "K8M0"})
                for (int32_t number : {0, 3, 5, 7, 8, 199, 200})
                    image.values[{device, number, mode}] = 42;
            // Both index registers hold 3, which moves device 0 to number 3, one of the numbers
            // filled above.
            image.values[{"V", 1, mode}] = 3;
            image.values[{"Z", 1, mode}] = 3;
        }
        int32_t value = 0;
        // The last argument matters for the index of a bit group: K4M0Z1 reads Z in 16 bits
        // without it and in 32 with it, while V in K4M0V1 is read in 16 bits even when it is set.
        EXPECT_TRUE(ReadSimulatedValue(image, c.watch, value, c.wide)) << c.watch;
        EXPECT_EQ(value, 42) << c.watch;
        EXPECT_EQ(image.reads, c.reads) << c.watch;
    }
    // Texts that name no readable device, and a device outside the image.
    test::FakeSimulationImage image;
    for (const char* watch : {"", "#", "D", "Q5", "K4", "D0V", "D0Q1", ";K4M0", "X8", "D5"}) {
        // A starting value that no read would give, to show that a failed read leaves the output
        // as it was.
        int32_t value = 7;
        EXPECT_FALSE(ReadSimulatedValue(image, watch, value, false)) << watch;
        EXPECT_EQ(value, 7) << watch;
    }
}

// A program in an editor with the value display over it.
struct ValueRig {
    // The members are built in this order, and the later ones take references to the earlier: the
    // frame and the editor to the view, and the display to the editor and the frame.
    test::FakeILEditorHost view;
    test::FakeILMonitorHost frame{view};
    ILEditor editor{view};
    ILValueDisplay values{editor, frame};
    test::ScriptedUiServices ui;

    // Inserting at RowCount appends, so the statements keep the order of the list. The grid is not
    // filled yet; each test calls ShowProgram once its rows are complete.
    explicit ValueRig(std::initializer_list<const char*> statements) {
        for (const char* text : statements)
            view.program.InsertRow(view.program.RowCount(), ILNewRow::Statement, text);
        // Only what the display itself shows counts (the statement check may
        // have reported its library once).
        ui.shown.clear();
    }
    // The row number counts the comment rows already inserted, so several comments are added from
    // the top down.
    void AddDeviceComment(int32_t row, const char* text) {
        view.program.InsertRow(row, ILNewRow::DeviceComment, text);
    }
    // One text for each item, value rows and the blank item after END included, so the indexes are
    // item numbers and not program rows.
    std::vector<std::string> Column(int32_t column) const {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < editor.ItemCount(); ++i)
            texts.push_back(editor.CellText(i, column));
        return texts;
    }
    // Returns a copy, so a snapshot taken before the display changes the grid can be compared
    // afterwards.
    std::vector<ILGridItem> Items() const { return editor.Grid().Items(); }
};

// The label of a value row while device comments are not shown.
std::string Hidden(const std::string& device) {
    return "     (" + device + "     =";
}
// The label while device comments are shown, with wider padding than the other form.
std::string Shown(const std::string& device) {
    return "        (" + device + "       =";
}

// Compares the text and colour of each cell. The sizes are checked first so that the loop cannot
// run past the end of b.
bool SameGrid(const std::vector<ILGridItem>& a, const std::vector<ILGridItem>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t c = 0; c < size_t(kILGridColumns); ++c)
            if (a[i][c].text != b[i][c].text || a[i][c].colour != b[i][c].colour) return false;
    return true;
}

TEST(ILValueDisplayTest, MonitoredValuesFillTheValueRowsAndOffRemovesThem) {
    ValueRig rig{"LD T0", "OUT T0 K10", "MUL D0 D2 D4", "MOV C200 D6", "MOV C199 D8", "END"};
    rig.editor.ShowProgram(true);
    // Taken before any value row goes in, to check at the end that switching off restores the
    // texts and the colours.
    const std::vector<ILGridItem> plain = rig.Items();
    rig.view.monitoring = true;
    rig.editor.RefreshList(0, 0); // the refresh puts the value rows in
    // Each statement is followed by one value row per watched device. K10 gets none, END gets
    // none, and the last entry is the blank item behind the program.
    EXPECT_EQ(rig.Column(1),
              (std::vector<std::string>{"LD", Hidden("T0"), "OUT", Hidden("T0"), "MUL", Hidden("D0"),
                                        Hidden("D2"), Hidden("D4"), "MOV", Hidden("C200"), Hidden("D6"),
                                        "MOV", Hidden("C199"), Hidden("D8"), "END", ""}));
    EXPECT_EQ(rig.editor.Grid().Item(1)[1].colour, kILValueColour);
    // Value rows do not disturb the mapping to program rows.
    EXPECT_EQ(rig.editor.ItemToRow(4), 2);
    // Row 3 is MOV C200 D6. Three statements and five value rows stand before it, so it is item 8.
    // The value row at item 5 belongs to no program row and reports -1 as its kind.
    EXPECT_EQ(rig.editor.RowToItem(3), 8);
    EXPECT_EQ(rig.editor.GetItemRowKind(5), -1);
    ASSERT_EQ(rig.frame.watchLists.size(), 1u);
    // T0 is listed twice because LD reads its bit and OUT its value, as T0 and ;T0. The list is
    // sorted and has no repeats.
    EXPECT_EQ(rig.frame.watchLists[0],
              (std::vector<std::string>{"#D4", ";C199", ";C200", ";T0", "D0", "D2", "D6", "D8", "T0"}));
    EXPECT_EQ(rig.frame.watchTexts[0], std::vector<std::string>{});

    std::vector<MonitorValueRecord> records;
    // Records are matched by watch text and not by device name, so T0 sets item 1 to ON while ;T0
    // puts 7 in item 3.
    for (auto [key, value] : std::initializer_list<std::pair<const char*, int32_t>>{{"T0", 1},
                                                                                    {";T0", 7},
                                                                                    {"D0", 300},
                                                                                    {"D2", 400},
                                                                                    {"#D4", 120000},
                                                                                    {";C200", 70000},
                                                                                    {";C199", 70000}})
        records.push_back(MakeMonitorValueRecord(key, value));
    rig.values.OnMonitorValues(records);
    const std::vector<std::string> values = rig.Column(2);
    EXPECT_EQ(values[1], ResourceString(kILOnText));
    EXPECT_EQ(values[3], "7" + kTail14);
    EXPECT_EQ(values[5], "300" + kTail14);
    EXPECT_EQ(values[6], "400" + kTail14);
    EXPECT_EQ(values[7], "120000" + kTail14);
    EXPECT_EQ(values[9], "70000" + kTail14);
    // C199 counts in 16 bits, so 70000 is shown less 65536.
    EXPECT_EQ(values[12], "4464" + kTail14);
    // D6 and D8 were not sent: their cells stay as they were.
    EXPECT_EQ(values[10], "");
    EXPECT_EQ(values[13], "");

    // Has to do both: clear the monitoring state in the view and take the value rows out of the
    // grid.
    rig.values.StopMonitoring();
    EXPECT_FALSE(rig.view.monitoring);
    EXPECT_TRUE(SameGrid(rig.Items(), plain));
}

TEST(ILValueDisplayTest, ValuesShareTheDeviceCommentItemsOfTheirOwnDevice) {
    ValueRig rig{"MOV D0 D2", "OUT Y000", "MOV D0V1 D4", "MOV D6 D8", "END"};
    // With the comments in, the program is MOV, ;D0, OUT, MOV D0V1, ;D0, ;V1, MOV, ;D8, END. That
    // makes nine rows, and ten items with the blank one at the end.
    rig.AddDeviceComment(1, ";D0=speed");
    rig.AddDeviceComment(4, ";D0=speed");
    rig.AddDeviceComment(5, ";V1=index");
    rig.AddDeviceComment(7, ";D8=target");
    rig.view.program.commentsShown = 1;
    rig.editor.ShowProgram(false);
    const std::vector<ILGridItem> plain = rig.Items();
    // Without values a device comment stands in column 2. Once a value shares its item, the value
    // needs that column and the comment moves to column 3.
    ASSERT_EQ(rig.Column(2)[1], ";D0=speed");

    rig.view.monitoring = true;
    rig.values.UpdateMonitorCells(1);
    const std::vector<std::string> labels = rig.Column(1);
    const std::vector<std::string> comments2 = rig.Column(2);
    const std::vector<std::string> comments3 = rig.Column(3);
    // D0 and D8 have comments of their own and share those items. D2, Y000, D0V1, D4 and D6 need
    // new ones, which brings the ten items to fifteen. The ;D0 comment below MOV D0V1 does not
    // count as the comment of D0V1, since the indexed device is another one.
    const struct {
        int32_t item;
        std::string label;
        std::string column2;
        std::string column3;
    } expected[] = {
        {0, "MOV", "D0", "D2"},
        {1, Shown("D0"), "", ";D0=speed"},
        {2, Shown("D2"), "", ""},
        {3, "OUT", "Y000", ""},
        {4, Shown("Y000"), "", ""},
        {5, "MOV", "D0V1", "D4"},
        // The indexed device and D4 have no comment of their own: they get
        // items in front of the comments, which stay as they were.
        {6, Shown("D0V1"), "", ""},
        {7, Shown("D4"), "", ""},
        {8, "", ";D0=speed", ""},
        {9, "", ";V1=index", ""},
        {10, "MOV", "D6", "D8"},
        {11, Shown("D6"), "", ""},
        {12, Shown("D8"), "", ";D8=target"},
        {13, "END", "", ""},
        {14, "", "", ""},
    };
    ASSERT_EQ(rig.editor.ItemCount(), 15);
    for (const auto& e : expected) {
        EXPECT_EQ(labels[size_t(e.item)], e.label) << e.item;
        EXPECT_EQ(comments2[size_t(e.item)], e.column2) << e.item;
        EXPECT_EQ(comments3[size_t(e.item)], e.column3) << e.item;
    }
    EXPECT_EQ(rig.editor.Grid().Item(1)[3].colour, kILCommentColour);
    EXPECT_EQ(rig.editor.Grid().Item(8)[2].colour, kILCommentColour);
    // Shared comment items still map to their program rows.
    EXPECT_EQ(rig.editor.ItemToRow(12), 7);
    // A shared item still stands for its comment row and reports that row's kind, unlike an item
    // added for a value alone, which reports -1.
    EXPECT_EQ(rig.editor.GetItemRowKind(1), 2);
    // A second insertion (a simulator start message) changes nothing.
    const std::vector<ILGridItem> once = rig.Items();
    rig.values.UpdateMonitorCells(1);
    EXPECT_TRUE(SameGrid(rig.Items(), once));

    rig.values.UpdateMonitorCells(0);
    // Removing the values has to move the shared comments from column 3 back to column 2 as well
    // as delete the added items.
    EXPECT_TRUE(SameGrid(rig.Items(), plain));
}

// Both the watch list and the filling of values go by the window of visible items. With the top at
// 0 and three items visible, LD X001 is in view and watched, but its value row, item 3, is not and
// stays empty.
TEST(ILValueDisplayTest, OnlyTheVisibleStatementsAreWatched) {
    ValueRig rig{"LD X000", "LD X001", "LD X002", "LD X003", "LD X004", "END"};
    rig.editor.ShowProgram(true);
    rig.view.monitoring = true;
    // Items: 0 LD X000, 1 (X000, 2 LD X001, 3 (X001, 4 LD X002, 5 (X002, ...
    const struct {
        int32_t top;
        int32_t visible;
        std::vector<std::string> watched;
        std::vector<std::string> valued; // the value rows in view
    } cases[] = {
        {0, 3, {"X000", "X001"}, {"X000"}},
        {2, 2, {"X001"}, {"X001"}},
        // A value row at the top: its statement above names the device.
        {3, 2, {"X001", "X002"}, {"X001"}},
        {9, 20, {"X004"}, {"X004"}},
        {11, 5, {}, {}},
    };
    for (const auto& c : cases) {
        rig.view.topItem = c.top;
        rig.view.visibleItems = c.visible;
        // Cleared so that the last list checked below comes from this round.
        rig.frame.watchLists.clear();
        // Has to leave the value rows empty again. Otherwise X000, filled in the first round,
        // would still be listed as shown in the second.
        rig.editor.RefreshList(0, 0);
        rig.view.topItem = c.top; // the refresh may scroll to the selection
        rig.values.RefreshMonitorValues();
        ASSERT_FALSE(rig.frame.watchLists.empty());
        EXPECT_EQ(rig.frame.watchLists.back(), c.watched) << c.top;

        // Values reach only the visible value rows.
        rig.values.UpdateMonitorCells(1);
        std::vector<MonitorValueRecord> records;
        for (const char* key : {"X000", "X001", "X002", "X003", "X004"})
            records.push_back(MakeMonitorValueRecord(key, 1));
        // All five devices are sent in each round, so what keeps a cell empty is only that its row
        // is out of view.
        rig.values.OnMonitorValues(records);
        std::vector<std::string> shown;
        // Starts at 1 because the statement is read from the item above. That works here since LD
        // has one operand, so each value row directly follows its statement.
        for (int32_t item = 1; item < rig.editor.ItemCount(); ++item)
            if (rig.editor.Grid().IsValueRow(item) && !rig.editor.CellText(item, 2).empty())
                shown.push_back(rig.editor.CellText(item - 1, 2));
        EXPECT_EQ(shown, c.valued) << c.top;
    }
}

// An indexed operand goes to the text list as a whole, and its index register goes to the device
// list in the width of the instruction: #V1 for DMOV and Z2 for MOV. A bit group without an index,
// #K8M0, stays in the device list.
TEST(ILValueDisplayTest, IndexedOperandsAndGroupsGoToTheirLists) {
    ValueRig rig{"DMOV D0V1 K8M0", "MOV K4M10Z2 D5", "END"};
    rig.editor.ShowProgram(true);
    rig.view.monitoring = true;
    rig.values.RefreshMonitorValues();
    EXPECT_EQ(rig.frame.watchLists.back(), (std::vector<std::string>{"#K8M0", "#V1", "D5", "Z2"}));
    EXPECT_EQ(rig.frame.watchTexts.back(), (std::vector<std::string>{"#D0V1", "K4M10Z2"}));

    // The first list starts with an entry to show that the call adds to what is there and keeps
    // the order sorted.
    std::vector<std::string> first = {"X000"}, second;
    rig.values.CollectVisibleDevices(first, second);
    EXPECT_EQ(first, (std::vector<std::string>{"D5", "V1", "X000", "Z2"}));
    // This split differs from the watch lists above: #K8M0 goes with the indexed texts here, and
    // the index register is listed as V1 without its prefix.
    EXPECT_EQ(second, (std::vector<std::string>{"#D0V1", "#K8M0", "K4M10Z2"}));

    // The bit group of a 32-bit instruction is looked up as it was registered.
    rig.values.UpdateMonitorCells(1);
    // The records use the full watch texts as keys, prefix and index included. A lookup by K8M0
    // alone would leave item 2 empty.
    rig.values.OnMonitorValues({MakeMonitorValueRecord("#K8M0", 70000), MakeMonitorValueRecord("#D0V1", -2)});
    EXPECT_EQ(rig.Column(2)[1], "-2" + kTail14);
    EXPECT_EQ(rig.Column(2)[2], "70000" + kTail14);
}

// D0 and D10 each appear in both statements, once as source and once as destination. One record
// for each device fills two rows, and both rows have to show the same form.
TEST(ILValueDisplayTest, ConversionsShowSourceAndDestinationByTheirForm) {
    ValueRig rig{"FLT D0 D10", "INT D10 D0", "END"};
    rig.editor.ShowProgram(true);
    rig.view.monitoring = true;
    rig.values.UpdateMonitorCells(1);
    // D10 holds a floating-point number, so its record carries the bit pattern of 1.5 and not a
    // converted integer.
    const int32_t bits = std::bit_cast<int32_t>(1.5f);
    rig.values.OnMonitorValues({MakeMonitorValueRecord("D0", 12), MakeMonitorValueRecord("D10", bits)});
    const std::vector<std::string> values = rig.Column(2);
    EXPECT_EQ(values[1], "12" + kTail14);
    EXPECT_EQ(values[2], "1.50000e+00" + kTail11);
    EXPECT_EQ(values[4], "1.50000e+00" + kTail11);
    EXPECT_EQ(values[5], "12" + kTail14);
}

TEST(ILValueDisplayTest, SimulationReadsTheImageAndFollowsTheSimulator) {
    ValueRig rig{"OUT T0 K10", "MOV D0V1 D2", "LD X000", "END"};
    rig.editor.ShowProgram(true);
    const std::vector<ILGridItem> plain = rig.Items();
    rig.view.simulating = true;
    rig.values.OnSimulationDisplay();
    // Four statements, the four value rows for T0, D0V1, D2 and X000, and the blank item at the
    // end.
    ASSERT_EQ(rig.editor.ItemCount(), 9);
    rig.frame.image.values[{"T", 0, 16}] = 25;
    // The index value 4 turns D0V1 into D4, which is the register given a value next.
    rig.frame.image.values[{"V", 1, 16}] = 4;
    rig.frame.image.values[{"D", 4, 16}] = -7;
    // D2 and X000 are not in the image: they show 0 and OFF.
    rig.values.OnMonitorValues({});
    // No records were passed in. While simulating, the call reads each visible device from the
    // image instead.
    const std::vector<std::string> values = rig.Column(2);
    EXPECT_EQ(values[1], "25" + kTail14);
    EXPECT_EQ(values[3], "-7" + kTail14);
    EXPECT_EQ(values[4], "0" + kTail14);
    EXPECT_EQ(values[6], ResourceString(kILOffText));

    // The same call serves the start and the end of a simulation. It looks at the view's state, so
    // the flag has to change before the call.
    rig.view.simulating = false;
    rig.values.OnSimulationDisplay();
    EXPECT_TRUE(SameGrid(rig.Items(), plain));
}

TEST(ILValueDisplayTest, AProgramWithErrorsStopsMonitoring) {
    ValueRig rig{"LD X000", "END"};
    rig.editor.ShowProgram(true);
    rig.view.monitoring = true;
    rig.values.UpdateMonitorCells(1);
    // LD X000, its value row, END and the blank item; the value row is the one that goes when
    // monitoring stops.
    ASSERT_EQ(rig.editor.ItemCount(), 4);
    rig.view.program.hasErrors = 1;
    rig.values.RefreshMonitorValues();
    EXPECT_FALSE(rig.view.monitoring);
    EXPECT_EQ(rig.editor.ItemCount(), 3);
    // The error check comes before the watch list is sent, so the monitor never receives one for
    // this program.
    EXPECT_TRUE(rig.frame.watchLists.empty());
    // The user is told once why monitoring ended.
    EXPECT_EQ(rig.ui.shown, std::vector<std::string>{ResourceString(kILProgramErrorsStopText)});
}

} // namespace
} // namespace qv
