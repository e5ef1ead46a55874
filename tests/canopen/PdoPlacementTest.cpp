// The placement of the slaves' PDO data on W words: first fit, blocks by node
// id, taking a node back, the refusals, the PLC addresses and the W notes.
#include "canopen/PdoPlacement.h"
#include "NetworkTestNodes.h"
#include "document/CDeviceCommentStore.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// A PDO of the direction with one named entry per size.
NodePdo PlacedPdo(const char* direction, std::initializer_list<int32_t> sizes,
                  const std::string& name = "Data") {
    NodePdo pdo;
    pdo.direction = direction;
    for (int32_t size : sizes) {
        PdoMapEntry entry;
        entry.name = name;
        entry.size = size;
        pdo.mapping.push_back(entry);
        pdo.mappedLength += size;
    }
    return pdo;
}

// A slave with rx output bytes and tx input bytes (none for 0), in PDOs of
// at most 8 bytes.
CNetworkNode PlacedSlave(int32_t nodeId, int32_t position, int32_t rx, int32_t tx) {
    CNetworkNode node = TestSlave(nodeId, position);
    for (const auto& [direction, bytes] : {std::pair{"Rx", rx}, std::pair{"Tx", tx}})
        for (int32_t left = bytes; left > 0; left -= kMaxPdoBytes)
            node.eds.nodePdos.push_back(PlacedPdo(direction, {std::min(left, kMaxPdoBytes)}));
    return node;
}

// The slave as a project stored it, placed with its data from start (in
// both areas) and its PDOs' addresses following it.
CNetworkNode StoredSlave(int32_t nodeId, int32_t position, int32_t rx, int32_t tx, int32_t start) {
    CNetworkNode node = PlacedSlave(nodeId, position, rx, tx);
    node.mapped = 1;
    node.rxDataStart = rx > 0 ? start : -1;
    node.txDataStart = tx > 0 ? start : -1;
    AddressFromStarts(node);
    return node;
}

int32_t RunStart(const std::vector<std::string>& rows, const std::string& label) {
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r] == label) return int32_t(r);
    return -1;
}

// The W note of word n; "" when it has none.
std::string WNote(const CDeviceCommentStore& notes, int32_t n) {
    const CDeviceCommentTable* table = notes.FindTable(kWNotesClassKey);
    return table ? table->GetText(n) : std::string();
}

// The index of the available node with the id.
size_t AvailableIndex(const PdoPlacement& placement, int32_t nodeId) {
    for (size_t i = 0; i < placement.Available().size(); ++i)
        if (placement.Available()[i].nodeId == nodeId) return i;
    return size_t(-1);
}
size_t MappedIndex(const PdoPlacement& placement, int32_t nodeId) {
    for (size_t i = 0; i < placement.Mapped().size(); ++i)
        if (placement.Mapped()[i].nodeId == nodeId) return i;
    return size_t(-1);
}

// A byte that no named entry fills still belongs to its PDO: it is labelled
// with the PDO, so no other node's data land on it.
TEST(PdoPlacement, LabelsOneRowPerByteOfEachPdo) {
    CNetworkNode node = TestSlave(17, 1);
    node.eds.nodePdos.push_back(PlacedPdo("Rx", {2}, "Controlword"));
    node.eds.nodePdos.push_back(PlacedPdo("Rx", {1}, ""));
    node.eds.nodePdos.back().name = "RxPDO 2";
    node.eds.nodePdos.push_back(PlacedPdo("Tx", {1}, "Statusword"));
    EXPECT_EQ(BuildRxLabels(node), (std::vector<std::string>{"[017] RxPDO-Controlword",
                                                             "[017] RxPDO-Controlword", "[017] RxPDO 2"}));
    EXPECT_EQ(BuildTxLabels(node), (std::vector<std::string>{"[017] TxPDO-Statusword"}));
    EXPECT_EQ(PdoPlacement::RowName(0, false), "W0_L");
    EXPECT_EQ(PdoPlacement::RowName(1999, true), "W1999_H");
}

