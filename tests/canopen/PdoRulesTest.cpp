// Configured PDOs: names, COB-IDs derived from the EDS and the predefined
// connection set, and their order.
#include "canopen/PdoRules.h"
#include "NetworkTestNodes.h"
#include "canopen/EdsValues.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Each direction has eight names: the number is the offset from 0x1400 or 0x1800 plus one, so
// 0x1407 gives "RxPDO 8". The neighbours 0x13FF and 0x1408 and the mapping object 0x1A00 give an
// empty name, not a number outside 1 to 8.
TEST(PdoRules, NamesFollowTheObjectIndex) {
    const std::pair<int32_t, const char*> cases[] = {{0x1400, "RxPDO 1"}, {0x1407, "RxPDO 8"}, {0x1408, ""},
                                                     {0x1800, "TxPDO 1"}, {0x1807, "TxPDO 8"}, {0x13FF, ""},
                                                     {0x1A00, ""}};
    for (const auto& [index, name] : cases)
        EXPECT_EQ(PdoName(index), name) << std::hex << index;
}

// One base COB-ID with a node id, and what becomes of it on two paths: the user adding the PDO and
// the creation of a new node. When atCreation is false, created is not compared.
struct CobCase {
    int32_t base;
    int32_t nodeId;
    int32_t added;   // COB-ID when the user adds the PDO
    bool atCreation; // a new node gets the PDO
    int32_t created; // COB-ID then
};

class OfferedCobIds : public ::testing::TestWithParam<CobCase> {};

// Takes the same offered PDO through PdoFromOffered and PdosOfNewNode. The size is asserted before
// created[0] is read, because a PDO left out at creation gives an empty list.
TEST_P(OfferedCobIds, FollowTheBaseAndTheNodeId) {
    const CobCase c = GetParam();
    const EdsPdoObject offered = OfferedPdo(0x1400, c.base, 2);
    const NodePdo added = PdoFromOffered(offered, c.nodeId);
    EXPECT_EQ(added.cobId, c.added);
    const std::vector<NodePdo> created = PdosOfNewNode({offered}, c.nodeId);
    ASSERT_EQ(created.size(), c.atCreation ? 1u : 0u);
    if (c.atCreation) {
        EXPECT_EQ(created[0].cobId, c.created);
    }
}

// The node id is added to the low bits: 0x200 + 17 = 0x211. With bit 31 set the user still gets
// 0x211, but a new node leaves the PDO out. A sum above 0x7FF gives 0: 0x7FF + 17 is refused,
// while 0x7FE + 1 just fits. A base of 0 stays 0 and does not turn into the bare node id.
INSTANTIATE_TEST_SUITE_P(
    Bases, OfferedCobIds,
    ::testing::Values(CobCase{0x200, 17, 0x211, true, 0x211},
                      CobCase{int32_t(0x80000200u), 17, 0x211, false, 0},
                      CobCase{0x200, 5, 0x205, true, 0x205}, CobCase{0, 17, 0, true, 0},
                      CobCase{0x7FF, 17, 0, true, 0}, // never wraps to 0x010
                      CobCase{0x800, 5, 0, true, 0}, CobCase{0x7FE, 1, 0x7FF, true, 0x7FF},
                      // Bit 30 (no remote request) is a flag, not part of the id.
                      CobCase{0x40000180, 3, 0x183, true, 0x183},
                      CobCase{int32_t(0xC0000180u), 3, 0x183, false, 0}, CobCase{0x40000000, 3, 0, true, 0},
                      CobCase{0x400007FF, 3, 0, true, 0},
                      // A 29-bit id (bit 29) is beyond the 11 bits of the bus.
                      CobCase{0x20000180, 3, 0, true, 0}, CobCase{0x60000180, 3, 0, true, 0}));

// Transmit PDOs written as "$NODEID+0x40000180" and so on in an EDS file.
TEST(PdoRules, ANodeFromAnEdsWithBit30GetsThePredefinedTransmitCobIds) {
    std::vector<EdsPdoObject> offered;
    const char* texts[] = {"$NODEID+0x40000180", "$NODEID+0x40000280", "0x40000380+$NODEID",
                           "$NODEID+0x40000480"};
    // The four transmit PDOs take the indexes 0x1800 to 0x1803. The third text has $NODEID behind
    // the number, so both orders of the sum must parse. For node 5, 0x40000180 loses bit 30 and
    // becomes 0x185.
    for (int32_t k = 0; k < 4; ++k)
        offered.push_back(OfferedPdo(0x1800 + k, EdsCobId(texts[k]), 2));
    std::vector<int32_t> cobIds;
    for (const NodePdo& pdo : PdosOfNewNode(offered, 5))
        cobIds.push_back(pdo.cobId);
    EXPECT_EQ(cobIds, (std::vector<int32_t>{0x185, 0x285, 0x385, 0x485}));
}

