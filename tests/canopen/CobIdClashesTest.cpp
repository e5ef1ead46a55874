// COB-IDs that a PDO shares with the network's own identifiers: NMT, the
// master's SYNC and TIME, in the whole network (the download) and for one
// node as its dialog would write it back.
#include "canopen/CobIdClashes.h"
#include "NetworkTestNodes.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Node 5 with RxPDO 1 on the master's SYNC COB-ID (80h unless set), RxPDO 2
// on the NMT identifier and TxPDO 1 on TIME's.
std::vector<CNetworkNode> NetworkOnTheMastersIdentifiers() {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {5});
    nodes[1].eds.nodePdos = {ConfiguredPdo(0x1400, 0x80), ConfiguredPdo(0x1401, 0x000),
                             ConfiguredPdo(0x1800, 0x100), ConfiguredPdo(0x1801, 0x285)};
    return nodes;
}

TEST(CobIdClashes, APdoOnTheNetworksOwnIdentifiersIsAClash) {
    std::vector<CNetworkNode> nodes = NetworkOnTheMastersIdentifiers();
    EXPECT_EQ(CobIdClashLines(FindCobIdClashes(nodes)), "COB-ID 0h：节点5的RxPDO 2、主站的NMT\n"
                                                        "COB-ID 80h：节点5的RxPDO 1、主站的SYNC\n"
                                                        "COB-ID 100h：节点5的TxPDO 1、主站的TIME");
    // The SYNC lies where the master sends it.
    nodes[0].syncCobId = 0x285;
    EXPECT_EQ(CobIdClashLines(FindCobIdClashes(nodes)), "COB-ID 0h：节点5的RxPDO 2、主站的NMT\n"
                                                        "COB-ID 100h：节点5的TxPDO 1、主站的TIME\n"
                                                        "COB-ID 285h：节点5的TxPDO 2、主站的SYNC");
}

// The node dialog asks about its own node's PDOs on them, with the id and
// PDOs it would write back.
TEST(CobIdClashes, TheNodeDialogsCheckCoversTheNetworksIdentifiers) {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {5, 6});
    nodes[2].eds.nodePdos = {ConfiguredPdo(0x1400, 0x100)};
    const std::vector<NodePdo> edited{ConfiguredPdo(0x1400, 0x80), ConfiguredPdo(0x1800, 0x187)};
    EXPECT_EQ(CobIdClashLines(FindCobIdClashesOfNode(nodes, 1, 7, edited)),
              "COB-ID 80h：节点7的RxPDO 1、主站的SYNC");
    EXPECT_TRUE(FindCobIdClashesOfNode(nodes, 1, 7, {ConfiguredPdo(0x1400, 0x207)}).empty());
}

} // namespace
} // namespace qv::test
