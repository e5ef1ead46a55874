#include "canopen/EdsDeviceLookups.h"

#include "canopen/PdoMapLengths.h"
#include "platform/ByteString.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace qv {

std::string FindMappableObject(const EdsDevice& device, int32_t index, int32_t subIndex, int32_t& size) {
    for (const EdsMappableObject& m : device.mappableObjects) {
        if (m.index == index && m.subIndex == subIndex) {
            size = m.size;
            return m.parameterName;
        }
    }
    return {};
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
        if (!offered) positions.push_back(int32_t(k));
    }
    return positions;
}

std::vector<int32_t> FindIncompatibleMappings(const EdsDevice& device) {
    std::vector<int32_t> positions;
    for (size_t k = 0; k < device.nodePdos.size() && positions.size() < kMaxListedPdos; ++k) {
        const NodePdo& pdo = device.nodePdos[k];
        const auto carried = [&](const PdoMapEntry& e) {
            return IsDummyEntry(e) ||
                   std::any_of(device.mappableObjects.begin(), device.mappableObjects.end(),
                               [&](const EdsMappableObject& m) {
                                   return m.index == e.objectIndex && m.subIndex == e.subIndex &&
                                          m.size == e.size &&
                                          AccessFitsDirection(m.accessType, pdo.direction);
                               });
        };
        if (!std::all_of(pdo.mapping.begin(), pdo.mapping.end(), carried)) positions.push_back(int32_t(k));
    }
    return positions;
}

} // namespace qv
