/*
 * Answers questions about a device's EDS description by linear search through its lists or its raw
 * lines, changing nothing in the device. The two replace checks walk the node's PDOs and collect
 * positions, the mapping check asking AccessFitsDirection whether each candidate object suits the
 * PDO. EdsHasObject works on the file's text instead, with ObjectOfSection reading each section
 * line.
 */
#include "canopen/EdsDeviceLookups.h"

#include "canopen/EdsValues.h"
#include "canopen/PdoMapLengths.h"
#include "platform/ByteString.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace qv {

// The first match in list order wins when a file repeats an object. A caller that must tell a miss
// from a nameless object cannot do so by the returned text alone, and has to set size beforehand.
std::string FindMappableObject(const EdsDevice& device, int32_t index, int32_t subIndex, int32_t& size) {
    for (const EdsMappableObject& m : device.mappableObjects) {
        if (m.index == index && m.subIndex == subIndex) {
            size = m.size;
            return m.parameterName;
        }
    }
    return {};
}

bool HasDeviceDescription(const EdsDevice& device) {
    return !device.edsLines.empty() || !device.pdoObjects.empty() || !device.mappableObjects.empty() ||
           !device.objects.empty() || !device.edsObjects.empty();
}

namespace {

// The object a section line names: "[iiii]" (sub-index -1: the object
// itself) or "[iiiiSUBs]"; false for any other section.
bool ObjectOfSection(const std::string& line, int32_t& index, int32_t& subIndex) {
    if (line.size() < 3 || line.front() != '[' || line.back() != ']') return false;
    const std::string name = ToUpper(std::string_view(line).substr(1, line.size() - 2));
    const size_t sub = name.find("SUB");
    // Without "SUB", sub is npos and the whole name is taken as the index.
    const std::string_view indexText = std::string_view(name).substr(0, sub);
    const std::string_view subText =
        sub == std::string::npos ? std::string_view() : std::string_view(name).substr(sub + 3);
    const auto hex = [](std::string_view t, size_t most) {
        return !t.empty() && t.size() <= most && std::all_of(t.begin(), t.end(), IsHexDigit);
    };
    // At most four and two digits keep the values within 0xFFFF and 0xFF. Sections such as
    // "[DeviceInfo]" or "[1A00Value]" fail here.
    if (!hex(indexText, 4) || (sub != std::string::npos && !hex(subText, 2))) return false;
    index = int32_t(EdsHex(indexText));
    subIndex = sub == std::string::npos ? -1 : int32_t(EdsHex(subText));
    return true;
}

} // namespace

std::optional<bool> EdsHasObject(const std::vector<std::string>& edsLines, int32_t index, int32_t subIndex) {
    if (edsLines.empty()) return std::nullopt;
    bool inObject = false; // in the section of the object itself
    for (const std::string& raw : edsLines) {
        const std::string line = Trim(raw);
        if (!line.empty() && line.front() == '[') {
            int32_t i = 0, s = 0;
            // Cleared at every section line, so a CompactSubObj key counts only inside the
            // object's own section.
            inObject = false;
            if (!ObjectOfSection(line, i, s) || i != index) continue;
            // The object's own section answers for sub-index 0; for a higher one the scan goes on,
            // to its CompactSubObj line or a section of its own.
            if (s == subIndex || (s < 0 && subIndex == 0)) return true;
            inObject = s < 0;
            continue;
        }
        // An object of compact sub-objects has no section for each.
        const size_t equals = line.find('=');
        // With CompactSubObj=8, sub-indexes 1 to 8 are found and 9 is not.
        if (inObject && equals != std::string::npos &&
            ToUpper(Trim(std::string_view(line).substr(0, equals))) == "COMPACTSUBOBJ" && subIndex >= 1 &&
            subIndex <= EdsNumber(std::string_view(line).substr(equals + 1)))
            return true;
    }
    return false;
}

bool AccessFitsDirection(const std::string& accessType, const std::string& direction) {
    // rwr and rww are read-write objects meant for one direction only: rwr
    // for a transmit PDO, rww for a receive PDO.
    static constexpr std::array<std::string_view, 4> kReadable = {"RO", "RW", "RWR", "CONST"};
    static constexpr std::array<std::string_view, 3> kWritable = {"WO", "RW", "RWW"};
    const std::string access = ToUpper(Trim(accessType));
    const auto contains = [&access](const auto& list) {
        return std::find(list.begin(), list.end(), access) != list.end();
    };
    // The direction is compared exactly, letter case included, unlike the access type.
    if (direction == "Tx") return contains(kReadable);
    if (direction == "Rx") return contains(kWritable);
    return false;
}

std::vector<int32_t> FindUnsupportedPdos(const EdsDevice& device) {
    std::vector<int32_t> positions;
    for (size_t k = 0; k < device.nodePdos.size() && positions.size() < kMaxListedPdos; ++k) {
        const int32_t index = device.nodePdos[k].index;
        const bool offered = std::any_of(device.pdoObjects.begin(), device.pdoObjects.end(),
                                         [index](const EdsPdoObject& p) { return p.index == index; });
        // The position in nodePdos is kept, not the object index, so the result holds only while
        // that list is unchanged.
        if (!offered) positions.push_back(int32_t(k));
    }
    return positions;
}

std::vector<int32_t> FindIncompatibleMappings(const EdsDevice& device) {
    std::vector<int32_t> positions;
    for (size_t k = 0; k < device.nodePdos.size() && positions.size() < kMaxListedPdos; ++k) {
        const NodePdo& pdo = device.nodePdos[k];
        const auto carried = [&](const PdoMapEntry& e) {
            // Dummy entries pass before any lookup, since they name a data type and not an object.
            return IsDummyEntry(e) ||
                   std::any_of(device.mappableObjects.begin(), device.mappableObjects.end(),
                               [&](const EdsMappableObject& m) {
                                   return m.index == e.objectIndex && m.subIndex == e.subIndex &&
                                          m.size == e.size &&
                                          AccessFitsDirection(m.accessType, pdo.direction);
                               });
        };
        // One entry that is not carried lists the PDO once; a PDO with an empty mapping is never
        // listed.
        if (!std::all_of(pdo.mapping.begin(), pdo.mapping.end(), carried)) positions.push_back(int32_t(k));
    }
    return positions;
}

} // namespace qv
