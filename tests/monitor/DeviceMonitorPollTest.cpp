// The reads of a device monitor refresh: the requests they make on the
// controller (against the fake over a pseudo-terminal) and the row texts
// the values give.
#include "monitor/DeviceMonitorPoll.h"
#include "monitor/DeviceMonitorRowTexts.h"
#include "monitor/MonitorModbusExchange.h"

#include "support/FakeLinkRig.h"
#include "support/MonitorFamilyLimits.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Checks a monitor refresh from the visible rows to the texts shown. A block, a top row and a page
// height give a plan of reads; carrying out the plan fills buffers of bits, words and set values,
// and the row texts are made from block and buffers. Most tests fill the buffers by hand and need
// no line; the last one sends the plan's requests to a fake controller. Offsets in a plan count
// from its first device, so the values belong to the plan that sized their buffers.
DeviceMonitorBlock PollBlock(const char* name, const MonitorDeviceLimits& limits) {
    MonitorDevice device;
    // A function that returns a value can't use ASSERT_TRUE, so a bad name is reported here and
    // the layout still runs.
    EXPECT_TRUE(ParseMonitorDevice(name, limits, device)) << name;
    return LayoutDeviceMonitorBlock(device, limits);
}

using Read = DeviceMonitorRead;
// A read names the buffer it fills. Timers and counters fill all three, M, S and X only the bits,
// and D, V and Z only the words.
constexpr auto kBits = DeviceMonitorBuffer::Bits;
constexpr auto kWords = DeviceMonitorBuffer::Words;
constexpr auto kSet = DeviceMonitorBuffer::SetValues;

TEST(DeviceMonitorPlan, WindowsOfTheBlocks) {
    struct Case {
        const char* what;
        const char* name;
        int32_t family;
        int32_t topRow;
        int32_t pageRows;
        int32_t start, end;
        std::vector<Read> reads;
    };
    // The window reaches from the top row to two rows more than the page height: row 150 with 6
    // page rows is M1500 to M1579. Bit windows then move up by whole rows until the bits up to the
    // first split or the block's end make full bytes. M1500 to M1535 are 36 bits, from M1490 46
    // and from M1480 56, so the plan starts at M1480. The fields of a read are bit or register
    // request, buffer, address, count and offset in the buffer. A 32-bit counter takes two words,
    // so C256, the seventh, has bit offset 6 and word offset 12.
    const Case cases[] = {
        {"T30-T205 across the gap",
         "T30",
         2,
         30,
         18,
         30,
         205,
         {{true, kBits, 3102, 10, 0},
          {false, kWords, 16414, 10, 0},
          {false, kSet, 25782, 10, 0},
          {true, kBits, 3268, 10, 166},
          {false, kWords, 16580, 10, 166},
          {false, kSet, 25948, 10, 166}}},
        {"M1500-M1579 moves up to M1480",
         "M0",
         0,
         150,
         6,
         1480,
         1579,
         {{true, kBits, 1992, 56, 0}, {true, kBits, 7424, 44, 56}}},
        {"the last M rows", "M0", 0, 765, 20, 7640, 7679, {{true, kBits, 5888 + 7640, 40, 0}}},
        {"S1000-S1059 needs no move",
         "S0",
         0,
         100,
         4,
         1000,
         1059,
         {{true, kBits, 3048, 24, 0}, {true, kBits, 4352, 36, 24}}},
        {"X from X010", "X0", 0, 1, 40, 8, 255, {{true, kBits, 8, 248, 0}}},
        {"V and Z always all 32", "V3", 0, 10, 4, 0, 31, {{false, kWords, 25720, 32, 0}}},
        {"C250-C260 splits at C256",
         "C300",
         5,
         50,
         9,
         250,
         260,
         {{true, kBits, 3834, 6, 0},
          {false, kWords, 17196, 12, 0},
          {false, kSet, 26564, 12, 0},
          {true, kBits, 13568, 5, 6},
          {false, kWords, 26576, 10, 12},
          {false, kSet, 27088, 10, 12}}},
        {"D across D511 and D8000",
         "D0",
         2,
         505,
         16,
         505,
         8010,
         {{false, kWords, 17713, 7, 0}, {false, kWords, 25208, 11, 7495}}},
        {"below the block nothing", "T0", 2, 100, 10, -1, -1, {}},
    };
    for (const Case& c : cases) {
        const MonitorDeviceLimits limits = test::FamilyMonitorLimits(c.family);
        // Start and end are device numbers and not rows. Between them may lie devices that are not
        // read: D505 to D8010 is read as 7 and 11 words, the second part at offset 8000 - 505 =
        // 7495.
        const DeviceMonitorPlan plan =
            PlanDeviceMonitorPoll(PollBlock(c.name, limits), c.topRow, c.pageRows, limits);
        EXPECT_EQ(plan.start, c.start) << c.what;
        EXPECT_EQ(plan.end, c.end) << c.what;
        EXPECT_EQ(plan.reads, c.reads) << c.what;
    }
}

