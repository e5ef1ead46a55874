/*
 * Stores and reloads a device description as a plain sequence of integers and texts inside a node
 * record. The fields carry no tags, so the write order and the read order must match exactly, down
 * to the shared helpers for mappings and objects. Lists are stored as a count followed by their
 * entries. Writing produces the newest layout, while reading asks the reader for the record's
 * version and skips the parts that older layouts lack.
 */
#include "document/EdsDevice.h"

#include "document/NodeRecordIO.h"

namespace qv {

namespace {

// The first versions whose records hold the named part. A version 82 record, for example, has the
// identity block and the data addresses but ends after the node PDOs.
constexpr int32_t kFirstVersionWithIdentity = 81;
constexpr int32_t kFirstVersionWithDataAddress = 82;
constexpr int32_t kFirstVersionWithEdsObjects = 83;

// The smallest stored size of each record (ints and empty texts), which
// bounds the counts a damaged file may announce.
constexpr int64_t kMinMapEntry = 5 * 4;
// Eight fields plus the count of the nested mapping, which is present even when the mapping is
// empty.
constexpr int64_t kMinPdoObject = 9 * 4;
constexpr int64_t kMinMappable = 5 * 4;
constexpr int64_t kMinObject = 9 * 4;
// Nine values up to and including the mapping count, then the data address, which older records
// lack.
constexpr int64_t kMinNodePdo = 10 * 4;

// The order here is the one ReadMapping expects; a field added or moved on one side alone would
// shift everything read after it.
void WriteMapping(NodeRecordWriter& w, const std::vector<PdoMapEntry>& mapping) {
    w.WriteInt32(int32_t(mapping.size()));
    for (const PdoMapEntry& e : mapping) {
        w.WriteInt32(e.objectIndex);
        w.WriteInt32(e.subIndex);
        w.WriteText(e.name);
        w.WriteInt32(e.bitLength);
        w.WriteInt32(e.size);
    }
}

// Appends to the list it is given; the callers here pass the empty mapping of a new PDO.
bool ReadMapping(NodeRecordReader& r, std::vector<PdoMapEntry>& mapping) {
    int32_t count = 0;
    if (!r.ReadCount(count, kMinMapEntry, "PDO mapping")) return false;
    for (int32_t i = 0; i < count; ++i) {
        PdoMapEntry e;
        // The || chain reads from left to right and stops at the first failure, so its order is
        // the stored order.
        if (!r.ReadInt32(e.objectIndex) || !r.ReadInt32(e.subIndex) || !r.ReadText(e.name) ||
            !r.ReadInt32(e.bitLength) || !r.ReadInt32(e.size))
            return false;
        // Reached once all fields are in, so a half-read entry never enters the list.
        mapping.push_back(std::move(e));
    }
    return true;
}

// Serves two lists, the working objects and the values from the EDS file, which therefore share
// one stored layout.
void WriteObjects(NodeRecordWriter& w, const std::vector<EdsObject>& objects) {
    w.WriteInt32(int32_t(objects.size()));
    for (const EdsObject& o : objects) {
        w.WriteInt32(o.index);
        w.WriteInt32(o.subIndex);
        w.WriteText(o.parameterName);
        w.WriteInt32(o.highLimit);
        w.WriteInt32(o.lowLimit);
        w.WriteInt32(o.defaultValue);
        w.WriteInt32(o.value);
        w.WriteText(o.accessType);
        w.WriteInt32(o.size);
    }
}

bool ReadObjects(NodeRecordReader& r, std::vector<EdsObject>& objects) {
    int32_t count = 0;
    if (!r.ReadCount(count, kMinObject, "EDS objects")) return false;
    for (int32_t i = 0; i < count; ++i) {
        EdsObject o;
        if (!r.ReadInt32(o.index) || !r.ReadInt32(o.subIndex) || !r.ReadText(o.parameterName) ||
            !r.ReadInt32(o.highLimit) || !r.ReadInt32(o.lowLimit) || !r.ReadInt32(o.defaultValue) ||
            !r.ReadInt32(o.value) || !r.ReadText(o.accessType) || !r.ReadInt32(o.size))
            return false;
        objects.push_back(std::move(o));
    }
    return true;
}

} // namespace

// Writes all parts without a version test, so the record must be read back as version 83 or later.
// A new field needs its own version threshold in Read, or existing records would be read out of
// step.
void EdsDevice::Write(CFile& file) const {
    NodeRecordWriter w(file);
    w.WriteText(productName);
    w.WriteText(deviceType);
    w.WriteText(productCode);
    w.WriteText(vendorId);
    w.WriteText(revisionNumber);

    w.WriteInt32(int32_t(pdoObjects.size()));
    for (const EdsPdoObject& p : pdoObjects) {
        w.WriteInt32(p.direction);
        w.WriteInt32(p.index);
        w.WriteText(p.name);
        w.WriteInt32(p.transmissionType);
        w.WriteInt32(p.inhibitTime);
        w.WriteInt32(p.eventTimer);
        w.WriteInt32(p.mappedLength);
        // The COB id comes last before the mapping here, whereas a node PDO stores it second; the
        // two record types cannot share one routine.
        w.WriteInt32(p.cobId);
        WriteMapping(w, p.mapping);
    }
    w.WriteInt32(int32_t(mappableObjects.size()));
    for (const EdsMappableObject& m : mappableObjects) {
        w.WriteInt32(m.index);
        w.WriteInt32(m.subIndex);
        w.WriteText(m.accessType);
        w.WriteText(m.parameterName);
        w.WriteInt32(m.size);
    }
    WriteObjects(w, objects);
    w.WriteInt32(int32_t(objectIndexes.size()));
    for (int32_t index : objectIndexes)
        w.WriteInt32(index);

    w.WriteInt32(int32_t(nodePdos.size()));
    for (const NodePdo& p : nodePdos) {
        w.WriteInt32(p.index);
        w.WriteInt32(p.cobId);
        // A text in this record, while the PDO objects above store their direction as an integer.
        w.WriteText(p.direction);
        w.WriteInt32(p.mappedLength);
        w.WriteInt32(p.transmissionType);
        w.WriteText(p.name);
        w.WriteInt32(p.inhibitTime);
        w.WriteInt32(p.eventTimer);
        WriteMapping(w, p.mapping);
        // Follows the mapping, at the very end of the entry, so the older layout is the same entry
        // without its last four bytes.
        w.WriteInt32(p.dataAddress);
    }
    WriteObjects(w, edsObjects);
}

// Fills the device as it goes, so after a false result it may hold part of the record.
bool EdsDevice::Read(NodeRecordReader& r) {
    pdoObjects.clear();
    nodePdos.clear();
    if (!r.ReadText(productName)) return false;
    // Before version 81 the product name is followed directly by the node PDOs, and the identity
    // texts keep the values they had.
    if (r.Version() >= kFirstVersionWithIdentity) {
        if (!r.ReadText(deviceType) || !r.ReadText(productCode) || !r.ReadText(vendorId) ||
            !r.ReadText(revisionNumber))
            return false;
        int32_t count = 0;
        if (!r.ReadCount(count, kMinPdoObject, "PDO objects")) return false;
        for (int32_t i = 0; i < count; ++i) {
            EdsPdoObject p;
            if (!r.ReadInt32(p.direction) || !r.ReadInt32(p.index) || !r.ReadText(p.name) ||
                !r.ReadInt32(p.transmissionType) || !r.ReadInt32(p.inhibitTime) ||
                !r.ReadInt32(p.eventTimer) || !r.ReadInt32(p.mappedLength) || !r.ReadInt32(p.cobId) ||
                !ReadMapping(r, p.mapping))
                return false;
            pdoObjects.push_back(std::move(p));
        }
        if (!r.ReadCount(count, kMinMappable, "mappable objects")) return false;
        for (int32_t i = 0; i < count; ++i) {
            EdsMappableObject m;
            if (!r.ReadInt32(m.index) || !r.ReadInt32(m.subIndex) || !r.ReadText(m.accessType) ||
                !r.ReadText(m.parameterName) || !r.ReadInt32(m.size))
                return false;
            mappableObjects.push_back(std::move(m));
        }
        if (!ReadObjects(r, objects)) return false;
        // An index is a bare 32-bit integer, hence four bytes for the smallest entry.
        if (!r.ReadCount(count, 4, "object indexes")) return false;
        for (int32_t i = 0; i < count; ++i) {
            int32_t index = 0;
            if (!r.ReadInt32(index)) return false;
            objectIndexes.push_back(index);
        }
    }
    int32_t count = 0;
    // The smallest entry is taken without the data address, 36 bytes instead of 40, because this
    // count is read for all versions; with 40, a valid older list of short entries could be
    // refused.
    if (!r.ReadCount(count, kMinNodePdo - 4, "node PDOs")) return false;
    for (int32_t i = 0; i < count; ++i) {
        NodePdo p;
        if (!r.ReadInt32(p.index) || !r.ReadInt32(p.cobId) || !r.ReadText(p.direction) ||
            !r.ReadInt32(p.mappedLength) || !r.ReadInt32(p.transmissionType) || !r.ReadText(p.name) ||
            !r.ReadInt32(p.inhibitTime) || !r.ReadInt32(p.eventTimer) || !ReadMapping(r, p.mapping))
            return false;
        // In older records the address stays at its default of 0.
        if (r.Version() >= kFirstVersionWithDataAddress && !r.ReadInt32(p.dataAddress)) return false;
        nodePdos.push_back(std::move(p));
    }
    // The last part of the record; older ones end with the node PDOs.
    if (r.Version() >= kFirstVersionWithEdsObjects && !ReadObjects(r, edsObjects)) return false;
    return true;
}

} // namespace qv
