#include "canopen/EdsInstaller.h"

#include "canopen/EdsCatalogue.h"
#include "canopen/EdsDeviceName.h"
#include "canopen/EdsFileParser.h"
#include "canopen/EdsLibraryPaths.h"
#include "canopen/LibraryEdsFile.h"
#include "platform/ByteString.h"
#include "platform/File.h"
#include "platform/FileErrorText.h"
#include "platform/FileReplacement.h"
#include "platform/Paths.h"
#include "platform/ShellDeletePath.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <map>
#include <sys/stat.h>

namespace qv {

namespace {

using FailureKind = EdsLibraryFailure::Kind;

// Whether the source is the library's file itself. A link standing at the
// target's place is never the source's file: it is replaced.
bool IsTheLibraryFile(const std::string& source, const std::string& target) {
    if (ToUpper(source) == ToUpper(target)) return true;
    struct stat ss {
    }, st{};
    return stat(source.c_str(), &ss) == 0 && lstat(target.c_str(), &st) == 0 && !S_ISLNK(st.st_mode) &&
           ss.st_dev == st.st_dev && ss.st_ino == st.st_ino;
}

bool MakeFolder(const std::string& path, std::string& error) {
    if (mkdir(path.c_str(), 0777) == 0 || errno == EEXIST) return true;
    error = FileErrorReason(errno);
    return false;
}

// Puts a file's bytes in place of target (written whole, then renamed)
// unless source and target name the same file. A link at the target's
// place is replaced, so nothing is written through it out of the library.
bool CopyInto(const std::string& source, const std::string& bytes, const std::string& target,
              std::string& error) {
    return IsTheLibraryFile(source, target) || ReplaceFileContent(target, bytes, LinkAtPath::Replace, &error);
}

// The device of an installed EDS file as the library shows it.
std::string InstalledDeviceName(const std::string& path) {
    EdsDevice device;
    return EdsFileParser(device, path).Ok() ? EdsDeviceName(device) : std::string();
}

// Whether the file at path already holds exactly these bytes.
bool HoldsBytes(const std::string& path, const std::string& bytes) {
    std::string held;
    return IsReadableFile(path) && ReadWholeFile(path, held) && held == bytes;
}

} // namespace

std::vector<EdsInstallSource> EdsFolderSources(const std::string& folder, const std::string& programDir) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (IsEdsFileName(name) && IsReadableFile(JoinPath(folder, name))) names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    std::vector<EdsInstallSource> sources;
    const std::string picture = DefaultDevicePicture(programDir);
    for (const std::string& name : names)
        sources.push_back({JoinPath(folder, name), picture});
    return sources;
}

