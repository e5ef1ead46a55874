// The device library's files: an EDS file, whose description is stored in
// the node records of a project, and the catalogue file eds/EDSpz.txt.
#include "FuzzEnvironment.h"
#include "FuzzTargets.h"

#include "canopen/EdsCatalogue.h"
#include "canopen/EdsFileParser.h"
#include "canopen/EdsLibraryPaths.h"
#include "core/file/FileFormatVersion.h"
#include "document/NodeRecordIO.h"
#include "platform/File.h"
#include "platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace qv::fuzz {

namespace {

constexpr size_t kMaxEdsPdos = 16;
constexpr size_t kMaxMappedEntries = 254;

bool HoldsZero(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

// What the reader keeps of any file: each PDO of 1400-1407 and 1800-1807
// once, at most 254 mapping entries a PDO, no text with a zero byte, and a
// file name of the library only from an identity of hexadecimal digits.
void CheckEdsDevice(const EdsDevice& device) {
    if (device.pdoObjects.size() > kMaxEdsPdos) std::abort();
    for (size_t i = 0; i < device.pdoObjects.size(); ++i) {
        const EdsPdoObject& pdo = device.pdoObjects[i];
        const int32_t base = pdo.index & ~0x7;
        if ((base != 0x1400 && base != 0x1800) || pdo.mapping.size() > kMaxMappedEntries) std::abort();
        for (size_t k = 0; k < i; ++k)
            if (device.pdoObjects[k].index == pdo.index) std::abort();
        for (const PdoMapEntry& entry : pdo.mapping)
            if (HoldsZero(entry.name)) std::abort();
    }
    for (const std::string* text : {&device.productName, &device.vendorName, &device.vendorId,
                                    &device.deviceType, &device.productCode, &device.revisionNumber})
        if (HoldsZero(*text)) std::abort();
    for (const EdsMappableObject& object : device.mappableObjects)
        if (HoldsZero(object.parameterName) || HoldsZero(object.accessType)) std::abort();
    for (const EdsObject& object : device.objects)
        if (HoldsZero(object.parameterName) || HoldsZero(object.accessType)) std::abort();
    if (device.HasHexIdentity() && !IsBareFileName(device.CanonicalFileName())) std::abort();
}

std::string NodeRecordBytes(const EdsDevice& device) {
    CMemFile file;
    device.Write(file);
    return file.Data();
}

// A data folder with one installed device, a.eds and a.bmp, that catalogue
// lines may name; the catalogue file is written for each input.
const std::string& CatalogueFolder() {
    static const std::string folder = [] {
        const uint8_t none = 0;
        const std::string probe = WriteFuzzFile("library-probe", &none, 0);
        const std::string dir = JoinPath(probe.substr(0, probe.rfind('/')), "library");
        std::filesystem::create_directories(EdsPictureFolder(dir));
        std::ofstream(JoinPath(EdsFolder(dir), "a.eds")) << "[DeviceInfo]\r\nProductName=A\r\n";
        std::ofstream(JoinPath(EdsPictureFolder(dir), "a.bmp")) << "BM";
        return dir;
    }();
    return folder;
}

} // namespace

int FuzzEdsFile(const uint8_t* data, size_t size) {
    EdsDevice device;
    ParseEdsText(device, std::string_view(reinterpret_cast<const char*>(data), size));
    CheckEdsDevice(device);
    // Saved in a project, reopened and saved again, the record keeps its
    // bytes.
    const std::string saved = NodeRecordBytes(device);
    CMemFile file(saved);
    BinaryReader binary(file);
    NodeRecordReader reader(binary, kCurrentFileFormatVersion);
    EdsDevice reopened;
    if (!reopened.Read(reader) || NodeRecordBytes(reopened) != saved) std::abort();
    return 0;
}

int FuzzEdsCatalogue(const uint8_t* data, size_t size) {
    const std::string& dir = CatalogueFolder();
    std::ofstream(EdsCatalogueFile(dir), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const std::vector<EdsCatalogueEntry> catalogue = LoadEdsCatalogue(dir);
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const EdsCatalogueEntry& entry = catalogue[i];
        // Every entry names an EDS file of eds/ and a file of eds/bmp/.
        if (entry.index != int32_t(i) || !IsFileOfFolder(entry.edsPath, EdsFolder(dir)) ||
            !IsEdsFileName(PathFileName(entry.edsPath)) ||
            !IsFileOfFolder(entry.picturePath, EdsPictureFolder(dir)))
            std::abort();
        // Its line reads back into the same line.
        const std::string line = EdsCatalogueLineOf(entry);
        EdsCatalogueLine fields;
        if (!ParseEdsCatalogueLine(line, fields) || fields.edsName != PathFileName(entry.edsPath) ||
            fields.pictureName != PathFileName(entry.picturePath))
            std::abort();
        const EdsCatalogueEntry again{JoinPath(EdsFolder(dir), fields.edsName), entry.index,
                                      JoinPath(EdsPictureFolder(dir), fields.pictureName), fields.vendorName,
                                      fields.productName};
        if (EdsCatalogueLineOf(again) != line) std::abort();
    }
    return 0;
}

} // namespace qv::fuzz
