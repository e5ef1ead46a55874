#include "document/CNetworkNode.h"

#include "core/services/ResourceStrings.h"
#include "document/NodeRecordChecks.h"
#include "document/NodeRecordIO.h"

namespace qv {

namespace {

constexpr int32_t kFirstVersionWithHeartbeatConsumer = 84;
constexpr int32_t kMasterNameText = 63031;
// The four bytes after the name: "abcd", which readers of the format read
// and never check, or, for a node that knows the object count its device
// gave the gateway, that count as an int. Files that hold "abcd" there (all
// files before the count was kept) read as not knowing the count.
constexpr char kNodeMarker[4] = {'a', 'b', 'c', 'd'};
// The gateway gives the count in one byte.
constexpr int32_t kMaxGatewayPdoObjects = 255;

bool StoresGatewayPdoObjects(int32_t count) {
    return count > 0 && count <= kMaxGatewayPdoObjects;
}
// index text, sub-index text, length, data text: four ints at least.
constexpr int64_t kMinAutoSdo = 4 * 4;

} // namespace

CNetworkNode::CNetworkNode(int32_t fromEds, std::string eds, std::string picture)
    : edsPath(std::move(eds)), name(ResourceString(kMasterNameText)), builtFromEds(fromEds) {
    if (fromEds) picturePath = std::move(picture);
}

CNetworkNode MakeMasterNode() {
    CNetworkNode master(0, {}, {});
    master.SetKind(0);
    master.SetPosition(0);
    return master;
}

void CNetworkNode::Write(CFile& file) const {
    NodeRecordWriter w(file);
    for (int32_t v : {builtFromEds, kind, layoutPosition, mapped, nodeId, rxDataStart, txDataStart, syncCobId,
                      syncPeriod, heartbeatTime, monitoredNodeId, consumerTime, masterTimeout, baudRateIndex})
        w.WriteInt32(v);
    w.WriteText(name);
    if (StoresGatewayPdoObjects(gatewayPdoObjects))
        w.WriteInt32(gatewayPdoObjects);
    else
        BinaryWriter(file).WriteBytes(kNodeMarker, 4);
    w.WriteInt32(int32_t(autoSdos.size()));
    for (const AutoSdoEntry& e : autoSdos) {
        w.WriteText(e.index);
        w.WriteText(e.subIndex);
        w.WriteInt32(e.length);
        w.WriteText(e.data);
    }
    eds.Write(file);
}

bool CNetworkNode::Read(NodeRecordReader& r) {
    for (int32_t* field : {&builtFromEds, &kind, &layoutPosition, &mapped, &nodeId, &rxDataStart,
                           &txDataStart, &syncCobId, &syncPeriod, &heartbeatTime})
        if (!r.ReadInt32(*field)) return false;
    if (r.Version() >= kFirstVersionWithHeartbeatConsumer &&
        (!r.ReadInt32(monitoredNodeId) || !r.ReadInt32(consumerTime) || !r.ReadInt32(masterTimeout)))
        return false;
    int32_t marker = 0;
    if (!r.ReadInt32(baudRateIndex) || !r.ReadText(name) || !r.ReadInt32(marker)) return false;
    gatewayPdoObjects = StoresGatewayPdoObjects(marker) ? marker : 0;
    autoSdos.clear();
    int32_t count = 0;
    if (!r.ReadCount(count, kMinAutoSdo, "automatic SDO list")) return false;
    for (int32_t i = 0; i < count; ++i) {
        AutoSdoEntry e;
        if (!r.ReadText(e.index) || !r.ReadText(e.subIndex) || !r.ReadInt32(e.length) || !r.ReadText(e.data))
            return false;
        autoSdos.push_back(std::move(e));
    }
    if (!eds.Read(r)) return false;
    // The placement makes a label, and the download a byte, for each byte of
    // a mapped object: one larger than 64 bits refuses the record.
    if (const std::string fault = MappedSizeFault(*this); !fault.empty()) {
        r.Reader().Fail(fault);
        return false;
    }
    return true;
}

} // namespace qv
