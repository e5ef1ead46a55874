// The element-memory tables against the fake controller: the frames of the
// device-address map (addresses, pieces, coil packing), the table list,
// the refusals made before anything is written, and a round trip per kind.
#include "link/ElementMemoryTransfer.h"

#include "core/controller/ModelFamilies.h"
#include "link/ElementMemoryFrames.h"
#include "link/ElementMemoryMap.h"
#include "link/LinkResultMessages.h"
#include "link/ReplyCrc.h"

#include "DataTransferSupport.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;
using Area = FakeController::Area;

// Runs the table writer and reader against the fake, and checks the frame builders, the header
// coding and the range check on their own. Table makes the input: registers and counters get 1000
// + n, so D100 holds 1100, and M and S devices get 1 where n divides by 3, so that misplaced
// values show. A write ends with the number of tables at 0xF08E, and a read starts from that
// count. A bench has its project only after Connect, and each bench has its own fake.
DeviceValueTable Table(std::string name, int32_t kind, int32_t first, int32_t last) {
    DeviceValueTable t;
    t.name = std::move(name);
    t.kind = kind;
    t.firstDevice = first;
    t.lastDevice = last;
    for (int32_t n = first; n <= last; ++n)
        t.values.push_back(kind == ValueTableKind::M || kind == ValueTableKind::S ? (n % 3 == 0 ? 1 : 0)
                                                                                  : 1000 + n);
    return t;
}

// The value frames (0x10 and 0x0F) of a write, as (function, address, count).
std::vector<FrameKey> ValueFrames(const DataBench& bench) {
    std::vector<FrameKey> out;
    for (const FrameKey& k : bench.FrameKeys())
        if (std::get<0>(k) == 0x10 || std::get<0>(k) == 0x0F) out.push_back(k);
    return out;
}

struct PieceCase {
    const char* what;
    FamilyModel model;
    DeviceValueTable table;
    std::vector<FrameKey> frames;
};

class ElementPieceTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(ElementPieceTest, ValuesGoOutInTheMapsPieces) {
    const PieceCase& c = GetParam();
    DataBench bench;
    // Version 23 is needed for the W case: family 0 refuses W registers at version 22.
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, c.model, 23));
    ASSERT_EQ(WriteElementTables(*bench.doc, bench.Online(), {c.table}, bench.prompt, bench.progress), 1)
        << bench.Error();
    EXPECT_EQ(ValueFrames(bench), c.frames);
    // The count goes last.
    const std::vector<FrameKey> keys = bench.FrameKeys();
    // For 0x6A the third part is the first payload word, here the number of tables. Written last,
    // it announces a table only once the values are in place.
    EXPECT_EQ(keys.back(), (FrameKey{0x6A, 0xF08E, 1}));
    EXPECT_EQ(bench.Fake().Word(Area::Data, 0xF08E), 1);
}

