// Adding a device of the catalogue to the network and the settings the
// node dialogs take from a node and give back.
#include "NetworkTestNodes.h"
#include "canopen/NetworkViewController.h"
#include "canopen/NodeSettings.h"
#include "document/MessageText.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv::test {
namespace {

// The device has two receive PDOs (0x1400, 0x1401) and two transmit PDOs (0x1800, 0x1801). Their
// COB-IDs differ on purpose: one is usable, one has bit 31 set, which in CANopen marks the PDO as
// not valid, and two lie at or just past the top of the 11-bit range.
CNetworkNode CatalogueDevice() {
    CNetworkNode node(1, "/data/eds/device.eds", "/data/eds/bmp/device.bmp");
    node.eds.productName = "IO Module";
    node.eds.pdoObjects = {OfferedPdo(0x1400, 0x200, 1), OfferedPdo(0x1401, int32_t(0x80000300u)),
                           OfferedPdo(0x1800, 0x800), OfferedPdo(0x1801, 0x7FF)};
    return node;
}

TEST(AddNode, TakesTheFirstFreePlaceAndIdAndItsPdosFromTheEds) {
    ScriptedUiServices ui;
    std::vector<CNetworkNode> nodes = TestNetwork(1, {2, 4});
    // The second slave moves from place 2 to 3, so place 2 is free between the slaves just as id 3
    // is free between ids 2 and 4.
    nodes[2].SetPosition(3);
    NetworkViewController view(nodes);
    ASSERT_TRUE(view.AddNode(CatalogueDevice()));
    ASSERT_EQ(nodes.size(), 4u);
    // Bound only after AddNode, since growing the vector may move its elements. The new node sits
    // at index 2, so the vector stays in the order of the places.
    const CNetworkNode& added = nodes[2];
    EXPECT_EQ(added.layoutPosition, 2);
    EXPECT_EQ(added.nodeId, 3);
    EXPECT_EQ(added.kind, 1);
    EXPECT_EQ(added.edsPath, "/data/eds/device.eds");
    // Four PDOs were offered and three are kept: 0x1401, the one with bit 31 set, is dropped,
    // which is why index 1 holds 0x1800.
    ASSERT_EQ(added.eds.nodePdos.size(), 3u);
    // 0x200 plus the new id 3.
    EXPECT_EQ(added.eds.nodePdos[0].cobId, 0x203);
    EXPECT_EQ(added.eds.nodePdos[1].index, 0x1800);
    // The offered 0x800 and 0x7FF both end as 0, but their PDOs stay in the list.
    EXPECT_EQ(added.eds.nodePdos[1].cobId, 0);
    EXPECT_EQ(added.eds.nodePdos[2].cobId, 0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST(AddNode, AFullBusRefusesTheNodeWithAMessage) {
    ScriptedUiServices ui;
    // The master holds id 1 and the loop fills ids 2 to 127 at places 1 to 126, so no valid
    // CANopen id is left.
    std::vector<CNetworkNode> nodes = TestNetwork(1, {});
    for (int32_t id = 2; id <= 127; ++id)
        nodes.push_back(TestSlave(id, id - 1));
    NetworkViewController view(nodes);
    EXPECT_FALSE(view.AddNode(CatalogueDevice()));
    EXPECT_EQ(nodes.size(), 127u);
    EXPECT_EQ(ui.shown, (std::vector<std::string>{FormatMessageText(kNetworkFullText, {})}));
}

TEST(NodeSettings, TheNodeDialogsDataComeFromTheNodeAndGoBackUnplaced) {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {5});
    CNetworkNode& node = nodes[1];
    node.eds.nodePdos = {ConfiguredPdo(0x1400, 0x205)};
    node.eds.nodePdos[0].dataAddress = 0x10057B0;
    node.mapped = 1;
    node.rxDataStart = 2;
    NodeConfiguration c = NodeConfigurationOf(nodes, 1);
    EXPECT_EQ(c.nodeId, 5);
    EXPECT_EQ(c.nodePosition, 1);
    // Hexadecimal without a prefix: 0x80 + 5 here and 0x700 + 5 below.
    EXPECT_EQ(c.emergencyCobIdText, "85");
    EXPECT_EQ(c.nodeGuardCobIdText, "705");
    EXPECT_EQ(c.errorControl, (ErrorControlSettings{300, 200, 0, 0}));
    c.nodeId = 9;
    c.name = "Renamed";
    // In order: the node's masterTimeout, heartbeatTime, monitoredNodeId and consumerTime, as the
    // last four checks show.
    c.errorControl = {500, 250, 1, 300};
    ApplyNodeConfiguration(node, c);
    EXPECT_EQ(node.nodeId, 9);
    EXPECT_EQ(node.eds.productName, "Renamed");
    EXPECT_EQ(node.eds.nodePdos[0].cobId, 0x205); // a new id changes no COB-ID
    EXPECT_EQ(node.eds.nodePdos[0].dataAddress, 0);
    EXPECT_EQ(node.mapped, 0);
    // Unplaced is -1 because 0 is itself a valid start.
    EXPECT_EQ(node.rxDataStart, -1);
    EXPECT_EQ(node.masterTimeout, 500);
    EXPECT_EQ(node.heartbeatTime, 250);
    EXPECT_EQ(node.monitoredNodeId, 1);
    EXPECT_EQ(node.consumerTime, 300);
}

// A node keeps its place on the PLC words unless its id or the data its
// PDOs lay there change.
TEST(NodeSettings, ANodeLeavesThePlacementOnlyWhenItsIdOrItsPdoDataChange) {
    struct Case {
        const char* what;
        std::function<void(NodeConfiguration&)> change;
        // Whether mapped, both starts and the data address outlive the change.
        bool placed;
    };
    const Case cases[] = {
        {"nothing", [](NodeConfiguration&) {}, true},
        {"the name", [](NodeConfiguration& c) { c.name = "Renamed"; }, true},
        {"the error control",
         [](NodeConfiguration& c) {
             c.errorControl = {500, 250, 1, 300};
         },
         true},
        {"the automatic SDOs",
         [](NodeConfiguration& c) {
             c.autoSdos = {{"1017", "00", 2, "03E8"}};
         },
         true},
        {"a PDO's COB-ID and timers",
         [](NodeConfiguration& c) {
             c.pdos[0].cobId = 0x305;
             c.pdos[0].eventTimer = 100;
         },
         true},
        {"the node id", [](NodeConfiguration& c) { c.nodeId = 9; }, false},
        {"a PDO's length", [](NodeConfiguration& c) { c.pdos[0].mappedLength = 2; }, false},
        {"a PDO taken out", [](NodeConfiguration& c) { c.pdos.pop_back(); }, false},
        {"a PDO added", [](NodeConfiguration& c) { c.pdos.push_back(ConfiguredPdo(0x1801, 0x285)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so no change carries over to the next.
        std::vector<CNetworkNode> nodes = TestNetwork(1, {5});
        CNetworkNode& node = nodes[1];
        // One receive and one transmit PDO, so that each direction has a start to lose.
        node.eds.nodePdos = {ConfiguredPdo(0x1400, 0x205), ConfiguredPdo(0x1800, 0x185)};
        node.eds.nodePdos[0].mappedLength = 1;
        node.eds.nodePdos[0].dataAddress = 0x10057B0;
        node.eds.nodePdos[1].mappedLength = 1;
        node.eds.nodePdos[1].dataAddress = 0x10057C0;
        node.mapped = 1;
        node.rxDataStart = 2;
        node.txDataStart = 3;
        NodeConfiguration configuration = NodeConfigurationOf(nodes, 1);
        // Edits only the configuration; the node changes when it is applied, where the old and new
        // data can still be compared.
        c.change(configuration);
        ApplyNodeConfiguration(node, configuration);
        EXPECT_EQ(node.mapped, c.placed ? 1 : 0);
        // Both starts go together: taking out the transmit PDO also loses the receive start.
        EXPECT_EQ(node.rxDataStart, c.placed ? 2 : -1);
        EXPECT_EQ(node.txDataStart, c.placed ? 3 : -1);
        // Index 0 exists in every case, as the PDO taken out or added is the last one.
        EXPECT_EQ(node.eds.nodePdos[0].dataAddress, c.placed ? 0x10057B0 : 0);
    }
}

} // namespace
} // namespace qv::test