EdsLibraryReport InstallEdsFiles(const std::string& programDir, const std::vector<EdsInstallSource>& sources,
                                 const EdsReplaceQuestion& replace) {
    EdsLibraryReport report;
    const std::string edsFolder = EdsFolder(programDir);
    const std::string pictureFolder = EdsPictureFolder(programDir);
    std::vector<std::string> replacedNames, newLines;
    // The installed devices, and the sources installed so far with their
    // devices' names, by the upper case of their file name in eds/.
    std::map<std::string, EdsCatalogueEntry> installed;
    for (EdsCatalogueEntry& entry : LoadEdsCatalogue(programDir))
        installed.emplace(ToUpper(PathFileName(entry.edsPath)), std::move(entry));
    std::map<std::string, EdsInstallConflict> installedNow;
    for (const EdsInstallSource& source : sources) {
        EdsDevice device;
        if (std::optional<EdsLibraryFailure> refused = ReadLibraryEdsFile(device, source.edsPath)) {
            report.failures.push_back(std::move(*refused));
            continue;
        }
        // The picture is catalogued by its name: one that the line would
        // not give back would leave the device out of the library.
        const std::string pictureName = EdsCatalogueName(PathFileName(source.picturePath));
        if (!ReadsBackInCatalogueLine(pictureName)) {
            report.failures.push_back({FailureKind::PictureName, source.picturePath, {}});
            continue;
        }
        std::string edsBytes, pictureBytes, error;
        if (!IsReadableFile(source.picturePath) || !ReadWholeFile(source.picturePath, pictureBytes, &error)) {
            if (error.empty()) error = UnreadableFileReason(source.picturePath);
            report.failures.push_back({FailureKind::ReadPicture, source.picturePath, error});
            continue;
        }
        if (!ReadWholeFile(source.edsPath, edsBytes, &error)) {
            report.failures.push_back({FailureKind::ReadEds, source.edsPath, error});
            continue;
        }
        const std::string target = ResolveInFolder(edsFolder, device.CanonicalFileName());
        const std::string upperName = ToUpper(PathFileName(target));
        EdsInstallConflict conflict{source.edsPath, EdsDeviceName(device), {}, {}};
        // The same bytes in place replace nothing.
        if (replace && !HoldsBytes(target, edsBytes)) {
            bool asked = false;
            if (const auto earlier = installedNow.find(upperName); earlier != installedNow.end()) {
                conflict.replacedPath = earlier->second.sourcePath;
                conflict.replacedName = earlier->second.deviceName;
                asked = true;
            } else if (const auto entry = installed.find(upperName); entry != installed.end()) {
                conflict.replacedName = InstalledDeviceName(entry->second.edsPath);
                if (conflict.replacedName.empty()) conflict.replacedName = entry->second.productName;
                asked = true;
            }
            if (asked && !replace(conflict)) continue;
        }
        if (!MakeFolder(edsFolder, error) || !CopyInto(source.edsPath, edsBytes, target, error)) {
            report.failures.push_back({FailureKind::CopyEds, source.edsPath, error});
            continue;
        }
        // The picture keeps its name, written as the catalogue line holds it.
        const std::string pictureTarget = ResolveInFolder(pictureFolder, pictureName);
        if (!MakeFolder(pictureFolder, error) ||
            !CopyInto(source.picturePath, pictureBytes, pictureTarget, error)) {
            report.failures.push_back({FailureKind::CopyPicture, source.picturePath, error});
            continue;
        }
        EdsCatalogueEntry entry;
        entry.edsPath = target;
        entry.picturePath = pictureTarget;
        entry.vendorName = device.vendorName;
        entry.productName = EdsDeviceName(device);
        // A device installed again moves to the end of the catalogue.
        const std::string name = PathFileName(target);
        const auto sameName = [&name](const std::string& line) {
            EdsCatalogueLine fields;
            return ParseEdsCatalogueLine(line, fields) && ToUpper(fields.edsName) == ToUpper(name);
        };
        std::erase_if(newLines, sameName);
        replacedNames.push_back(name);
        newLines.push_back(EdsCatalogueLineOf(entry));
        installedNow[upperName] = {source.edsPath, conflict.deviceName, {}, {}};
        ++report.changed;
    }
    std::string error;
    if (!newLines.empty() && !EditEdsCatalogue(programDir, replacedNames, newLines, &error)) {
        report.failures.push_back({FailureKind::WriteCatalogue, EdsCatalogueFile(programDir), error});
        report.changed = 0;
    }
    return report;
}

EdsLibraryReport UninstallEdsEntry(const std::string& programDir, const EdsCatalogueEntry& entry,
                                   const std::string& trashFolder) {
    EdsLibraryReport report;
    // Only an EDS file of eds/ is ever moved, never the catalogue itself.
    if (!IsFileOfFolder(entry.edsPath, EdsFolder(programDir)) ||
        !IsEdsFileName(PathFileName(entry.edsPath))) {
        report.failures.push_back({FailureKind::RecycleEds, entry.edsPath, FileErrorReason(EPERM)});
        return report;
    }
    std::string error;
    if (!EditEdsCatalogue(programDir, {PathFileName(entry.edsPath)}, {}, &error)) {
        report.failures.push_back({FailureKind::WriteCatalogue, EdsCatalogueFile(programDir), error});
        return report;
    }
    report.changed = 1;
    // A device whose file went missing, or a folder stands in its place,
    // leaves nothing to move: its line was all that remained of it.
    struct stat st {};
    if (lstat(entry.edsPath.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return report;
    if (const int32_t code = MoveToTrash(entry.edsPath, trashFolder))
        report.failures.push_back({FailureKind::RecycleEds, entry.edsPath, FileErrorReason(code)});
    return report;
}

} // namespace qv
