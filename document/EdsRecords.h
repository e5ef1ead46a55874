#pragma once
// The record types of a node's EDS description: manufacturer objects,
// mappable objects, PDO communication objects with their default mapping,
// the node's own PDOs and the automatic SDO writes. Plain values; copies are
// deep.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct EdsObject {
    int32_t index = 0;
    int32_t subIndex = 0;
    std::string parameterName;
    int32_t highLimit = 0;
    int32_t lowLimit = 0;
    int32_t defaultValue = 0;
    int32_t value = 0;
    std::string accessType;
    int32_t size = 0;

    bool operator==(const EdsObject&) const = default;
};

struct EdsMappableObject {
    int32_t index = 0;
    int32_t subIndex = 0;
    std::string accessType;
    std::string parameterName;
    int32_t size = 0;
    // The bits it is mapped with, as its EDS file says; not stored: 0 in a
    // record read from a project, whose length is then size bytes.
    int32_t bitLength = 0;

    bool operator==(const EdsMappableObject&) const = default;
};

struct PdoMapEntry {
    int32_t objectIndex = 0;
    int32_t subIndex = 0;
    std::string name;
    // The length in bits the entry is mapped with, as an EDS default mapping
    // or the controller gave it; 0 in entries made by the mapping editor and
    // in records stored before it was kept, whose length is size bytes.
    int32_t bitLength = 0;
    int32_t size = 0; // bytes, the object's data type size

    bool operator==(const PdoMapEntry&) const = default;
};

struct EdsPdoObject {
    int32_t direction = 0; // 1 receive, 0 transmit
    int32_t index = 0;
    std::string name;
    int32_t transmissionType = 0;
    int32_t inhibitTime = 0;
    int32_t eventTimer = 0;
    int32_t mappedLength = 0;
    int32_t cobId = 0;
    std::vector<PdoMapEntry> mapping;

    bool operator==(const EdsPdoObject&) const = default;
};

struct NodePdo {
    int32_t index = 0;
    int32_t cobId = 0;
    std::string direction; // "Rx" or "Tx"
    int32_t mappedLength = 0;
    int32_t transmissionType = 0;
    std::string name;
    std::vector<PdoMapEntry> mapping;
    int32_t inhibitTime = 0;
    int32_t eventTimer = 0;
    int32_t dataAddress = 0;

    bool operator==(const NodePdo&) const = default;
};

struct AutoSdoEntry {
    std::string index;
    std::string subIndex;
    int32_t length = 0;
    std::string data;

    bool operator==(const AutoSdoEntry&) const = default;
};

} // namespace qv