TEST(PdoRules, AConfiguredPdoCopiesTheOfferedOne) {
    EdsPdoObject offered = OfferedPdo(0x1801, 0x280, 3);
    offered.inhibitTime = 10;
    offered.eventTimer = 500;
    offered.transmissionType = 254;
    offered.mapping = {{0x6000, 1, "Input", 0, 1}, {0x6401, 2, "Analogue", 0, 2}};
    const NodePdo pdo = PdoFromOffered(offered, 3);
    EXPECT_EQ(pdo.index, 0x1801);
    EXPECT_EQ(pdo.cobId, 0x283);
    EXPECT_EQ(pdo.direction, "Tx");
    EXPECT_EQ(pdo.name, "TxPDO 2");
    EXPECT_EQ(pdo.mappedLength, 3);
    EXPECT_EQ(pdo.transmissionType, 254);
    EXPECT_EQ(pdo.inhibitTime, 10);
    EXPECT_EQ(pdo.eventTimer, 500);
    EXPECT_EQ(pdo.mapping, offered.mapping);
    // The data address stays 0 here, since the PDO has no place among the W words yet.
    EXPECT_EQ(pdo.dataAddress, 0);
}

// InsertPdoInOrder returns the position the PDO was put at, or -1 when its index is already there.
// 0x1402 goes before 0x1801 although it came later.
TEST(PdoRules, ConfiguredPdosStayInIndexOrderOnePerIndex) {
    std::vector<NodePdo> pdos;
    EXPECT_EQ(InsertPdoInOrder(pdos, ConfiguredPdo(0x1801, 0)), 0);
    EXPECT_EQ(InsertPdoInOrder(pdos, ConfiguredPdo(0x1402, 0)), 0);
    EXPECT_EQ(InsertPdoInOrder(pdos, ConfiguredPdo(0x1803, 0)), 2);
    // The refused duplicate carries COB-ID 7; the check for 0 below shows that the first PDO was
    // not overwritten.
    EXPECT_EQ(InsertPdoInOrder(pdos, ConfiguredPdo(0x1402, 7)), -1);
    ASSERT_EQ(pdos.size(), 3u);
    EXPECT_EQ(pdos[0].name, "RxPDO 3");
    EXPECT_EQ(pdos[0].cobId, 0);
    EXPECT_EQ(pdos[1].name, "TxPDO 2");
    EXPECT_EQ(pdos[2].name, "TxPDO 4");
}

// 0x7AB marks the COB-IDs that renumbering leaves alone. The k-th receive PDO, counted from 0,
// gets 0x200 + k * 0x100 + node id, the transmit PDOs likewise from 0x180, so 0x1403 of node 4
// gets 0x504. The fifth of each direction keeps 0x7AB.
TEST(PdoRules, RenumberingGivesTheFirstFourOfEachDirectionThePredefinedSet) {
    std::vector<NodePdo> pdos;
    for (int32_t index : {0x1400, 0x1401, 0x1402, 0x1403, 0x1404, 0x1800, 0x1801, 0x1802, 0x1803, 0x1804})
        pdos.push_back(ConfiguredPdo(index, 0x7AB));
    RenumberCobIds(pdos, 4);
    std::vector<int32_t> cobIds;
    for (const NodePdo& pdo : pdos)
        cobIds.push_back(pdo.cobId);
    EXPECT_EQ(cobIds,
              (std::vector<int32_t>{0x204, 0x304, 0x404, 0x504, 0x7AB, 0x184, 0x284, 0x384, 0x484, 0x7AB}));
}

TEST(PdoRules, PdosThatTheEdsNoLongerOffersAreFound) {
    const std::vector<EdsPdoObject> offered{OfferedPdo(0x1400, 0x200), OfferedPdo(0x1800, 0x180)};
    const std::vector<NodePdo> pdos{ConfiguredPdo(0x1400, 0), ConfiguredPdo(0x1401, 0),
                                    ConfiguredPdo(0x1800, 0), ConfiguredPdo(0x1803, 0)};
    // The result holds positions in pdos, not object indexes: 1 is 0x1401 and 3 is 0x1803.
    EXPECT_EQ(FindUnofferedPdos(pdos, offered), (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(FindUnofferedPdos({}, offered).empty());
}

} // namespace
} // namespace qv::test