// An address is the block's base plus the device offset. D100 is 0x4338 + 100 = 0x439C, and its
// 130 values go as 50, 50 and 30. A 32-bit counter takes two registers: C250 is 0x4138 + 2 * 250 =
// 0x432C, C250 to C255 fill 12, and C256 starts a new block at 0x67D0. M1530 is 0x0200 + 1530 =
// 0x07FA with 6 coils, and M1536 starts the next block at 0x1D00. Family 3 cuts coil frames at
// 800, where family 0 sends 1536 at once.
INSTANTIATE_TEST_SUITE_P(
    Map, ElementPieceTest,
    ::testing::Values(
        PieceCase{"D100-D229",
                  kFamily0,
                  Table("d", ValueTableKind::D, 100, 229),
                  {{0x10, 0x439C, 50}, {0x10, 0x43CE, 50}, {0x10, 0x4400, 30}}},
        PieceCase{"C250-C260 family 5",
                  kMV300,
                  Table("c", ValueTableKind::C32, 250, 260),
                  {{0x10, 0x432C, 12}, {0x10, 0x67D0, 10}}},
        PieceCase{"M1530-M1540 family 0",
                  kFamily0,
                  Table("m", ValueTableKind::M, 1530, 1540),
                  {{0x0F, 0x07FA, 6}, {0x0F, 0x1D00, 5}}},
        PieceCase{"S100 devices family 3",
                  kVB8,
                  Table("s", ValueTableKind::S, 200, 299),
                  {{0x0F, 0x0800 + 200, 100}}},
        PieceCase{"M0-M1535 family 3 in 800s",
                  kVB8,
                  Table("m", ValueTableKind::M, 0, 1535),
                  {{0x0F, 0x0200, 800}, {0x0F, 0x0200 + 800, 736}}},
        PieceCase{"M0-M1535 family 0 whole",
                  kFamily0,
                  Table("m", ValueTableKind::M, 0, 1535),
                  {{0x0F, 0x0200, 1536}}},
        PieceCase{"T and C16", kFamily0, Table("t", ValueTableKind::T, 0, 9), {{0x10, 0x4000, 10}}},
        PieceCase{
            "W on family 0 version 2.3", kFamily0, Table("w", ValueTableKind::W, 5, 6), {{0x10, 0x8005, 2}}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores here, so D100-D229 becomes
        // D100_D229. Two descriptions that differ only in punctuation would collide. The cast is
        // needed because isalnum is undefined for negative char values.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(ElementMemoryFramesTest, CoilFramesPackEightToAByteFirstInBitZero) {
    const uint8_t coils[11] = {1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1};
    uint8_t frame[32];
    ASSERT_EQ(BuildWriteCoilsFrame(1, 0x07FA, coils, 11, frame), 9 + 2);
    const std::vector<uint8_t> head(frame, frame + 9);
    // Coils 0 and 3 are set, giving 1 + 8 = 0x09; coils 8 to 10 give 1 + 2 + 4 = 0x07, and the
    // unused high bits stay 0.
    EXPECT_EQ(head, (std::vector<uint8_t>{1, 0x0F, 0x07, 0xFA, 0x00, 0x0B, 2, 0x09, 0x07}));
    uint8_t check[16];
    std::copy(frame, frame + 9, check);
    AppendFrameCrc(check, 9);
    EXPECT_EQ(frame[9], check[9]);
    EXPECT_EQ(frame[10], check[10]);
    EXPECT_EQ(BuildReadCoilsFrame(2, 0x1D00, 5, frame), 8);
    EXPECT_EQ(std::vector<uint8_t>(frame, frame + 6), (std::vector<uint8_t>{2, 0x01, 0x1D, 0x00, 0, 5}));
    // A length of 0 means that no frame was built, be it for no coils or for one above the limit.
    EXPECT_EQ(BuildWriteCoilsFrame(1, 0, coils, 0, frame), 0);
    EXPECT_EQ(BuildReadCoilsFrame(1, 0, kMaxFrameCoils + 1, frame), 0);
}

TEST(ElementMemoryMapTest, HeaderCarriesKindRangeAndTenNameBytes) {
    DeviceValueTable t = Table("abcdefghijKLM", ValueTableKind::C32, 0x0102, 0x0304);
    // The 16 bytes are the kind, the first and last device with the high byte first, ten name
    // bytes and a zero. 0x0102 becomes 1, 2, and the name stops after j.
    const ElementTableHeader h = EncodeElementTableHeader(t, CodePage::Gbk936);
    EXPECT_EQ(std::vector<uint8_t>(h.begin(), h.end()),
              (std::vector<uint8_t>{3, 1, 2, 3, 4, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 0}));
    // A double-byte character that does not fit whole is left out.
    t.name = "abcdefghi表";
    // Byte 14 is the tenth and last place of the name. Nine letters leave one byte free but the
    // character takes two in GBK, so the place stays 0.
    EXPECT_EQ(EncodeElementTableHeader(t, CodePage::Gbk936)[14], 0);
    EXPECT_EQ(DecodeElementTableHeader(EncodeElementTableHeader(t, CodePage::Gbk936)).name, "abcdefghi");
    t.name = "ab";
    const DeviceValueTable back = DecodeElementTableHeader(EncodeElementTableHeader(t, CodePage::Gbk936));
    EXPECT_EQ(back.name, "ab");
    EXPECT_EQ(back.kind, 3);
    EXPECT_EQ(back.firstDevice, 0x0102);
    EXPECT_EQ(back.lastDevice, 0x0304);
}

TEST(ElementMemoryMapTest, RangeCheckByFamily) {
    CControllerModel m5;
    m5.SetDeviceRanges(ModelMode::MV300);
    CControllerModel m0;
    m0.SetDeviceRanges(ModelMode::Base);
    const DeviceRanges& r5 = m5.Ranges();
    const DeviceRanges& r0 = m0.Ranges();
    using K = int32_t;
    // The family narrows what the ranges allow: with the same ranges D7999 passes for family 0,
    // yet D512 is refused for family 2. Family 3 takes T196 to T255 but not T30 to T45. 32-bit
    // counters start at 200, and family 5 takes W up to and including wMax. Negative and reversed
    // ranges fail. Kind 9 passes, so a caller can't rely on this check to catch an unknown kind.
    const struct {
        int32_t family;
        const DeviceRanges* ranges;
        K kind;
        int32_t first, last;
        bool ok;
    } cases[] = {
        {0, &r0, ValueTableKind::D, 0, 7999, true},
        {0, &r0, ValueTableKind::D, 0, 8000, false},
        {2, &r0, ValueTableKind::D, 0, 512, false},
        {3, &r0, ValueTableKind::T, 196, 255, true},
        {3, &r0, ValueTableKind::T, 30, 45, false},
        {2, &r0, ValueTableKind::C32, 219, 230, false},
        {0, &r0, ValueTableKind::C32, 200, 255, true},
        {0, &r0, ValueTableKind::C32, 199, 255, false},
        {0, &r0, ValueTableKind::W, 0, 1, false},
        {4, &r0, ValueTableKind::W, 0, 1, false},
        {5, &r5, ValueTableKind::W, 0, r5.wMax, true},
        {5, &r5, ValueTableKind::W, 0, r5.wMax + 1, false},
        {0, &r0, ValueTableKind::M, 0, 7679, true},
        {0, &r0, ValueTableKind::S, 0, 4096, false},
        {0, &r0, ValueTableKind::D, 5, 4, false},
        {0, &r0, ValueTableKind::D, -1, 4, false},
        {0, &r0, 9, 0, 100000, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsElementTableRangeValid(c.family, *c.ranges, c.kind, c.first, c.last), c.ok)
            << "family " << c.family << " kind " << c.kind << " " << c.first << "-" << c.last;
}

// Every kind written and read back: values of 16-bit registers come back
// cut to 16 bits, coils as 0 or 1, 32-bit counters whole.
TEST(ElementMemoryTransferTest, TablesComeBackAsWritten) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kMV300));
    // Four tables are the most a write takes. The counters cross C256 and the relays M1536, so the
    // read has to join two pieces of each into one table.
    std::vector<DeviceValueTable> tables = {
        Table("data", ValueTableKind::D, 10, 70), Table("cnt32", ValueTableKind::C32, 240, 300),
        Table("relays", ValueTableKind::M, 1500, 1600), Table("steps", ValueTableKind::S, 1000, 1030)};
    // Wider than a register, so D10 keeps only 0x2345; the expected value is lowered to that
    // before the comparison.
    tables[0].values[0] = 0x12345;
    tables[1].values[3] = -2;
    ASSERT_EQ(WriteElementTables(*bench.doc, bench.Online(), tables, bench.prompt, bench.progress), 1)
        << bench.Error();
    EXPECT_EQ(bench.Fake().Word(Area::Register, 0x4338 + 10), 0x2345);
    // Low word first.
    EXPECT_EQ(bench.Fake().Word(Area::Register, 0x4138 + 2 * 240), 1240);
    // The second counter block begins at C256, so C300 lies 2 * 44 registers into it.
    EXPECT_EQ(bench.Fake().Word(Area::Register, 0x67D0 + 2 * (300 - 256)), 1300);

    std::optional<std::vector<DeviceValueTable>> read;
    ASSERT_EQ(ReadElementTables(*bench.doc, bench.Online(), bench.prompt, bench.progress, read), 1)
        << bench.Error();
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), tables.size());
    tables[0].values[0] = 0x2345;
    for (size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ((*read)[i].name, tables[i].name);
        EXPECT_EQ((*read)[i].kind, tables[i].kind);
        EXPECT_EQ((*read)[i].firstDevice, tables[i].firstDevice);
        EXPECT_EQ((*read)[i].lastDevice, tables[i].lastDevice);
        EXPECT_EQ((*read)[i].values, tables[i].values) << tables[i].name;
    }
    // The read's progress ends at the count.
    EXPECT_EQ(bench.updates.back().position, 4);
}