// A block end that no row start can align to: the start moves at most three
// rows and the plan still reads the whole window.
TEST(DeviceMonitorPlan, AlignmentIsBounded) {
    MonitorDeviceLimits limits = test::FamilyMonitorLimits(4);
    // Each row moved adds ten bits, which is 2 modulo 8. An even count becomes a multiple of eight
    // within three moves, an odd one never does: M1500 to M1534 gives 35, then 45, 55 and 65.
    // Without the bound the search would run on past that.
    limits.ranges.mFirstMax = 1534; // odd distance to every row start
    const DeviceMonitorPlan plan = PlanDeviceMonitorPoll(PollBlock("M0", limits), 150, 4, limits);
    EXPECT_EQ(plan.end, 1534);
    EXPECT_EQ(plan.start, 1470);
    ASSERT_EQ(plan.reads.size(), 1u);
    EXPECT_EQ(plan.reads[0].count, 65);
}

TEST(DeviceMonitorRowTexts, BitAndWordTexts) {
    // The highest bit comes first, and four more blanks part the groups of four: 0xA3 is 1010
    // 0011.
    EXPECT_EQ(SpaceDeviceMonitorBits(DeviceMonitorBitText(0xA3, 8)), " 1 0 1 0     0 0 1 1");
    EXPECT_EQ(SpaceDeviceMonitorBits(DeviceMonitorBitText(0x1234, 16)),
              " 0 0 0 1     0 0 1 0     0 0 1 1     0 1 0 0");
}

// Builds the values of a finished read without a controller. The plan's end is inclusive and sizes
// the buffers, and the read marks are set because the words are put in by hand.
DeviceMonitorValues WordValues(char letter, int32_t start, std::vector<uint16_t> words) {
    DeviceMonitorPlan plan;
    plan.letter = letter;
    plan.start = start;
    plan.end = start + int32_t(words.size()) - 1;
    DeviceMonitorValues v = MakeDeviceMonitorValues(plan);
    v.words = words;
    v.wordRead.assign(words.size(), 1);
    return v;
}

TEST(DeviceMonitorRowTexts, RegisterFormats) {
    const MonitorDeviceLimits limits = test::FamilyMonitorLimits(0);
    const DeviceMonitorBlock d = PollBlock("D0", limits);
    struct Case {
        int32_t format, radix;
        std::vector<uint16_t> words;
        std::vector<std::string> column3;
    };
    // Formats 0 to 3 are 16-bit, 32-bit, text and float; radix 0 is decimal and 1 hexadecimal. A
    // pair has its low word first, so 2 and 1 make 0x00010002 = 65538 on the first row and leave
    // the second empty. The word 5 at the end has no partner and shows nothing.
    const Case cases[] = {
        {0, 0, {0x1234, 0xFFFF}, {"4660", "-1"}},   {0, 1, {0x1234, 0xFFFF}, {"1234", "FFFF"}},
        {2, 0, {0x4142, 0x0041}, {"AB", ""}},       {1, 0, {0x0002, 0x0001, 0x0005}, {"65538", "", ""}},
        {1, 1, {0x0002, 0x0001}, {"00010002", ""}}, {3, 0, {0x0000, 0x3F80}, {"1.00000e+00", ""}},
    };
    for (const Case& c : cases) {
        const auto rows = DeviceMonitorRowTexts(d, WordValues('D', 101, c.words), c.format, c.radix);
        ASSERT_EQ(rows.size(), c.column3.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            // The values start at D101, so pairs are counted from the first device read and not
            // from even device numbers.
            EXPECT_EQ(rows[i].row, 101 + int32_t(i));
            EXPECT_EQ(rows[i].columns[1], c.column3[i]) << "format " << c.format << " row " << i;
        }
    }
}

