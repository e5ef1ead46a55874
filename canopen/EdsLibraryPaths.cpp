/*
 * Builds the paths of the device library and judges names and files against them. The folder
 * functions join strings without touching the disk, while the named files go through
 * ResolveInFolder, which looks at the disk and may give another spelling. The remaining functions
 * test a name's text or ask the system about a file.
 */
#include "canopen/EdsLibraryPaths.h"

#include "platform/ByteString.h"
#include "platform/FileErrorText.h"
#include "platform/Paths.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

constexpr const char* kCatalogueName = "EDSpz.txt";
constexpr const char* kDefaultPictureName = "UnknownDevice.bmp";
constexpr const char* kMasterPictureName = "PLC.bmp";

// lstat does not follow links, so a link whose target is gone still counts as an existing name.
bool PathExists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

} // namespace

std::string EdsFolder(const std::string& programDir) {
    return JoinPath(programDir, "eds");
}

std::string EdsPictureFolder(const std::string& programDir) {
    return JoinPath(EdsFolder(programDir), "bmp");
}

std::string EdsCatalogueFile(const std::string& programDir) {
    return ResolveInFolder(EdsFolder(programDir), kCatalogueName);
}

std::string DefaultDevicePicture(const std::string& programDir) {
    return ResolveInFolder(EdsPictureFolder(programDir), kDefaultPictureName);
}

std::string MasterPicture(const std::string& programDir) {
    return ResolveInFolder(EdsPictureFolder(programDir), kMasterPictureName);
}

std::string NodeBitmapFile(const std::string& programDir, int32_t id) {
    return JoinPath(JoinPath(EdsFolder(programDir), "res"), std::to_string(id) + ".bmp");
}

std::string ResolveInFolder(const std::string& folder, const std::string& name) {
    const std::string exact = JoinPath(folder, name);
    // An exact name wins over a match in another case and spares the folder scan; an empty name
    // cannot match an entry.
    if (name.empty() || PathExists(exact)) return exact;
    DIR* dir = opendir(folder.c_str());
    // The exact path is the answer on failure too, so a caller gets a path that may not exist and
    // must handle that when opening it.
    if (!dir) return exact;
    const std::string wanted = ToUpper(name);
    std::string found;
    while (const dirent* entry = readdir(dir)) {
        if (ToUpper(entry->d_name) == wanted) {
            // The name is copied because entry belongs to the directory stream, which is closed
            // below. If two names differ only in case, the first one readdir returns is taken.
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found.empty() ? exact : JoinPath(folder, found);
}

std::string PathFileName(const std::string& path) {
    // A path that ends in '/' gives an empty name, which IsBareFileName refuses.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsBareFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool IsEdsFileName(const std::string& name) {
    return EndsWith(ToUpper(name), ".EDS");
}

bool IsFileOfFolder(const std::string& path, const std::string& folder) {
    const std::string name = PathFileName(path);
    // The comparison is of text, with no path normalised: another spelling of the same folder,
    // such as one with "..", does not match.
    return IsBareFileName(name) && path == JoinPath(folder, name);
}

bool IsReadableFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), R_OK) == 0;
}

std::string UnreadableFileReason(const std::string& path) {
    struct stat st {};
    // errno must be read straight after the failing stat, before another call can change it.
    if (stat(path.c_str(), &st) != 0) return FileErrorReason(errno);
    // Meant for a path IsReadableFile has refused: whatever exists and is no folder is reported as
    // a permission error, without being tested again.
    return FileErrorReason(S_ISDIR(st.st_mode) ? EISDIR : EACCES);
}

} // namespace qv