// Entries of single bits share their bytes, a dummy entry fills bytes of
// its own: each byte is labelled with the first named entry with bits in
// it, else with the PDO.
TEST(PdoPlacement, BytesOfBitsAndDummyEntries) {
    const PdoMapEntry dummyByte{0x0005, 0, "", 8, 1};
    struct Case {
        const char* what;
        std::vector<PdoMapEntry> mapping;
        int32_t length;
        std::vector<std::string> labels;
    } cases[] = {
        {"three bits, a dummy of five, a byte",
         {{0x2000, 1, "A", 1, 0},
          {0x2000, 2, "A2", 1, 0},
          {0x2000, 3, "A3", 1, 0},
          {0x0001, 0, "", 5, 0},
          {0x2001, 0, "B", 8, 1}},
         2,
         {"[017] TxPDO-A", "[017] TxPDO-B"}},
        {"a dummy byte before a word",
         {dummyByte, {0x6041, 0, "Status", 16, 2}},
         3,
         {"[017] TxPDO 1", "[017] TxPDO-Status", "[017] TxPDO-Status"}},
        {"a byte across two bytes",
         {{0x2000, 1, "D", 4, 0}, {0x2001, 0, "E", 8, 1}},
         2,
         {"[017] TxPDO-D", "[017] TxPDO-E"}},
        {"a BOOLEAN mapped as a byte", {{0x2010, 0, "Ready", 8, 0}}, 1, {"[017] TxPDO-Ready"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNetworkNode node = TestSlave(17, 1);
        NodePdo pdo = ConfiguredPdo(0x1800, 0x191);
        pdo.mapping = c.mapping;
        pdo.mappedLength = c.length;
        node.eds.nodePdos = {pdo};
        EXPECT_EQ(BuildTxLabels(node), c.labels);
    }
}

TEST(PdoPlacement, FirstFitTakesTheLowestRunLongEnough) {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {});
    nodes.push_back(PlacedSlave(2, 1, 4, 0));
    nodes.push_back(PlacedSlave(3, 2, 2, 0));
    nodes.push_back(PlacedSlave(4, 3, 3, 0));
    nodes.push_back(PlacedSlave(5, 4, 5, 0));
    PdoPlacement placement(nodes);
    ASSERT_EQ(placement.Place(AvailableIndex(placement, 2), false).message, 0);
    ASSERT_EQ(placement.Place(AvailableIndex(placement, 3), false).message, 0);
    EXPECT_EQ(placement.Mapped()[1].rxDataStart, 4);
    placement.TakeBack(MappedIndex(placement, 2));
    ASSERT_EQ(placement.Place(AvailableIndex(placement, 4), false).message, 0);
    // Rows 3 and 6 on are free, but a run of five starts only at row 6.
    ASSERT_EQ(placement.Place(AvailableIndex(placement, 5), false).message, 0);
    EXPECT_EQ(RunStart(placement.OutputRows(), "[004] RxPDO-Data"), 0);
    EXPECT_EQ(RunStart(placement.OutputRows(), "[005] RxPDO-Data"), 6);
    EXPECT_EQ(placement.Mapped()[MappedIndex(placement, 5)].txDataStart, -1);
    EXPECT_TRUE(placement.OutputRows()[3].empty());
}

TEST(PdoPlacement, BlocksByNodeIdAndTheirRefusals) {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {});
    nodes.push_back(PlacedSlave(2, 1, 61, 1));
    nodes.push_back(PlacedSlave(33, 3, 1, 1));
    nodes.push_back(PlacedSlave(4, 4, 4, 2));
    PdoPlacement placement(nodes);

    for (const bool blocks : {false, true})
        EXPECT_EQ(placement.Place(AvailableIndex(placement, 33), blocks).message, kMsgPlaceNodeId);
    // More than 60 bytes would run into the next node's block.
    EXPECT_EQ(placement.Place(AvailableIndex(placement, 2), true).message, kMsgPlaceBlockTooLong);

    ASSERT_EQ(placement.Place(AvailableIndex(placement, 4), true).message, 0);
    const CNetworkNode& four = placement.Mapped().back();
    EXPECT_EQ(four.rxDataStart, 180);
    EXPECT_EQ(four.txDataStart, 180);
    EXPECT_EQ(PdoPlacement::RowName(180, false), "W90_L");
    placement.TakeBack(MappedIndex(placement, 4));
    ASSERT_EQ(placement.Place(AvailableIndex(placement, 4), true).message, 0);

    // Node 8, stored with 121 output bytes from W0_L (more than a node
    // may be placed with), reaches into node 3's block.
    std::vector<CNetworkNode> reach = TestNetwork(1, {});
    reach.push_back(StoredSlave(8, 1, 121, 0, 0));
    reach.push_back(PlacedSlave(3, 2, 1, 1));
    PdoPlacement third(reach);
    const PdoPlacementRefusal refusal = third.Place(AvailableIndex(third, 3), true);
    EXPECT_EQ(refusal.message, kMsgPlaceBlockUsed);
    EXPECT_EQ(refusal.firstWord, 60);
    EXPECT_EQ(refusal.lastWord, 89);
    EXPECT_EQ(third.Available().size(), 1u);

    // The input block is checked as well, with the input words.
    std::vector<CNetworkNode> inputs = TestNetwork(1, {});
    inputs.push_back(StoredSlave(8, 1, 0, 61, 0));
    inputs.push_back(PlacedSlave(2, 2, 1, 1));
    PdoPlacement fourth(inputs);
    const PdoPlacementRefusal input = fourth.Place(AvailableIndex(fourth, 2), true);
    EXPECT_EQ(input.message, kMsgPlaceBlockUsed);
    EXPECT_EQ(input.firstWord, 1030);
    EXPECT_EQ(input.lastWord, 1059);
}

