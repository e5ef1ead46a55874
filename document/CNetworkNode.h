#pragma once
// One node of the project's CANopen network as the project file keeps it:
// element 0 of the node list is the master (the controller), the others are
// slaves described by EDS files. Plain values; copies are deep.
#include "document/EdsDevice.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CFile;
class NodeRecordReader;

struct CNetworkNode {
    CNetworkNode() = default;
    // The node as made before its EDS file is read: builtFromEds 0 is the
    // master's form. The name is the resource library's master name.
    CNetworkNode(int32_t builtFromEds, std::string edsPath, std::string picturePath);

    std::string edsPath; // not stored; found again in the EDS catalogue
    int32_t monitoredNodeId = 0;
    int32_t consumerTime = 0;
    int32_t masterTimeout = 300;
    int32_t scanned = 0;         // not stored
    int32_t identityMatches = 0; // not stored
    int32_t present = 0;         // not stored
    std::vector<AutoSdoEntry> autoSdos;
    int32_t syncCobId = 0x80;
    int32_t syncPeriod = 50;
    int32_t heartbeatTime = 200;
    int32_t baudRateIndex = 7;
    std::string name;
    int32_t mapped = 0;
    int32_t nodeId = 17;
    int32_t selected = 0; // not stored
    int32_t rxDataStart = -1;
    int32_t txDataStart = -1;
    EdsDevice eds;
    int32_t kind = 1; // 0 master, 1 slave
    int32_t builtFromEds = 0;
    int32_t layoutPosition = 1;
    std::array<int32_t, 4> layoutRect{}; // not stored
    std::string picturePath;             // not stored
    // Of a node uploaded without its EDS file: the PDO object count the
    // controller's gateway gave for its device (the larger direction's), 0
    // when not known. Stored in the place of the record's marker bytes.
    int32_t gatewayPdoObjects = 0;

    bool operator==(const CNetworkNode&) const = default;

    void SetKind(int32_t k) { kind = k; }
    void SetPosition(int32_t position) { layoutPosition = position; }
    void SetEdsFile(const std::string& eds, const std::string& picture) {
        edsPath = eds;
        picturePath = picture;
    }

    // The node record in the current layout.
    void Write(CFile& file) const;
    // Reads a node record in the layout of the reader's version into this
    // node; false with the reason in the reader on a short or bad record,
    // or one that maps an object of more than 64 bits (MappedSizeFault).
    bool Read(NodeRecordReader& reader);
};

// The master node: kind 0, layout position 0, not built from an EDS file and
// named with the resource library's master name. Element 0 of every node
// list; a list that is reset holds it alone.
CNetworkNode MakeMasterNode();

} // namespace qv