TEST(ElementMemoryTransferTest, RefusalsComeBeforeAnythingIsWritten) {
    // In the second case the first table is valid, yet nothing of it may go out. The whole list
    // has to be judged before the first write, or a refusal would leave part of it in the
    // controller.
    const struct {
        const char* what;
        FamilyModel model;
        uint16_t version;
        std::vector<DeviceValueTable> tables;
        int32_t text;
    } cases[] = {
        {"five tables", kFamily0, 30, std::vector<DeviceValueTable>(5, Table("d", 0, 0, 1)),
         kTooManyTablesText},
        {"W on version 2.2",
         kFamily0,
         22,
         {Table("d", 0, 0, 1), Table("w", ValueTableKind::W, 0, 1)},
         kNoWRegistersText},
        {"W on family 4", kMV200, 30, {Table("w", ValueTableKind::W, 0, 1)}, kNoWRegistersText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataBench bench;
        ASSERT_TRUE(bench.Connect(Transport::Pty, false, c.model, c.version));
        EXPECT_EQ(WriteElementTables(*bench.doc, bench.Online(), c.tables, bench.prompt, bench.progress), 0);
        EXPECT_EQ(bench.Error(), Text(c.text));
        // Any 0x10, 0x0F or 0x6A here would mean that something was already written.
        for (const FrameKey& k : bench.FrameKeys())
            EXPECT_TRUE(std::get<0>(k) == 0x03 || std::get<0>(k) == 0x6B) << int(std::get<0>(k));
    }
}

TEST(ElementMemoryTransferTest, GeneralFamiliesHoldCountZeroWhileTablesTravel) {
    for (const FamilyModel model : {kFamily0, kVB8}) {
        DataBench bench;
        ASSERT_TRUE(bench.Connect(Transport::Pty, false, model));
        ASSERT_EQ(WriteElementTables(*bench.doc, bench.Online(), {Table("d", 0, 0, 3)}, bench.prompt,
                                     bench.progress),
                  1);
        // Family 0 sends the count twice and family 3 once. With the count at zero from the start,
        // a transfer that breaks off leaves no table listed. Only the number of count frames is
        // checked here, not their values.
        std::vector<FrameKey> counts;
        for (const FrameKey& k : bench.FrameKeys())
            if (std::get<0>(k) == 0x6A && std::get<1>(k) == 0xF08E) counts.push_back(k);
        EXPECT_EQ(counts.size(), model.family == 0 ? 2u : 1u);
        // Progress: 10 per table plus one, standing at 11 after the table.
        EXPECT_EQ(bench.updates.front().rangeUpper, 11);
        EXPECT_EQ(bench.updates.back().position, 11);
    }
}

TEST(ElementMemoryTransferTest, ControllerListsAreJudgedOnRead) {
    // A count above 4 counts as none.
    {
        DataBench bench;
        ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
        bench.Fake().SetWord(Area::Data, 0xF08E, 7);
        std::optional<std::vector<DeviceValueTable>> read;
        ASSERT_EQ(ReadElementTables(*bench.doc, bench.Online(), bench.prompt, bench.progress, read), 1);
        // No tables is a result of its own: the optional holds an empty list, which differs from
        // holding nothing.
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(read->empty());
    }
    // A W table written on family 0 version 2.3 is refused when read back.
    {
        DataBench bench;
        // Version 23 lets the write through, but the range cases above refuse W for family 0, and
        // the read judges the same table by its header.
        ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0, 23));
        ASSERT_EQ(WriteElementTables(*bench.doc, bench.Online(), {Table("w", ValueTableKind::W, 0, 3)},
                                     bench.prompt, bench.progress),
                  1);
        std::optional<std::vector<DeviceValueTable>> read;
        EXPECT_EQ(ReadElementTables(*bench.doc, bench.Online(), bench.prompt, bench.progress, read), 0);
        EXPECT_EQ(bench.Error(), Text(kBadControllerDataText));
        EXPECT_FALSE(read.has_value());
    }
    // A header of no known kind ends the read at once, keeping the frame's
    // tables.
    {
        DataBench bench;
        ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
        bench.Fake().SetWord(Area::Data, 0xF08E, 1);
        bench.Fake().SetWord(Area::Data, 0xF090, 0x0900);
        std::optional<std::vector<DeviceValueTable>> read;
        // The result is 1 although no list is handed back, so a caller has to test the optional
        // and not the result alone.
        EXPECT_EQ(ReadElementTables(*bench.doc, bench.Online(), bench.prompt, bench.progress, read), 1);
        EXPECT_FALSE(read.has_value());
    }
}