TEST(PdoPlacement, FirstFitWithoutRoomIsRefusedAndWritesNothing) {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {});
    for (int32_t id = 1; id <= 8; ++id)
        nodes.push_back(StoredSlave(id, id, 250, 0, 250 * (id - 1))); // 8 x 250 rows fill the output area
    nodes.push_back(PlacedSlave(9, 9, 1, 1));
    PdoPlacement placement(nodes);
    ASSERT_EQ(placement.Mapped().size(), 8u);
    ASSERT_TRUE(placement.Moves().empty());
    const auto before = placement.OutputRows();
    EXPECT_EQ(placement.Place(AvailableIndex(placement, 9), false).message, kMsgPlaceNoRoom);
    EXPECT_EQ(placement.OutputRows(), before);
    EXPECT_TRUE(placement.InputRows()[0].empty());
    EXPECT_EQ(placement.Available().size(), 1u);
}

// Starts and lengths as a damaged project file may store them: no label is
// written past the area, and the sums stay within range.
TEST(PdoPlacement, StoredStartsAndLengthsFarOutOfRange) {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {});
    CNetworkNode node = TestSlave(6, 1);
    node.eds.nodePdos.push_back(PlacedPdo("Rx", {2}));
    node.eds.nodePdos.push_back(PlacedPdo("Rx", {1}));
    node.eds.nodePdos[0].mappedLength = INT32_MAX;
    node.mapped = 1;
    node.rxDataStart = INT32_MAX - 1;
    nodes.push_back(node);

    // Its data run past W999 and no run of rows is long enough: it is
    // taken out, and said so.
    const PdoPlacement placement(nodes);
    for (const std::string& row : placement.OutputRows())
        EXPECT_TRUE(row.empty());
    EXPECT_EQ(placement.Moves(), (std::vector<PdoPlacementMove>{{6, {{0, "W999_H", "", true}}}}));
    EXPECT_NE(PdoPlacementMovesText(placement.Moves())
                  .find("节点6的数据超出了W999_H，且已没有足够的连续W字：节点6已从节点列表中取出。"),
              std::string::npos);
    placement.Apply(nodes);
    EXPECT_EQ(nodes[1].mapped, 0);
    EXPECT_EQ(nodes[1].rxDataStart, -1);
}

