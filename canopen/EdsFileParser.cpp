#include "canopen/EdsFileParser.h"

#include "canopen/DeviceInfoIdentity.h"
#include "canopen/EdsDeviceLookups.h"
#include "canopen/EdsValues.h"
#include "canopen/LibraryTextForm.h"
#include "canopen/PdoMapLengths.h"
#include "canopen/PdoObjectNames.h"
#include "platform/ByteString.h"
#include "platform/File.h"
#include "platform/FileErrorText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace qv {

namespace {

constexpr int32_t kVarObjectType = 7;
// Sub-indexes 0 to 254 of each default mapping object.
constexpr uint32_t kMappingSubIndexes = 255;
// The mapping objects 1600-1607 (slots 0-7) and 1A00-1A07 (slots 8-15).
constexpr size_t kMappingObjects = 16;
constexpr int32_t kMappingOffset = 0x200;

// The PDO communication section "[140n]" or "[180n]" (n 0-7): its index,
// else 0.
int32_t PdoSectionIndex(std::string_view section) {
    if (section.size() != 6 || section[0] != '[' || section[1] != '1' || section[3] != '0' ||
        section[5] != ']')
        return 0;
    if (section[2] != '4' && section[2] != '8') return 0;
    if (section[4] < '0' || section[4] > '7') return 0;
    return int32_t(EdsHex(section.substr(1, 4)));
}

// The sub-index k of a PDO communication sub-section "[140nSUBk]" or
// "[180nSUBk]" (k one digit), else -1.
int32_t PdoSubSection(std::string_view section) {
    if (section.size() != 10 || PdoSectionIndex(std::string(section.substr(0, 5)) + "]") == 0) return -1;
    if (section.substr(5, 3) != "SUB" || section[9] != ']' || !IsAsciiDigit(section[8])) return -1;
    return section[8] - '0';
}

// The slot of the mapping object named by "[160nSUB" or "[1A0nSUB" (n 0-7,
// the PDO's number less one) at the start of a section longer than nine
// characters, else -1.
int32_t MappingSlot(std::string_view section) {
    if (section.size() <= 9 || section.back() != ']' || section.substr(0, 2) != "[1" || section[3] != '0' ||
        section.substr(5, 3) != "SUB")
        return -1;
    if (section[2] != '6' && section[2] != 'A') return -1;
    if (section[4] < '0' || section[4] > '7') return -1;
    return (section[2] == 'A' ? 8 : 0) + (section[4] - '0');
}

// The slot of the mapping object whose default values a section
// "[160nVALUE]" or "[1A0nVALUE]" (n 0-7) lists, as a mapping object of
// compact sub-objects (CompactSubObj) gives them, else -1.
int32_t CompactMappingSlot(std::string_view section) {
    if (section.size() != 11 || section.substr(5) != "VALUE]") return -1;
    return MappingSlot(std::string(section.substr(0, 5)) + "SUB0]");
}

// The COB-ID of a PDO from the values its section gives. Every node made
// from the file adds its own node id to the COB-ID read here, whether the
// default is written relative to $NODEID or as a plain base (0x200). A
// value configured in the section stands over the default when it is
// written relative to the node id too; a plain number configured beside a
// default names the COB-ID of the one node the file was configured for,
// flag bits included, so every node takes the default's COB-ID of its own
// node id instead.
std::optional<int32_t> PdoCobId(const std::optional<std::string>& defaultValue,
                                const std::optional<std::string>& configured) {
    if (configured && (!defaultValue || EdsNodeRelative(*configured))) return EdsCobId(*configured);
    if (defaultValue) return EdsCobId(*defaultValue);
    return std::nullopt;
}

// A ParameterName value up to its last ';'.
std::string CutName(std::string_view v) {
    const size_t semicolon = v.rfind(';');
    return std::string(semicolon == std::string_view::npos ? v : v.substr(0, semicolon));
}

// The object index and sub-index a section names: "[iiiiSUBs]" or "[iiii]".
struct SectionAddress {
    int32_t index = 0;
    int32_t subIndex = 0;
    bool hasSub = false;
};

// The section is a section line, brackets included.
SectionAddress AddressOf(std::string_view section) {
    const std::string_view n =
        section.size() < 2 ? std::string_view() : section.substr(1, section.size() - 2);
    SectionAddress a;
    const size_t p = n.find("SUB");
    if (p == std::string_view::npos) {
        a.index = int32_t(EdsHex(n));
    } else {
        a.index = int32_t(EdsHex(n.substr(0, p)));
        a.subIndex = int32_t(EdsHex(n.substr(p + 3)));
        a.hasSub = true;
    }
    return a;
}

class EdsTextReader {
public:
    explicit EdsTextReader(EdsDevice& device) : m_device(device), m_mapping(kMappingObjects) {}