TEST(DeviceMonitorRowTexts, CountersTimersAndBitRows) {
    const MonitorDeviceLimits small = test::FamilyMonitorLimits(2);
    const DeviceMonitorBlock timers = PollBlock("T196", small);
    // A page height of 0 still gives a window that begins at row 40, which is T196 in this family.
    DeviceMonitorPlan plan = PlanDeviceMonitorPoll(timers, 40, 0, small);
    DeviceMonitorValues t = MakeDeviceMonitorValues(plan);
    t.bits[0] = 1;
    t.words[0] = 0xFFFF;
    t.setValues[0] = 100;
    t.wordRead[0] = 1;
    auto rows = DeviceMonitorRowTexts(timers, t, 0, 0);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].row, 40);
    // The columns of a timer are its contact, its set value and its current value; the word 0xFFFF
    // shows signed as -1.
    EXPECT_EQ(rows[0].columns, (std::array<std::string, 3>{"1", "100", "-1"}));

    const MonitorDeviceLimits base = test::FamilyMonitorLimits(0);
    const DeviceMonitorBlock counters = PollBlock("C200", base);
    plan = PlanDeviceMonitorPoll(counters, 0, 0, base);
    DeviceMonitorValues c = MakeDeviceMonitorValues(plan);
    c.words[0] = 2;
    c.words[1] = 1;
    // A 32-bit counter needs both of its words, so the whole buffer is marked as read.
    c.wordRead.assign(c.wordRead.size(), 1);
    rows = DeviceMonitorRowTexts(counters, c, 0, 1);
    EXPECT_EQ(rows[0].columns[2], "00010002");
    rows = DeviceMonitorRowTexts(counters, c, 0, 0);
    EXPECT_EQ(rows[0].columns[2], "65538");

    // M1530 in family 2 ends the block at M1535: its four upper devices
    // are no devices and show "#".
    const DeviceMonitorBlock m = PollBlock("M0", small);
    // The plan moves the start up from M1530 to M1520, as six bits are no full byte and sixteen
    // are two. Row 153 is therefore the last row of texts and not the first.
    plan = PlanDeviceMonitorPoll(m, 153, 0, small);
    DeviceMonitorValues bits = MakeDeviceMonitorValues(plan);
    for (int8_t& b : bits.bits)
        b = 1;
    rows = DeviceMonitorRowTexts(m, bits, 0, 0);
    EXPECT_EQ(rows.back().row, 153);
    // The highest device stands on the left: M1539 to M1536 show "#", then come M1535 down to
    // M1530.
    EXPECT_EQ(rows.back().columns[0], " # # # #     1 1 1 1     1 1");
}

// The plan's requests on the line, the values they bring and a failed read
// stopping the refresh.
TEST(DeviceMonitorReads, AgainstTheFakeController) {
    test::FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(test::Transport::Pty, false, 2));
    using Area = test::FakeControllerImage::Area;
    rig.Fake().SetWord(Area::Register, 16580, 1234); // T196 current value
    rig.Fake().SetWord(Area::Register, 25948, 500);  // T196 set value
    const MonitorDeviceLimits limits = test::FamilyMonitorLimits(2);
    const DeviceMonitorBlock block = PollBlock("T0", limits);
    const DeviceMonitorPlan plan = PlanDeviceMonitorPoll(block, 30, 18, limits);
    // Frames sent before the refresh are counted first, so that only the plan's own requests are
    // checked.
    const size_t before = rig.Fake().Frames().size();
    const DeviceMonitorPollResult result = ReadDeviceMonitorPlan(rig.state, plan);
    ASSERT_EQ(result.message, 0);
    const auto frames = rig.Fake().Frames();
    ASSERT_EQ(frames.size() - before, 6u);
    // The fourth request is the first one past the gap: function 0x01 for the contacts from T196,
    // with the address high byte first in the frame.
    EXPECT_EQ(frames[before + 3].bytes[1], 0x01);
    EXPECT_EQ(frames[before + 3].bytes[2] << 8 | frames[before + 3].bytes[3], 3268);
    const auto rows = DeviceMonitorRowTexts(block, result.values, 0, 0);
    bool found = false;
    for (const auto& row : rows)
        if (row.row == 40) {
            found = true;
            EXPECT_EQ(row.columns[1], "500");
            EXPECT_EQ(row.columns[2], "1234");
        }
    EXPECT_TRUE(found);

    // The fifth register read: the first of the second refresh.
    rig.Fake().FailFunction(0x03, 4, test::FakeController::Fault::NoReply);
    // The first refresh made four register reads, two for current values and two for set values.
    // The same plan is used again, so only the missing reply can make the difference.
    EXPECT_NE(ReadDeviceMonitorPlan(rig.state, plan).message, 0);
}

} // namespace
} // namespace qv
