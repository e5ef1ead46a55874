#include "platform/FileReplacement.h"

#include "platform/File.h"
#include "platform/FileErrorText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qv {

namespace {

// As many links as the system itself follows in one path.
constexpr int kMaxFollowedLinks = 40;
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kPermissionBits = 07777;

// Names a temporary file may try before the folder counts as unwritable.
constexpr int kTemporaryNameTries = 100;
constexpr const char* kTemporaryEnding = ".tmp~";
constexpr size_t kTemporaryRandomLetters = 6;

std::string RandomLetters(size_t count) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}() ^ (uint64_t(::getpid()) << 32)};
    std::uniform_int_distribution<size_t> letter(0, sizeof kLetters - 2);
    std::string letters;
    for (size_t i = 0; i < count; ++i)
        letters += kLetters[letter(random)];
    return letters;
}

// A name for the temporary file beside target that no other writer is
// likely to pick: the target's name, random letters and ".tmp~", the
// target's name cut (at a character) where the name or the whole path would
// be longer than the system takes. Where the folder's path leaves less room
// than the letters and ending take, the name is as long as the target's may
// be at most: a dot and random letters (a single letter where the room is
// one byte), so that every file whose path fits can be replaced. Empty when
// the folder's path leaves no room for any name.
std::string TemporaryNameFor(const std::string& target) {
    const size_t slash = target.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A path's bytes without the zero that ends it.
    constexpr size_t kLongestPath = PATH_MAX - 1;
    if (nameStart >= kLongestPath) return {};
    const size_t room = std::min<size_t>(NAME_MAX, kLongestPath - nameStart);
    const std::string suffix = "." + RandomLetters(kTemporaryRandomLetters) + kTemporaryEnding;
    if (room < suffix.size()) {
        const std::string dot = room > 1 ? "." : "";
        return target.substr(0, nameStart) + dot + RandomLetters(room - dot.size());
    }
    size_t nameEnd = target.size();
    if (nameEnd - nameStart > room - suffix.size()) {
        nameEnd = nameStart + room - suffix.size();
        while (nameEnd > nameStart && (uint8_t(target[nameEnd]) & 0xC0) == 0x80)
            --nameEnd;
    }
    return target.substr(0, nameEnd) + suffix;
}

// The path with its symbolic links followed, the last one included; a link
// that points nowhere gives the path it points to.
bool FollowLinks(const std::string& path, std::string& target, std::string& error) {
    std::string current = path;
    for (int followed = 0; followed <= kMaxFollowedLinks; ++followed) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = current;
            return true;
        }
        std::vector<char> buffer(size_t(st.st_size > 0 ? st.st_size : 255) + 1);
        ssize_t length = 0;
        while ((length = ::readlink(current.c_str(), buffer.data(), buffer.size())) >= ssize_t(buffer.size()))
            buffer.resize(buffer.size() * 2);
        if (length <= 0) {
            error = FileErrorReason(length < 0 ? errno : EINVAL);
            return false;
        }
        const std::string link(buffer.data(), size_t(length));
        const size_t slash = current.rfind('/');
        current = link[0] == '/' || slash == std::string::npos ? link : current.substr(0, slash + 1) + link;
    }
    error = FileErrorReason(ELOOP);
    return false;
}

} // namespace

FileReplacement::FileReplacement(const std::string& path, LinkAtPath link) {
    if (link == LinkAtPath::Replace)
        m_target = path;
    else if (!FollowLinks(path, m_target, m_resolveError))
        m_target = path;
    // A link that is replaced counts as no file: the new one is made as
    // any new file is, and nothing is learnt from where the link points.
    struct stat st {};
    if (::lstat(m_target.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        m_exists = true;
        m_mode = st.st_mode;
        m_owner = st.st_uid;
        m_group = st.st_gid;
    }
}

FileReplacement::~FileReplacement() {
    if (m_created && !m_committed) ::unlink(m_temporary.c_str());
}

bool FileReplacement::CheckWritable(std::string* error) const {
    // A file without any write bit is read-only for everyone, also for a
    // process whose privileges would let it write there anyway.
    if ((m_mode & kAnyWriteBit) == 0) {
        if (error) *error = FileErrorReason(EACCES);
        return false;
    }
    if (::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0) {
        if (error) *error = FileErrorReason(errno);
        return false;
    }
    return true;
}

bool FileReplacement::TakeOverOwnerAndMode(std::string* error) const {
    // The owner first: a change of owner may clear the set-id bits that the
    // mode then gives back. A process that may not give the file away keeps
    // it, and takes at least the group when it belongs to it.
    if (::chown(m_temporary.c_str(), m_owner, m_group) != 0 &&
        ::chown(m_temporary.c_str(), uid_t(-1), m_group) != 0) {
        // Neither: the new file is the process's own, like any file it makes.
    }
    if (::chmod(m_temporary.c_str(), m_mode & kPermissionBits) != 0) {
        if (error) *error = FileErrorReason(errno);
        return false;
    }
    return true;
}

bool FileReplacement::Open(CFile& file, std::string* error) {
    if (!m_resolveError.empty()) {
        if (error) *error = m_resolveError;
        return false;
    }
    if (m_exists && !CheckWritable(error)) return false;
    if (m_committed) return false;
    // Opened again: the file made before goes and a new one is made.
    if (m_created) ::unlink(m_temporary.c_str());
    m_created = false;
    // Each writer makes a temporary file of its own, under a name no file
    // has yet: another program (or another save) writing the same file at
    // the same time never takes this one's file, nor this one its.
    for (int tries = 0;; ++tries) {
        const std::string name = TemporaryNameFor(m_target);
        if (name.empty()) {
            // The folder's path leaves no room for any name beside the file.
            if (error) *error = FileErrorReason(ENAMETOOLONG, m_target);
            return false;
        }
        if (file.Open(name, CFile::modeWrite | CFile::modeCreate | CFile::modeExclusive, error)) {
            m_temporary = name;
            break;
        }
        if (file.LastErrorNumber() != EEXIST || tries + 1 >= kTemporaryNameTries) return false;
    }
    m_created = true;
    // Before any byte is written, so that the content is never readable by
    // more users than the old file's was.
    return !m_exists || TakeOverOwnerAndMode(error);
}

bool FileReplacement::Commit(std::string* error) {
    if (!m_created || m_committed) return false;
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        if (error) *error = FileErrorReason(errno);
        return false;
    }
    m_committed = true;
    return true;
}

bool ReplaceFileContent(const std::string& path, const std::string& bytes, LinkAtPath link,
                        std::string* error) {
    FileReplacement replacement(path, link);
    {
        CFile f;
        if (!replacement.Open(f, error)) return false;
        if (!f.Write(bytes.data(), uint32_t(bytes.size())) || !f.Flush()) {
            if (error) *error = f.LastError();
            return false;
        }
    }
    return replacement.Commit(error);
}

} // namespace qv
