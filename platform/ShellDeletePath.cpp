#include "platform/ShellDeletePath.h"

#include "platform/Paths.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qv {
namespace {

// The largest suffix number tried before giving up on a free name.
constexpr int kMaxTrashSuffix = 100000;

// The path as a URI path: bytes outside the unreserved set are %-escaped,
// '/' stays.
std::string EscapePath(std::string_view path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::string_view("/-_.!~*'()").find(char(c)) != std::string_view::npos;
        if (plain) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    return out;
}

std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

constexpr std::string_view kInfoEnding = ".trashinfo";

// The n-th candidate name in the trash: the name itself, then the stem with
// ".n" before the extension. The stem is cut (at a character) where the
// record's name, the candidate and ".trashinfo", would pass the system's
// limit: the record keeps the whole original path.
std::string CandidateName(const std::string& name, int n) {
    const size_t dot = name.rfind('.');
    const bool extension = dot != std::string::npos && dot != 0;
    std::string stem = extension ? name.substr(0, dot) : name;
    const std::string ending = extension ? name.substr(dot) : std::string();
    const std::string number = n == 1 ? std::string() : "." + std::to_string(n);
    const size_t longest = NAME_MAX - kInfoEnding.size();
    const size_t rest = number.size() + ending.size();
    if (stem.size() + rest > longest) {
        if (rest >= longest) return CandidateName(name.substr(0, longest / 2), n);
        size_t end = longest - rest;
        while (end > 0 && (uint8_t(stem[end]) & 0xC0) == 0x80)
            --end;
        stem.resize(end);
    }
    return stem + number + ending;
}

// Moves the item to target on another file system: a copy, then the item
// goes. A copy that failed goes and the item stays; when the item cannot
// go whole, the copy stays, so that nothing of it is lost.
int MoveAcrossFileSystems(const std::string& path, const std::string& target) {
    std::error_code ec;
    fs::copy(path, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove_all(target, ignored);
        return ec.value() != 0 ? ec.value() : EIO;
    }
    fs::remove_all(path, ec);
    return ec ? (ec.value() != 0 ? ec.value() : EIO) : 0;
}

bool WriteAll(int fd, const std::string& text) {
    std::string_view rest = text;
    while (!rest.empty()) {
        ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        rest.remove_prefix(size_t(n));
    }
    return true;
}

} // namespace

std::string TrashFolder() {
    if (const char* dir = std::getenv("QORVEN_TRASH_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return JoinPath(xdg, "Trash");
    const char* home = std::getenv("HOME");
    return JoinPath(JoinPath(home && *home ? home : "/tmp", ".local/share"), "Trash");
}

int32_t MoveToTrash(const std::string& path, const std::string& trashFolder) {
    if (path.empty()) return ENOENT;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno;

    std::error_code ec;
    fs::path original = fs::absolute(fs::path(path), ec).lexically_normal();
    if (ec) return ec.value();
    if (!original.has_filename()) original = original.parent_path();
    const std::string name = original.filename().string();
    if (name.empty() || name == "." || name == "..") return EINVAL;

    const std::string files = JoinPath(trashFolder, "files");
    const std::string info = JoinPath(trashFolder, "info");
    // The trash and its two folders are private to the user.
    fs::create_directories(fs::path(trashFolder).parent_path(), ec);
    for (const std::string& folder : {trashFolder, files, info}) {
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }

    const std::string record =
        "[Trash Info]\nPath=" + EscapePath(original.string()) + "\nDeletionDate=" + LocalTimeText() + "\n";
    for (int n = 1; n <= kMaxTrashSuffix; ++n) {
        const std::string candidate = CandidateName(name, n);
        const std::string infoPath = JoinPath(info, candidate + std::string(kInfoEnding));
        // Creating the record claims the name, also against other programs
        // moving items into the same trash at the same time.
        int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        const std::string target = JoinPath(files, candidate);
        struct stat taken {};
        if (::lstat(target.c_str(), &taken) == 0) {
            ::close(fd);
            ::unlink(infoPath.c_str());
            continue;
        }
        const bool written = WriteAll(fd, record);
        const int closed = ::close(fd);
        if (!written || closed != 0) {
            ::unlink(infoPath.c_str());
            return EIO;
        }
        // A trash on another file system than the item takes a copy.
        int error = ::rename(path.c_str(), target.c_str()) == 0 ? 0 : errno;
        if (error == EXDEV) error = MoveAcrossFileSystems(path, target);
        if (error != 0) {
            // The record goes with the item's copy; one that stays keeps it.
            if (::lstat(target.c_str(), &taken) != 0) ::unlink(infoPath.c_str());
            return error;
        }
        return 0;
    }
    return EEXIST;
}

int32_t ShellDeletePath(const std::string& path, int32_t permanent) {
    if (permanent == 0) return MoveToTrash(path, TrashFolder());
    if (path.empty()) return ENOENT;
    std::error_code ec;
    const auto removed = fs::remove_all(path, ec);
    if (ec) return ec.value();
    return removed == 0 ? ENOENT : 0;
}

} // namespace qv