TEST(PdoPlacement, ApplyGivesAddressesAndNotes) {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {});
    CNetworkNode node = TestSlave(6, 1);
    node.eds.nodePdos.push_back(PlacedPdo("Rx", {1, 2}));
    node.eds.nodePdos.push_back(PlacedPdo("Tx", {1}));
    node.eds.nodePdos.push_back(PlacedPdo("Rx", {2}));
    node.mapped = 1;
    node.rxDataStart = 10;
    node.txDataStart = 0;
    nodes.push_back(node);
    CNetworkNode loose = PlacedSlave(7, 2, 1, 0);
    loose.eds.nodePdos[0].dataAddress = 1234;
    nodes.push_back(loose);

    const PdoPlacement placement(nodes);
    EXPECT_EQ(RunStart(placement.OutputRows(), "[006] RxPDO-Data"), 10);
    placement.Apply(nodes);
    EXPECT_EQ(nodes[1].mapped, 1);
    EXPECT_EQ(nodes[1].eds.nodePdos[0].dataAddress, 0x10057BA);
    EXPECT_EQ(nodes[1].eds.nodePdos[2].dataAddress, 0x10057BD);
    EXPECT_EQ(nodes[1].eds.nodePdos[1].dataAddress, (1 << 24) + 0x5F80);
    EXPECT_EQ(nodes[2].mapped, 0);
    EXPECT_EQ(nodes[2].eds.nodePdos[0].dataAddress, 0);

    CDeviceCommentStore notes;
    notes.SetCommentByKey(kWNotesClassKey, 3, "old");
    placement.WriteNotes(notes);
    const CDeviceCommentTable* table = notes.FindTable(kWNotesClassKey);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetText(5), "[006] RxPDO-Data");       // row 10, the low byte of W5
    EXPECT_EQ(table->GetText(1000), "L：[006] TxPDO-Data"); // input row 0 alone
    EXPECT_EQ(table->GetText(3), "");                       // a free row removes the note
    EXPECT_EQ(table->GetText(0), "");
}

// Opened now, node 1 takes its 4 bytes: node 2, stored on the fourth, is
// placed anew after it, and the move is said, naming both nodes.
TEST(PdoPlacementOfStoredNodes, ANodeOnAnotherNodesByteIsPlacedAnew) {
    std::vector<CNetworkNode> nodes = EarlierVersionNetwork();
    const PdoPlacement placement(nodes);
    EXPECT_EQ(placement.Moves(), (std::vector<PdoPlacementMove>{{2, {{1, "W1001_H", "W1002_L"}}}}));
    const std::vector<std::string>& rows = placement.InputRows();
    EXPECT_EQ((std::vector<std::string>(rows.begin(), rows.begin() + 7)),
              (std::vector<std::string>{"[001] TxPDO-Statusword", "[001] TxPDO-Statusword", "[001] TxPDO 1",
                                        "[001] TxPDO-Byte", "[002] TxPDO-Data", "[002] TxPDO-Data", ""}));
    EXPECT_EQ(placement.OutputRows()[0], "[002] RxPDO-Data");

    placement.Apply(nodes);
    EXPECT_EQ(nodes[2].txDataStart, 4);
    EXPECT_EQ(nodes[2].rxDataStart, 0);
    EXPECT_EQ(nodes[2].eds.nodePdos[1].dataAddress, kPdoAddressBase + kPdoInputByteBase + 4);
    EXPECT_EQ(FindPdoDataOverlap(nodes).row, "");
    EXPECT_EQ(PdoPlacementMovesText(placement.Moves()),
              "以下节点的PDO数据曾位于其他节点的字节上：\n"
              "节点2的数据与节点1的数据同在W1001_H：节点2的这部分数据已移至W1002_L起。\n"
              "请检查程序中使用的W寄存器，并保存工程。");
}

// Node 3 holding every input row from W1002_H on.
CNetworkNode InputsFromW1002H() {
    CNetworkNode full = PlacedSlave(3, 3, 0, 1);
    full.eds.nodePdos[0].mappedLength = kPdoAreaRows - 5;
    full.mapped = 1;
    full.txDataStart = 5;
    AddressFromStarts(full);
    return full;
}

// With no run of free rows long enough, the node leaves the placement whole:
// its other area's rows are freed, node 1's stay, and it is said.
TEST(PdoPlacementOfStoredNodes, ANodeWithoutRoomIsTakenOut) {
    std::vector<CNetworkNode> nodes = EarlierVersionNetwork();
    nodes.push_back(InputsFromW1002H());
    const PdoPlacement placement(nodes);
    EXPECT_EQ(placement.Moves(), (std::vector<PdoPlacementMove>{{2, {{1, "W1001_H", ""}}}}));
    ASSERT_EQ(placement.Available().size(), 1u);
    EXPECT_EQ(placement.Available()[0].nodeId, 2);
    EXPECT_EQ(placement.Available()[0].txDataStart, -1);
    EXPECT_EQ(placement.OutputRows()[0], "");
    EXPECT_EQ(placement.InputRows()[3], "[001] TxPDO-Byte");
    EXPECT_EQ(placement.InputRows()[4], "");
    EXPECT_EQ(placement.InputRows()[5], "[003] TxPDO-Data");
    EXPECT_NE(PdoPlacementMovesText(placement.Moves()).find("节点2已从节点列表中取出"), std::string::npos);

    placement.Apply(nodes);
    EXPECT_EQ(nodes[2].mapped, 0);
    EXPECT_EQ(nodes[2].eds.nodePdos[0].dataAddress, 0);
    EXPECT_EQ(nodes[1].txDataStart, 0);
}

