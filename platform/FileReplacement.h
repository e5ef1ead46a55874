#pragma once
// Replacing a file by a new version that is written beside it and renamed
// over it, so that a failed write never leaves a half-written file behind.
// The file keeps what its user sees of it: by default a path that is a
// symbolic link stays a link and the file it points to is replaced (a
// user's document may be a link on purpose); the new file gets the old
// one's permission bits and, as far as the process may set them, its owner
// and group; and a file this user may not write is refused before anything
// is written. A folder the program keeps for itself asks instead that a
// link found at the path be replaced by the new file, so that nothing is
// ever written through it to a file outside the folder.
#include <string>
#include <sys/types.h>

namespace qv {

class CFile;

// What becomes of a symbolic link standing at the path that is replaced.
enum class LinkAtPath {
    WriteThrough, // the file it points to is replaced; the link stays
    Replace,      // the link itself is replaced by the new file
};

class FileReplacement {
public:
    explicit FileReplacement(const std::string& path, LinkAtPath link = LinkAtPath::WriteThrough);
    // Removes the temporary file unless it was committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The file that is replaced: the path with its symbolic links followed,
    // or the path itself when a link there is replaced.
    const std::string& TargetPath() const { return m_target; }
    // The temporary file that Open made (empty before): a name of its own
    // beside the target, "<target>.<random letters>.tmp~", or, in a folder
    // whose path leaves the name fewer bytes than that takes, a dot and
    // random letters no longer than the target's name may be.
    const std::string& TemporaryPath() const { return m_temporary; }

    // Creates the temporary file for writing and gives it the old file's
    // mode and owner. The file is new, made under a name that no file had,
    // so that two writers of one file never share a temporary file. False
    // with the reason (which names no file) when the old file may not be
    // written by this user, its links cannot be followed or the temporary
    // file cannot be created.
    bool Open(CFile& file, std::string* error = nullptr);
    // Renames the written (and closed) temporary file over the target.
    bool Commit(std::string* error = nullptr);

private:
    bool CheckWritable(std::string* error) const;
    bool TakeOverOwnerAndMode(std::string* error) const;

    std::string m_target;
    std::string m_temporary;
    std::string m_resolveError;
    bool m_exists = false;
    mode_t m_mode = 0;
    uid_t m_owner = 0;
    gid_t m_group = 0;
    bool m_created = false;
    bool m_committed = false;
};

// Writes bytes in place of the file at path through a FileReplacement, so
// a failed write never leaves a half-written file in its place. False with
// the reason (see CFile::Open) when it cannot be written.
bool ReplaceFileContent(const std::string& path, const std::string& bytes, LinkAtPath link,
                        std::string* error = nullptr);

} // namespace qv
