#include "platform/FileIdentity.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace qv {

namespace {

namespace fs = std::filesystem;

// The file the path names (links followed), when it exists.
bool StatOf(const fs::path& path, struct stat& st) {
    return ::stat(path.c_str(), &st) == 0;
}

bool SameIdentity(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

fs::path Canonical(const std::string& path) {
    std::error_code ec;
    fs::path made = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::path(path).lexically_normal() : made;
}

} // namespace

std::string CanonicalPath(const std::string& path) {
    return Canonical(path).string();
}

bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    struct stat sa {
    }, sb{};
    const bool aExists = StatOf(a, sa);
    const bool bExists = StatOf(b, sb);
    if (aExists && bExists) return SameIdentity(sa, sb);
    // A file that exists is never one that does not.
    return !aExists && !bExists && Canonical(a) == Canonical(b);
}

bool IsInFolder(const std::string& folder, const std::string& path) {
    if (folder.empty() || path.empty()) return false;
    const fs::path canonicalFolder = Canonical(folder);
    struct stat folderStat {};
    const bool folderExists = StatOf(canonicalFolder, folderStat);
    // Every folder above the path, from its own folder up to the root: the
    // canonical path holds no link, so its parents are where it really is.
    fs::path above = Canonical(path);
    for (fs::path parent = above.parent_path(); parent != above;
         above = parent, parent = parent.parent_path()) {
        struct stat st {};
        if (folderExists && StatOf(parent, st) ? SameIdentity(st, folderStat) : parent == canonicalFolder)
            return true;
    }
    return false;
}

} // namespace qv