// Node 2 lies on node 1's bytes in both areas: node 1 gets an output byte
// at W0_L, where node 2's output data start too.
std::vector<CNetworkNode> ClashInBothAreas() {
    std::vector<CNetworkNode> nodes = EarlierVersionNetwork();
    NodePdo output = ConfiguredPdo(0x1400, 0x201);
    output.mapping = {{0x6200, 1, "Out", 0, 1}};
    output.mappedLength = 1;
    nodes[1].eds.nodePdos.push_back(output);
    nodes[1].rxDataStart = 0;
    AddressFromStarts(nodes[1]);
    return nodes;
}

// A node that lay on other bytes in both areas gets one line naming both,
// and one that was moved in one area but found no room in the other one
// line saying it was taken out, with none of its moved rows left behind.
TEST(PdoPlacementOfStoredNodes, EachNodeGetsOneLine) {
    const PdoPlacement moved(ClashInBothAreas());
    EXPECT_EQ(moved.Moves(),
              (std::vector<PdoPlacementMove>{{2, {{1, "W0_L", "W0_H"}, {1, "W1001_H", "W1002_L"}}}}));
    EXPECT_EQ(PdoPlacementMovesText(moved.Moves()),
              "以下节点的PDO数据曾位于其他节点的字节上：\n"
              "节点2的数据与节点1的数据同在W0_L，与节点1的数据同在W1001_H："
              "节点2的这两部分数据已分别移至W0_H起和W1002_L起。\n"
              "请检查程序中使用的W寄存器，并保存工程。");

    std::vector<CNetworkNode> nodes = ClashInBothAreas();
    nodes.push_back(InputsFromW1002H());
    const PdoPlacement takenOut(nodes);
    EXPECT_EQ(takenOut.Moves(), (std::vector<PdoPlacementMove>{{2, {{1, "W1001_H", ""}}}}));
    EXPECT_EQ(PdoPlacementMovesText(takenOut.Moves()),
              "以下节点的PDO数据曾位于其他节点的字节上：\n"
              "节点2的数据与节点1的数据同在W1001_H，且已没有足够的连续W字：节点2已从节点列表中取出。\n"
              "请检查程序中使用的W寄存器，并保存工程。");
    EXPECT_EQ(takenOut.OutputRows()[0], "[001] RxPDO-Out");
    EXPECT_EQ(takenOut.OutputRows()[1], "");
    ASSERT_EQ(takenOut.Available().size(), 1u);
    EXPECT_EQ(takenOut.Available()[0].rxDataStart, -1);
}

