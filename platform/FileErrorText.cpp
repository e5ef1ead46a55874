#include "platform/FileErrorText.h"

#include "platform/ResourceModule.h"

#include <cerrno>
#include <climits>
#include <cstring>

namespace qv {

namespace {

namespace FileErrorText {
enum : int32_t {
    NoPermission = 64410,
    ReadOnlyFileSystem = 64411,
    DiskFull = 64412,
    NoSuchFileOrFolder = 64413,
    NameTooLong = 64414,
    IsAFolder = 64418,
    PathTooLong = 70353,
};
}

// strerror_r comes in two forms: the GNU one returns the text, the POSIX one
// fills the buffer.
[[maybe_unused]] const char* SystemErrorTextOf(const char* text, const char*) {
    return text;
}
[[maybe_unused]] const char* SystemErrorTextOf(int, const char* buffer) {
    return buffer;
}

// The system's text; it comes in the locale's encoding, UTF-8 (or plain
// ASCII in the C locale), as texts are held.
std::string SystemErrorText(int error) {
    char buffer[256] = {};
    return SystemErrorTextOf(strerror_r(error, buffer, sizeof buffer), buffer);
}

} // namespace

int32_t FileErrorTextId(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return FileErrorText::NoPermission;
    case EROFS:
        return FileErrorText::ReadOnlyFileSystem;
    case ENOSPC:
    case EDQUOT:
        return FileErrorText::DiskFull;
    case ENOENT:
    case ENOTDIR:
        return FileErrorText::NoSuchFileOrFolder;
    case ENAMETOOLONG:
        return FileErrorText::NameTooLong;
    case EISDIR:
        return FileErrorText::IsAFolder;
    default:
        return 0;
    }
}

std::string FileErrorReason(int error) {
    if (const int32_t id = FileErrorTextId(error)) {
        std::string text = LoadString(id);
        if (!text.empty()) return text;
    }
    return SystemErrorText(error);
}

std::string FileErrorReason(int error, const std::string& path) {
    if (error != ENAMETOOLONG) return FileErrorReason(error);
    for (size_t at = 0; at <= path.size();) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        if (end - at > NAME_MAX) return FileErrorReason(error);
        at = end + 1;
    }
    std::string text = LoadString(FileErrorText::PathTooLong);
    return text.empty() ? SystemErrorText(error) : text;
}

} // namespace qv
