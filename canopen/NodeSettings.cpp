/*
 * Copies settings out of a node's record and back, so a dialog can edit them without touching the
 * record until an Apply function runs. Each pair of functions handles the same fields, and a field
 * added to one must be added to the other. For a slave, applying also decides whether its
 * placement on the PLC words still holds.
 */
#include "canopen/NodeSettings.h"

#include "canopen/NetworkNodeList.h"

#include <cstdio>

namespace qv {

MasterSettings MasterSettingsOf(const CNetworkNode& master) {
    // Filled by position: most of these are int32_t, so a changed member order in MasterSettings
    // would still compile and mix up values.
    return {master.nodeId,     master.name,          master.syncCobId,
            master.syncPeriod, master.heartbeatTime, master.baudRateIndex};
}

void ApplyMasterSettings(CNetworkNode& master, const MasterSettings& settings) {
    master.nodeId = settings.nodeId;
    master.name = settings.name;
    master.syncCobId = settings.syncCobId;
    master.syncPeriod = settings.syncPeriod;
    master.heartbeatTime = settings.heartbeatTime;
    master.baudRateIndex = settings.baudIndex;
}

std::string HexText(int32_t value) {
    char text[16];
    // The buffer holds the 8 digits a 32-bit value can need; -1 gives FFFFFFFF.
    std::snprintf(text, sizeof text, "%X", unsigned(value));
    return text;
}

NodeConfiguration NodeConfigurationOf(const std::vector<CNetworkNode>& nodes, size_t index) {
    // An index outside the list throws std::out_of_range.
    const CNetworkNode& node = nodes.at(index);
    NodeConfiguration c;
    c.nodeId = node.nodeId;
    c.name = node.eds.productName;
    c.deviceType = node.eds.deviceType;
    c.productCode = node.eds.productCode;
    c.vendorId = node.eds.vendorId;
    c.revisionNumber = node.eds.revisionNumber;
    c.pdos = node.eds.nodePdos;
    c.autoSdos = node.autoSdos;
    c.errorControl = {node.masterTimeout, node.heartbeatTime, node.monitoredNodeId, node.consumerTime};
    c.nodePosition = int32_t(index);
    // Node 5 gives "85" here and "705" below; ApplyNodeConfiguration reads neither back.
    c.emergencyCobIdText = HexText(node.nodeId + 0x80);
    c.nodeGuardCobIdText = HexText(node.nodeId + 0x700);
    return c;
}

namespace {

// Whether the PDOs lay their data on the PLC words otherwise: another
// count, order, direction or length.
bool PdoDataMoved(const std::vector<NodePdo>& before, const std::vector<NodePdo>& after) {
    // Equal sizes are what make after[i] valid below. A changed PLC address counts as moved too,
    // while entries exchanged within the same mapped length do not.
    if (before.size() != after.size()) return true;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i].index != after[i].index || before[i].direction != after[i].direction ||
            before[i].mappedLength != after[i].mappedLength || before[i].dataAddress != after[i].dataAddress)
            return true;
    return false;
}

} // namespace

void ApplyNodeConfiguration(CNetworkNode& node, const NodeConfiguration& c) {
    // Compared before the assignments below overwrite the old id and PDOs.
    const bool moved = c.nodeId != node.nodeId || PdoDataMoved(node.eds.nodePdos, c.pdos);
    node.nodeId = c.nodeId;
    node.eds.productName = c.name;
    node.eds.deviceType = c.deviceType;
    node.eds.productCode = c.productCode;
    node.eds.vendorId = c.vendorId;
    node.eds.revisionNumber = c.revisionNumber;
    node.eds.nodePdos = c.pdos;
    node.autoSdos = c.autoSdos;
    node.masterTimeout = c.errorControl.monitorTime;
    node.heartbeatTime = c.errorControl.heartbeatTime;
    node.monitoredNodeId = c.errorControl.monitoredNodeId;
    node.consumerTime = c.errorControl.consumerTime;
    if (moved) UnmapNode(node);
}

} // namespace qv
