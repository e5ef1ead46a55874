#include "canopen/EdsCatalogue.h"

#include "canopen/EdsLibraryMessages.h"
#include "canopen/EdsLibraryPaths.h"
#include "canopen/LibraryEdsFile.h"
#include "canopen/LibraryTextForm.h"
#include "platform/ByteString.h"
#include "platform/File.h"
#include "platform/FileReplacement.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace qv {

namespace {

constexpr const char* kEdsSeparator = "-*-";
constexpr const char* kPictureSeparator = "-**-";
constexpr const char* kVendorSeparator = "-***-";
constexpr const char* kCatalogueLineEnd = "\r\n";

// The file's lines without their line ends (LF, CR LF or CR CR LF).
std::vector<std::string> CatalogueFileLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        size_t stop = end;
        while (stop > start && bytes[stop - 1] == '\r')
            --stop;
        lines.push_back(bytes.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

// The names of the file's lines, as their bytes, from which the form of
// its texts is decided.
std::vector<std::string> CatalogueNames(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        EdsCatalogueLine fields;
        if (!ParseEdsCatalogueLine(line, fields)) continue;
        names.push_back(std::move(fields.vendorName));
        names.push_back(std::move(fields.productName));
    }
    return names;
}

// A line with its names put into a form: the file names stay the bytes
// the folder names its files with. The line as it is when it does not
// parse, or nothing when the form cannot hold a name.
std::optional<std::string> CatalogueLineIn(const std::string& line, const LibraryTextForm& from,
                                           const LibraryTextForm& to) {
    EdsCatalogueLine fields;
    if (!ParseEdsCatalogueLine(line, fields)) return line;
    const auto vendor = EncodeLibraryText(DecodeLibraryText(fields.vendorName, from), to);
    const auto product = EncodeLibraryText(DecodeLibraryText(fields.productName, from), to);
    if (!vendor || !product) return std::nullopt;
    return fields.edsName + kEdsSeparator + fields.pictureName + kPictureSeparator + *vendor +
           kVendorSeparator + *product;
}

bool FileMissing(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

} // namespace

bool ParseEdsCatalogueLine(const std::string& line, EdsCatalogueLine& fields) {
    const size_t eds = line.find(kEdsSeparator);
    const size_t picture = line.find(kPictureSeparator);
    const size_t vendor = line.find(kVendorSeparator);
    if (eds == std::string::npos || picture == std::string::npos || vendor == std::string::npos) return false;
    const size_t pictureStart = eds + 3, vendorStart = picture + 4, productStart = vendor + 5;
    if (picture < pictureStart || vendor < vendorStart) return false;
    fields.edsName = Trim(line.substr(0, eds));
    fields.pictureName = Trim(line.substr(pictureStart, picture - pictureStart));
    fields.vendorName = Trim(line.substr(vendorStart, vendor - vendorStart));
    fields.productName = Trim(line.substr(productStart));
    return true;
}

std::string EdsCatalogueName(std::string name) {
    // A separator is a dash, one to three asterisks and a dash. Inside a
    // name, or joined at its edges to the dash that ends or starts the
    // neighbouring separator, such a run of asterisks could make one.
    for (size_t i = name.find('*'); i != std::string::npos;) {
        const size_t end = std::min(name.size(), name.find_first_not_of('*', i));
        const bool dashBefore = i == 0 || name[i - 1] == '-';
        const bool dashAfter = end == name.size() || name[end] == '-';
        if (end - i <= 3 && dashBefore && dashAfter)
            std::fill(name.begin() + std::ptrdiff_t(i), name.begin() + std::ptrdiff_t(end), '+');
        i = name.find('*', end);
    }
    return name;
}

bool ReadsBackInCatalogueLine(const std::string& name) {
    return name.find_first_of("\r\n") == std::string::npos && Trim(name) == name;
}

std::string EdsCatalogueLineOf(const EdsCatalogueEntry& entry) {
    return PathFileName(entry.edsPath) + kEdsSeparator + PathFileName(entry.picturePath) + kPictureSeparator +
           EdsCatalogueName(entry.vendorName) + kVendorSeparator + EdsCatalogueName(entry.productName);
}

std::vector<EdsCatalogueEntry> LoadEdsCatalogue(const std::string& programDir,
                                                std::vector<UnreadableLibraryDevice>* unreadable) {
    std::vector<EdsCatalogueEntry> catalogue;
    std::string bytes;
    if (!ReadWholeFile(EdsCatalogueFile(programDir), bytes)) return catalogue;
    const std::string edsFolder = EdsFolder(programDir);
    const std::string pictureFolder = EdsPictureFolder(programDir);
    const std::vector<std::string> lines = CatalogueFileLines(bytes);
    const LibraryTextForm form = LibraryTextFormOf(CatalogueNames(lines));
    for (const std::string& line : lines) {
        EdsCatalogueLine fields;
        if (!ParseEdsCatalogueLine(line, fields)) continue;
        // A name with a folder in it could reach outside the library; only
        // an EDS file is a device (never the catalogue file itself).
        if (!IsBareFileName(fields.edsName) || !IsBareFileName(fields.pictureName) ||
            !IsEdsFileName(fields.edsName))
            continue;
        EdsCatalogueEntry entry;
        entry.edsPath = ResolveInFolder(edsFolder, fields.edsName);
        entry.picturePath = ResolveInFolder(pictureFolder, fields.pictureName);
        entry.vendorName = DecodeLibraryText(fields.vendorName, form);
        entry.productName = DecodeLibraryText(fields.productName, form);
        std::string path, reason;
        if (!IsReadableFile(entry.edsPath) || !IsReadableFile(entry.picturePath)) {
            path = IsReadableFile(entry.edsPath) ? entry.picturePath : entry.edsPath;
            reason = UnreadableFileReason(path);
        } else if (EdsDevice device; const auto refused = ReadLibraryEdsFile(device, entry.edsPath)) {
            // A file emptied or rewritten since it was installed.
            path = entry.edsPath;
            reason = EdsRefusalReason(*refused);
        }
        if (!path.empty()) {
            // Numbered by the entries its line follows, so that it keeps its
            // place among them.
            entry.index = int32_t(catalogue.size());
            if (unreadable) unreadable->push_back({entry.productName, path, reason, entry});
            continue;
        }
        entry.index = int32_t(catalogue.size());
        catalogue.push_back(std::move(entry));
    }
    return catalogue;
}

bool EditEdsCatalogue(const std::string& programDir, const std::vector<std::string>& removedEdsNames,
                      const std::vector<std::string>& appendedLines, std::string* error) {
    const std::string path = EdsCatalogueFile(programDir);
    std::string bytes;
    if (!FileMissing(path) && !ReadWholeFile(path, bytes, error)) return false;
    std::vector<std::string> removed;
    for (const std::string& name : removedEdsNames)
        removed.push_back(ToUpper(name));
    std::vector<std::string> kept;
    for (const std::string& line : CatalogueFileLines(bytes)) {
        EdsCatalogueLine fields;
        if (ParseEdsCatalogueLine(line, fields) &&
            std::find(removed.begin(), removed.end(), ToUpper(fields.edsName)) != removed.end())
            continue;
        kept.push_back(line);
    }
    // The names appended go in the form of the file's names; a file of
    // ASCII names alone takes the project's code page. Where that form
    // lacks a character of a new name, the file becomes UTF-8 whole, every
    // name keeping its characters.
    const LibraryTextForm form = LibraryTextFormOf(CatalogueNames(kept));
    LibraryTextForm to = form;
    for (const std::string& line : appendedLines)
        if (!CatalogueLineIn(line, std::nullopt, to)) to = std::nullopt;
    std::string written;
    for (const std::string& line : kept)
        written += (to == form ? line : CatalogueLineIn(line, form, to).value_or(line)) + kCatalogueLineEnd;
    for (const std::string& line : appendedLines)
        written += CatalogueLineIn(line, std::nullopt, to).value_or(line) + kCatalogueLineEnd;
    // A link standing in eds/ is replaced, never written through.
    return ReplaceFileContent(path, written, LinkAtPath::Replace, error);
}

} // namespace qv