    void Read(std::string_view text);

private:
    void OnSection(std::string_view line);
    void CloseSection();
    void OnEntry(std::string_view key, std::string_view v);
    void OnSectionEntry(std::string_view key, std::string_view v);
    void OnCompactMappingEntry(int32_t slot, std::string_view key, std::string_view v);
    void AppendPdo();
    void AddMappableObject();
    void CloseManufacturerObject();
    void ResolveDefaultMappings();

    EdsDevice& m_device;
    std::string m_section;
    bool m_manufacturerArea = false;
    int32_t m_objectType = -1;
    std::string m_pendingName;
    std::string m_pendingAccess;
    int32_t m_size = 0;
    int32_t m_dataType = 0;
    bool m_parameterValueTaken = false;
    // The COB-ID values of a PDO's sub-index 1, taken when its section ends.
    std::optional<std::string> m_cobIdDefault;
    std::optional<std::string> m_cobIdConfigured;
    bool m_pendingMappable = false;
    EdsPdoObject m_pdo;
    bool m_pdoOpened = false;
    EdsObject m_object;
    std::vector<std::array<uint32_t, kMappingSubIndexes>> m_mapping;
    DeviceInfoIdentity m_deviceInfoIdentity;
};

void EdsTextReader::Read(std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // A line ends at its first zero byte, so no name the file gives
        // holds one.
        std::string line(EdsLineText(text.substr(start, end - start)));
        std::erase(line, '\r');
        start = end + 1;
        const std::string trimmed = Trim(line);
        m_device.edsLines.push_back(std::move(line));
        if (trimmed.empty()) continue;
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            OnSection(trimmed);
            continue;
        }
        const size_t equals = trimmed.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = ToUpper(Trim(std::string_view(trimmed).substr(0, equals)));
        OnEntry(key, Trim(std::string_view(trimmed).substr(equals + 1)));
    }
    CloseSection();
    if (m_pdoOpened) AppendPdo();
    m_deviceInfoIdentity.FillIn(m_device);
    ResolveDefaultMappings();
    m_device.edsObjects = m_device.objects;
}

// The keys of a section stand in any order, so an object is taken once its
// section has ended, with what that section alone said.
void EdsTextReader::CloseSection() {
    if (const std::optional<int32_t> cobId = PdoCobId(m_cobIdDefault, m_cobIdConfigured))
        m_pdo.cobId = *cobId;
    if (m_pendingMappable) AddMappableObject();
    if (m_manufacturerArea) CloseManufacturerObject();
}

void EdsTextReader::OnSection(std::string_view line) {
    CloseSection();
    // Each section is an object of its own: nothing of the last one carries
    // over.
    m_objectType = -1;
    m_pendingName.clear();
    m_pendingAccess.clear();
    m_size = 0;
    m_dataType = 0;
    m_parameterValueTaken = false;
    m_cobIdDefault.reset();
    m_cobIdConfigured.reset();
    m_pendingMappable = false;
    m_object = EdsObject();
    m_section = ToUpper(line);
    if (const int32_t index = PdoSectionIndex(m_section)) {
        if (m_pdoOpened) AppendPdo();
        const bool receive = index < 0x1800;
        m_pdo.direction = receive ? 1 : 0;
        m_pdo.index = index;
        m_pdo.name = receive ? kReceivePdoObjectName : kTransmitPdoObjectName;
        m_pdo.inhibitTime = 0;
        m_pdo.eventTimer = 0;
        m_pdoOpened = true;
    }
    if (m_section == "[MANUFACTUREROBJECTS]") m_manufacturerArea = true;
}

void EdsTextReader::OnSectionEntry(std::string_view key, std::string_view v) {
    const std::string_view section = m_section;
    if (section == "[DEVICEINFO]") {
        if (key == "PRODUCTNAME") m_device.productName = std::string(v);
        if (key == "VENDORNAME") m_device.vendorName = std::string(v);
        return;
    }
    if (key != "DEFAULTVALUE") return;
    if (section == "[1000]")
        m_device.deviceType = EdsIdentity(v);
    else if (section == "[1018SUB1]")
        m_device.vendorId = EdsIdentity(v);
    else if (section == "[1018SUB2]")
        m_device.productCode = EdsIdentity(v);
    else if (section == "[1018SUB3]")
        m_device.revisionNumber = EdsIdentity(v);
    else if (const int32_t sub = PdoSubSection(section); sub >= 0) {
        switch (sub) {
        case 2:
            m_pdo.transmissionType = EdsNumber(v);
            break;
        case 3:
            m_pdo.inhibitTime = EdsNumber(v);
            break;
        case 5:
            m_pdo.eventTimer = EdsNumber(v);
            break;
        default:
            break;
        }
    } else if (const int32_t slot = MappingSlot(section); slot >= 0) {
        const std::string_view s = section.substr(8, section.size() - 9);
        if (!std::all_of(s.begin(), s.end(), IsHexDigit)) return;
        const uint32_t subIndex = EdsHex(s);
        // Sub-indexes above 254 lie outside the mapping objects.
        if (subIndex < kMappingSubIndexes) m_mapping[size_t(slot)][subIndex] = uint32_t(EdsNumber(v));
    }
}