// A file edited or damaged: node 6's 4 output bytes stored from W999_L,
// node 7's input byte far beyond W1999, node 8's PDO addresses elsewhere
// than its start. Opened, 6 and 7 are placed anew where there is room and
// 8's addresses follow its start, each said; the download would have
// refused each of them.
TEST(PdoPlacementOfStoredNodes, DataPastTheirAreaOrAddressedElsewhereAreSettled) {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {});
    CNetworkNode six = PlacedSlave(6, 1, 4, 0);
    six.mapped = 1;
    six.rxDataStart = 1998;
    AddressFromStarts(six);
    CNetworkNode seven = PlacedSlave(7, 2, 0, 1);
    seven.mapped = 1;
    seven.txDataStart = 2500;
    AddressFromStarts(seven);
    CNetworkNode eight = PlacedSlave(8, 3, 2, 0);
    eight.mapped = 1;
    eight.rxDataStart = 2;
    eight.eds.nodePdos[0].index = 0x1400;
    eight.eds.nodePdos[0].name = PdoName(0x1400);
    eight.eds.nodePdos[0].dataAddress = kPdoAddressBase + kPdoOutputByteBase + 40;
    nodes = {nodes[0], six, seven, eight};

    const std::vector<std::pair<int32_t, std::string>> refusals = {
        {kMsgCanDataPastEnd,
         "节点6的Rx数据共4字节，从W999_L起超出了W999_H，未下载任何数据！请在节点列表配置中重新放置该节点。"},
        {kMsgCanDataPastEnd, "节点7的Tx数据共1字节，从W2250_L起超出了W1999_"
                             "H，未下载任何数据！请在节点列表配置中重新放置该节点。"},
        {kMsgCanAddressAstray, "节点8的RxPDO "
                               "1的数据地址指向W20_L，而该节点的起始位置指向W1_"
                               "L，未下载任何数据！请在节点列表配置中重新放置该节点。"},
    };
    for (size_t i = 1; i < nodes.size(); ++i) {
        const PdoPlacementFault fault = i < 3 ? PastEndFault(nodes[i]) : AddressFault(nodes[i]);
        EXPECT_EQ(fault.message, refusals[i - 1].first);
        EXPECT_EQ(fault.text, refusals[i - 1].second);
    }

    const PdoPlacement placement(nodes);
    EXPECT_EQ(placement.Moves(), (std::vector<PdoPlacementMove>{{6, {{0, "W999_H", "W2_L", true}}},
                                                                {7, {{0, "W1999_H", "W1000_L", true}}},
                                                                {8, {}, true}}));
    EXPECT_EQ(RunStart(placement.OutputRows(), "[006] RxPDO-Data"), 4);
    EXPECT_EQ(placement.OutputRows().back(), "");

    CDeviceCommentStore notes;
    EXPECT_EQ(SettleStoredPlacement(nodes, notes),
              "以下节点存储的PDO数据位置有误，已作更正：\n"
              "节点6的数据超出了W999_H：节点6的这部分数据已移至W2_L起。\n"
              "节点7的数据超出了W1999_H：节点7的这部分数据已移至W1000_L起。\n"
              "节点8的PDO数据地址与其数据的起始位置不符：现已按起始位置重新给出。\n"
              "请检查程序中使用的W寄存器，并保存工程。");
    EXPECT_EQ(nodes[1].rxDataStart, 4);
    EXPECT_EQ(nodes[2].txDataStart, 0);
    EXPECT_EQ(nodes[3].rxDataStart, 2);
    EXPECT_EQ(nodes[3].eds.nodePdos[0].dataAddress, kPdoAddressBase + kPdoOutputByteBase + 2);
    for (size_t i = 1; i < nodes.size(); ++i) {
        EXPECT_EQ(PastEndFault(nodes[i]).message, 0);
        EXPECT_EQ(AddressFault(nodes[i]).message, 0);
    }
    // Settled, the network says nothing more when opened again.
    CDeviceCommentStore again;
    EXPECT_EQ(SettleStoredPlacement(nodes, again), "");
}

// A node of more than 15 bytes in one direction is not placed: the
// gateway takes a node's bytes of a direction as one hexadecimal digit.
TEST(PdoPlacement, ANodeOfMoreThanFifteenBytesADirectionIsRefused) {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {});
    nodes.push_back(PlacedSlave(4, 1, 0, 22));
    nodes.push_back(PlacedSlave(5, 2, 15, 15));
    PdoPlacement placement(nodes);
    for (const bool blocks : {false, true}) {
        const PdoPlacementRefusal refusal = placement.Place(AvailableIndex(placement, 4), blocks);
        EXPECT_EQ(refusal.message, kMsgPlaceDirectionTooLong);
        EXPECT_EQ(PdoPlacementRefusalText(refusal),
                  "节点4的Tx数据共22字节，控制器每个节点每个方向最多15字节，不能放置该节点！"
                  "请在节点配置中减少其映射。");
    }
    EXPECT_TRUE(placement.InputRows()[0].empty());
    EXPECT_EQ(placement.Place(AvailableIndex(placement, 5), false).message, 0);
    ASSERT_EQ(placement.Mapped().size(), 1u);
    EXPECT_EQ(placement.Mapped()[0].nodeId, 5);
}