TEST(ElementMemoryTransferTest, FaultsEndTheTransferWithTheirText) {
    const struct {
        uint8_t function;
        Fault fault;
        int32_t text;
    } cases[] = {
        {0x0F, Fault::NoReply, kMsgTimeout},
        {0x10, Fault::BadCrc, kMsgTransferCrc},
        {0x6A, Fault::WrongFunction, kMsgTransferComm},
        {0x0F, Fault::Exception, kMsgTransferComm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.function));
        DataBench bench;
        ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
        bench.Fake().FailFunction(c.function, 0, c.fault);
        // The D table brings the 0x10 frames and the M table the 0x0F frames; without both, some
        // of the faults would never be met. Index 0 fails the first frame of the function.
        EXPECT_EQ(WriteElementTables(*bench.doc, bench.Online(),
                                     {Table("d", 0, 0, 3), Table("m", ValueTableKind::M, 0, 3)}, bench.prompt,
                                     bench.progress),
                  0);
        EXPECT_EQ(bench.Error(), Text(c.text));
    }
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    bench.Fake().SetWord(Area::Data, 0xF08E, 1);
    bench.Fake().SetWord(Area::Data, 0xF090, 0x0400); // M0-M0
    // The planted header covers a single coil, and coils are read with 0x01, so this fault hits
    // the first request for values.
    bench.Fake().FailFunction(0x01, 0, Fault::NoReply);
    std::optional<std::vector<DeviceValueTable>> read;
    EXPECT_EQ(ReadElementTables(*bench.doc, bench.Online(), bench.prompt, bench.progress, read), 0);
    EXPECT_EQ(bench.Error(), Text(kMsgTimeout));
}

TEST(ElementMemoryTransferTest, PasswordAndConnection) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    // Level 2 asks for the password here, while document texts can be written at that level
    // without it.
    bench.Fake().SetPassword("12345678", 2);
    bench.prompt.answers = {std::nullopt};
    EXPECT_EQ(WriteElementTables(*bench.doc, bench.Online(), {}, bench.prompt, bench.progress), 0);
    EXPECT_EQ(bench.Error(), Text(62729));
    bench.prompt.answers = {std::string("12345678")};
    // An empty list is a valid write and leaves the count at 0.
    EXPECT_EQ(WriteElementTables(*bench.doc, bench.Online(), {}, bench.prompt, bench.progress), 1);
    EXPECT_EQ(bench.Fake().Word(Area::Data, 0xF08E), 0);
    // Only the flag is cleared and the fake keeps running, so the refusal comes from the flag and
    // not from a lost link.
    bench.Online().connected = false;
    std::optional<std::vector<DeviceValueTable>> read;
    EXPECT_EQ(ReadElementTables(*bench.doc, bench.Online(), bench.prompt, bench.progress, read), 0);
    EXPECT_EQ(bench.Error(), Text(kMsgNotConnected));
}

} // namespace
} // namespace qv::test