// A mapping object of compact sub-objects lists its entries in its value
// section: "NrOfEntries" the count, each entry under its sub-index in
// decimal.
void EdsTextReader::OnCompactMappingEntry(int32_t slot, std::string_view key, std::string_view v) {
    if (key == "NROFENTRIES") {
        m_mapping[size_t(slot)][0] = uint32_t(EdsNumber(v));
        return;
    }
    if (key.empty() || !std::all_of(key.begin(), key.end(), IsAsciiDigit)) return;
    const uint32_t subIndex = uint32_t(EdsNumber(key));
    if (subIndex >= 1 && subIndex < kMappingSubIndexes)
        m_mapping[size_t(slot)][subIndex] = uint32_t(EdsNumber(v));
}

void EdsTextReader::OnEntry(std::string_view key, std::string_view v) {
    if (const int32_t slot = CompactMappingSlot(m_section); slot >= 0) {
        OnCompactMappingEntry(slot, key, v);
        return;
    }
    // A value configured in the section (ParameterValue, as configuration
    // files and some vendors' EDS files give one) stands over its default,
    // whichever of the two comes first; a PDO's COB-ID is chosen once its
    // section has ended.
    const bool value = key == "DEFAULTVALUE" || key == "PARAMETERVALUE";
    if (value && PdoSubSection(m_section) == 1) {
        (key == "PARAMETERVALUE" ? m_cobIdConfigured : m_cobIdDefault) = std::string(v);
    } else if (key == "PARAMETERVALUE") {
        m_parameterValueTaken = true;
        OnSectionEntry("DEFAULTVALUE", v);
    } else if (key != "DEFAULTVALUE" || !m_parameterValueTaken) {
        OnSectionEntry(key, v);
    }
    m_deviceInfoIdentity.OnEntry(m_section, key, v);
    if (key == "PARAMETERNAME") m_pendingName = CutName(v);
    if (key == "OBJECTTYPE" && m_manufacturerArea) m_objectType = EdsNumber(v);
    if (key == "ACCESSTYPE") m_pendingAccess = std::string(v);
    // A type of no fixed byte size (BOOLEAN, strings ...) leaves the
    // object without one.
    if (key == "DATATYPE") {
        m_dataType = EdsNumber(v);
        m_size = EdsDataTypeSize(m_dataType);
    }
    // The flag is a number like any other: "1", "0x1" and "0x01" alike.
    if (key == "PDOMAPPING") m_pendingMappable = EdsNumber(v) == 1;
    if (!m_manufacturerArea) return;
    if (key == "PARAMETERNAME")
        m_object.parameterName = CutName(v);
    else if (key == "ACCESSTYPE")
        m_object.accessType = ToUpper(v);
    else if (key == "DATATYPE")
        m_object.size = m_size;
    else if (key == "LOWLIMIT")
        m_object.lowLimit = EdsNumber(v);
    else if (key == "HIGHLIMIT")
        m_object.highLimit = EdsNumber(v);
    else if (key == "DEFAULTVALUE")
        m_object.defaultValue = EdsNumber(v);
    m_object.value = m_object.defaultValue;
}

// A PDO whose section came before takes the place of its earlier record,
// so the list holds each of the sixteen PDOs at most once however often a
// file repeats its section.
void EdsTextReader::AppendPdo() {
    std::vector<EdsPdoObject>& pdos = m_device.pdoObjects;
    const auto same = std::find_if(pdos.begin(), pdos.end(),
                                   [this](const EdsPdoObject& pdo) { return pdo.index == m_pdo.index; });
    if (same == pdos.end())
        pdos.push_back(m_pdo);
    else
        *same = m_pdo;
}

