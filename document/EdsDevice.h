#pragma once
// What the system knows of a node's device from its EDS file, plus the
// node's own PDO configuration, and its stored form inside a node record.
#include "document/EdsRecords.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class BinaryReader;
class CFile;
class NodeRecordReader;

inline constexpr const char* kZeroIdentity = "00000000";

struct EdsDevice {
    std::vector<EdsObject> edsObjects; // the values as the EDS file gave them
    std::vector<EdsObject> objects;
    std::vector<EdsMappableObject> mappableObjects;
    std::vector<NodePdo> nodePdos;
    std::vector<EdsPdoObject> pdoObjects;
    std::string deviceType = kZeroIdentity;
    std::string productCode = kZeroIdentity;
    std::string vendorId = kZeroIdentity;
    std::string revisionNumber = kZeroIdentity;
    std::string vendorName; // not stored
    std::string productName = "Unknown Device";
    std::vector<std::string> edsLines; // not stored
    std::vector<int32_t> objectIndexes;

    bool operator==(const EdsDevice&) const = default;

    // The name under which the device library keeps the device's EDS file:
    // vendor id, device type, product code and revision number run together,
    // then ".eds". The texts come from the file, so the name is a file name
    // of the library only when HasHexIdentity holds.
    std::string CanonicalFileName() const {
        return vendorId + deviceType + productCode + revisionNumber + ".eds";
    }
    // Whether each of the four identity texts is eight hexadecimal digits.
    bool HasHexIdentity() const {
        const auto hex = [](const std::string& text) {
            return text.size() == 8 && std::all_of(text.begin(), text.end(),
                                                   [](char c) { return std::isxdigit(uint8_t(c)) != 0; });
        };
        return hex(vendorId) && hex(deviceType) && hex(productCode) && hex(revisionNumber);
    }

    // The description record, in the current layout.
    void Write(CFile& file) const;
    // Reads the description record in the layout of 'version'; the lists
    // it holds are replaced. False, with the reason in the reader, on a
    // short or malformed record.
    bool Read(NodeRecordReader& reader);
};

} // namespace qv