// Opening the project does the same to the nodes and gives the W notes
// back, which live only while the project is open; a network without moves
// is left as stored and says nothing.
TEST(PdoPlacementOfStoredNodes, AnOpenedProjectIsSettledAndItsNotesMadeAgain) {
    std::vector<CNetworkNode> nodes = EarlierVersionNetwork();
    CDeviceCommentStore notes;
    EXPECT_NE(SettleStoredPlacement(nodes, notes).find("节点2的数据与节点1的数据同在W1001_H"),
              std::string::npos);
    EXPECT_EQ(nodes[2].txDataStart, 4);
    EXPECT_EQ(WNote(notes, 1001), "L：[001] TxPDO 1；H：[001] TxPDO-Byte");
    EXPECT_EQ(WNote(notes, 1002), "[002] TxPDO-Data");

    const std::vector<CNetworkNode> settled = nodes;
    CDeviceCommentStore again;
    EXPECT_EQ(SettleStoredPlacement(nodes, again), "");
    EXPECT_EQ(nodes, settled);
    EXPECT_EQ(WNote(again, 0), "L：[002] RxPDO-Data");
    EXPECT_EQ(WNote(again, 1002), "[002] TxPDO-Data");
}

// A default mapping of three UNSIGNED32 objects carries 12 bytes, which no
// frame holds: the node is not placed, and the message names the PDO.
TEST(PdoPlacement, APdoOfMoreThanEightBytesIsRefused) {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {});
    CNetworkNode node = TestSlave(4, 1);
    NodePdo pdo = ConfiguredPdo(0x1801, 0x284);
    pdo.mapping = {{0x6000, 1, "A", 32, 4}, {0x6000, 2, "B", 32, 4}, {0x6000, 3, "C", 32, 4}};
    pdo.mappedLength = 12;
    node.eds.nodePdos = {pdo};
    nodes.push_back(node);
    PdoPlacement placement(nodes);
    for (const bool blocks : {false, true}) {
        const PdoPlacementRefusal refusal = placement.Place(0, blocks);
        EXPECT_EQ(refusal.message, kMsgPlacePdoTooLong);
        EXPECT_EQ(PdoPlacementRefusalText(refusal),
                  "节点4的TxPDO 2有12字节数据，一个PDO最多8字节，不能放置该节点！请在节点配置中编辑其映射。");
    }
    EXPECT_TRUE(placement.Mapped().empty());
    EXPECT_TRUE(placement.InputRows()[0].empty());
}

// A word's note names what lies on each of its bytes, the low byte alone
// with its "L：" as the high byte alone has its "H："; a PDO without data
// points at no byte (not at the next node's first).
TEST(PdoPlacement, NotesNameBothBytesAndAnEmptyPdoPointsNowhere) {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {});
    CNetworkNode six = PlacedSlave(6, 1, 1, 0);
    six.eds.nodePdos[0].mapping[0].name = "A";
    six.eds.nodePdos.push_back(PlacedPdo("Rx", {}));
    nodes.push_back(six);
    CNetworkNode seven = PlacedSlave(7, 2, 2, 0);
    seven.eds.nodePdos[0].mapping[0].name = "B";
    nodes.push_back(seven);
    // Stored on the high byte of W1000 only.
    CNetworkNode nine = PlacedSlave(9, 3, 0, 1);
    nine.mapped = 1;
    nine.txDataStart = 1;
    nodes.push_back(nine);
    PdoPlacement placement(nodes);
    ASSERT_EQ(placement.Place(AvailableIndex(placement, 6), false).message, 0);
    ASSERT_EQ(placement.Place(AvailableIndex(placement, 7), false).message, 0);
    CDeviceCommentStore notes;
    placement.WriteNotes(notes);
    EXPECT_EQ(WNote(notes, 0), "L：[006] RxPDO-A；H：[007] RxPDO-B");
    EXPECT_EQ(WNote(notes, 1), "L：[007] RxPDO-B");
    EXPECT_EQ(WNote(notes, 1000), "H：[009] TxPDO-Data");

    placement.Apply(nodes);
    EXPECT_EQ(nodes[1].eds.nodePdos[0].dataAddress, kPdoAddressBase + kPdoOutputByteBase);
    EXPECT_EQ(nodes[1].eds.nodePdos[1].dataAddress, 0);
}

} // namespace
} // namespace qv::test
