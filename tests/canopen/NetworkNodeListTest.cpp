// Free places and ids, deleting and sorting slaves.
#include "NetworkTestNodes.h"
#include "canopen/NetworkNodeList.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(NetworkNodeList, TheFirstFreeIdCountsFromOneWithTheMasterIncluded) {
    // The ids in use are 1, 2 and 4, so 3 is the first gap. The third case puts the master at 17,
    // which leaves 1 free.
    EXPECT_EQ(FirstFreeNodeId(TestNetwork(1, {2, 4})), 3);
    EXPECT_EQ(FirstFreeNodeId(TestNetwork(1, {2, 3})), 4);
    EXPECT_EQ(FirstFreeNodeId(TestNetwork(17, {})), 1);
}

TEST(NetworkNodeList, AFullBusHasNoFreeId) {
    // The master takes id 1 and the loop adds 126 slaves, so ids 1 to 127 are all used. Positions
    // run one behind the ids because the master holds position 0.
    std::vector<CNetworkNode> nodes = TestNetwork(1, {});
    for (int32_t id = 2; id <= 127; ++id)
        nodes.push_back(TestSlave(id, id - 1));
    EXPECT_EQ(FreeNodeIdCount(nodes), 0);
    // 0 stands for "no free id"; a caller must test for it before giving the result to a node.
    EXPECT_EQ(FirstFreeNodeId(nodes), 0);
    nodes.back().nodeId = 200; // an id beyond the bus frees 127
    EXPECT_EQ(FirstFreeNodeId(nodes), 127);
    EXPECT_EQ(FreeNodeIdCount(nodes), 1);
}

TEST(NetworkNodeList, ANodeLandsAtTheListIndexOfTheFirstFreePosition) {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {2, 3});
    // Moving the last slave from position 2 to 3 opens a gap between list neighbours, so the new
    // node has to go in before it, not at the end.
    nodes[2].SetPosition(3); // positions 0, 1, 3
    CNetworkNode added = TestSlave(9, FirstFreePosition(nodes));
    EXPECT_EQ(added.layoutPosition, 2);
    EXPECT_EQ(InsertAtPosition(nodes, added), 2u);
    EXPECT_EQ(Positions(nodes), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(NodeIds(nodes), (std::vector<int32_t>{1, 2, 9, 3}));
}

TEST(NetworkNodeList, DeletingKeepsTheMasterAndLeavesGapsInThePositions) {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {2, 3, 4});
    // The master is selected too, but only the slave at index 2 goes. Its position 2 stays open,
    // because deleting does not renumber the nodes behind it.
    nodes[0].selected = 1;
    nodes[2].selected = 1;
    EXPECT_TRUE(DeleteSelection(nodes));
    EXPECT_EQ(NodeIds(nodes), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(Positions(nodes), (std::vector<int32_t>{0, 1, 3}));
    EXPECT_EQ(FirstFreePosition(nodes), 2);
    ClearSelection(nodes);
    EXPECT_FALSE(DeleteSelection(nodes));
}

TEST(NetworkNodeList, SortingOrdersSlavesByIdAndRenumbersThePositions) {
    // The master's id 9 is higher than any slave's, so it would leave index 0 if the sort included
    // it.
    std::vector<CNetworkNode> nodes = TestNetwork(9, {7, 3, 5});
    nodes[1].SetPosition(4);
    SortNodes(nodes);
    EXPECT_EQ(NodeIds(nodes), (std::vector<int32_t>{9, 3, 5, 7}));
    EXPECT_EQ(Positions(nodes), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST(NetworkNodeList, SortingKeepsTheListOrderOfEqualIds) {
    // Indexes 1 and 3 share id 5. After sorting the ids are 1, 3, 5, 5, and the names show which
    // of the two came first.
    std::vector<CNetworkNode> nodes = TestNetwork(1, {5, 3, 5});
    nodes[1].eds.productName = "first";
    nodes[3].eds.productName = "second";
    SortNodes(nodes);
    EXPECT_EQ(nodes[2].eds.productName, "first");
    EXPECT_EQ(nodes[3].eds.productName, "second");
}

TEST(NetworkNodeList, AnIdClashesOnlyWithOtherNodes) {
    const std::vector<CNetworkNode> nodes = TestNetwork(1, {2, 3});
    // The arguments are the list index of the node to leave out, then the id. Index 2 holds id 3,
    // so 3 is no clash for it; index -1 leaves out no node.
    EXPECT_TRUE(NodeIdUsedByOther(nodes, 2, 1));
    EXPECT_FALSE(NodeIdUsedByOther(nodes, 2, 3));
    EXPECT_TRUE(NodeIdUsedByOther(nodes, -1, 3));
}

TEST(NetworkNodeList, UnmappingClearsTheStartWordsAndEveryPdoAddress) {
    CNetworkNode node = TestSlave(2, 1);
    node.mapped = 1;
    node.rxDataStart = 4;
    node.txDataStart = 6;
    node.eds.nodePdos = {ConfiguredPdo(0x1400, 0x202), ConfiguredPdo(0x1800, 0x182)};
    node.eds.nodePdos[0].dataAddress = 0x10057B4;
    node.eds.nodePdos[1].dataAddress = 0x1005F86;
    UnmapNode(node);
    EXPECT_EQ(node.mapped, 0);
    // The starts go to -1 and not 0, because 0 is a valid first data word.
    EXPECT_EQ(node.rxDataStart, -1);
    EXPECT_EQ(node.txDataStart, -1);
    EXPECT_EQ(node.eds.nodePdos[0].dataAddress, 0);
    EXPECT_EQ(node.eds.nodePdos[1].dataAddress, 0);
}

} // namespace
} // namespace qv::test