void EdsTextReader::AddMappableObject() {
    // An entry before the first section names no object.
    if (m_section.empty()) return;
    const SectionAddress a = AddressOf(m_section);
    EdsMappableObject m;
    m.index = a.index;
    m.subIndex = a.subIndex;
    m.accessType = ToUpper(m_pendingAccess);
    m.parameterName = m_pendingName;
    m.size = m_size;
    m.bitLength = DataTypeMappedBits(m_dataType);
    std::vector<EdsMappableObject>& list = m_device.mappableObjects;
    const auto after =
        std::upper_bound(list.begin(), list.end(), m.index,
                         [](int32_t index, const EdsMappableObject& o) { return index < o.index; });
    list.insert(after, std::move(m));
}

void EdsTextReader::CloseManufacturerObject() {
    if (m_objectType != kVarObjectType) return;
    const SectionAddress a = AddressOf(m_section);
    // Sub-index 0 of an array or record only counts its entries.
    if (a.hasSub && a.subIndex <= 0) return;
    std::vector<int32_t>& indexes = m_device.objectIndexes;
    const auto at = std::lower_bound(indexes.begin(), indexes.end(), a.index);
    if (at == indexes.end() || *at != a.index) indexes.insert(at, a.index);
    m_object.index = a.index;
    m_object.subIndex = a.subIndex;
    m_device.objects.push_back(m_object);
}

void EdsTextReader::ResolveDefaultMappings() {
    for (EdsPdoObject& pdo : m_device.pdoObjects) {
        const int32_t m = pdo.index + kMappingOffset;
        const size_t slot = size_t((m & 0x0F00) == 0x0A00 ? 8 : 0) + size_t(m & 0x7);
        const auto& table = m_mapping[slot];
        // A count beyond sub-index 254 names entries outside the object.
        const int32_t written = int32_t(table[0]);
        const uint32_t count =
            written <= 0 ? 0 : std::min<uint32_t>(uint32_t(written), kMappingSubIndexes - 1);
        pdo.mapping.clear();
        uint32_t bits = 0;
        for (uint32_t k = 1; k <= count; ++k) {
            const uint32_t w = table[k];
            PdoMapEntry e;
            e.objectIndex = int32_t(w >> 16);
            e.subIndex = int32_t((w >> 8) & 0xFF);
            e.bitLength = int32_t(w & 0xFF);
            // A dummy entry names a data type, which gives its size.
            if (IsDummyEntry(e))
                e.size = EdsDataTypeSize(e.objectIndex);
            else
                e.name = FindMappableObject(m_device, e.objectIndex, e.subIndex, e.size);
            bits += w & 0xFF;
            pdo.mapping.push_back(std::move(e));
        }
        // The device sends or receives the mapped bits in whole bytes.
        pdo.mappedLength = int32_t((bits + 7) / 8);
    }
    // An object a default mapping maps is mapped with the bits it gives
    // there, whatever its data type: a BOOLEAN may take a whole byte.
    for (EdsMappableObject& object : m_device.mappableObjects) {
        for (const EdsPdoObject& pdo : m_device.pdoObjects) {
            const auto entry =
                std::find_if(pdo.mapping.begin(), pdo.mapping.end(), [&](const PdoMapEntry& e) {
                    return e.objectIndex == object.index && e.subIndex == object.subIndex && e.bitLength != 0;
                });
            if (entry == pdo.mapping.end()) continue;
            object.bitLength = entry->bitLength;
            break;
        }
    }
}

} // namespace

void ParseEdsText(EdsDevice& device, std::string_view text) {
    device.edsLines.clear();
    device.edsObjects.clear();
    device.objects.clear();
    device.mappableObjects.clear();
    device.pdoObjects.clear();
    device.objectIndexes.clear();
    EdsTextReader(device).Read(DecodeEdsFileText(text));
}

std::string DecodeEdsFileText(std::string_view bytes) {
    // Most files are ASCII alone; only lines with other bytes tell the form.
    std::vector<std::string> lines;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = std::min(bytes.size(), bytes.find('\n', start));
        const std::string_view line = bytes.substr(start, end - start);
        if (std::any_of(line.begin(), line.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            lines.emplace_back(line);
        start = end + 1;
    }
    if (lines.empty()) return std::string(bytes);
    return DecodeLibraryText(bytes, LibraryTextFormOf(lines));
}

EdsReadResult EdsFileParser(EdsDevice& device, const std::string& path) {
    device.edsLines.clear();
    if (path.empty()) return {EdsReadStatus::EmptyPath, {}};
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return {EdsReadStatus::CannotOpen, FileErrorReason(EISDIR)};
    std::string bytes, error;
    if (!ReadWholeFile(path, bytes, &error)) return {EdsReadStatus::CannotOpen, error};
    ParseEdsText(device, bytes);
    return {};
}

} // namespace qv
