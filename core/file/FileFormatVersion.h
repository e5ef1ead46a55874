#pragma once
// The format version of the project file being read. It holds the version the
// system writes (85) except while a project file is being read, when it holds
// that file's header version; readers of records consult it for fields that
// older files lack, and the scrambled file for whether texts are masked.
#include <cstdint>

namespace qv {

inline constexpr int32_t kCurrentFileFormatVersion = 85;

int32_t FileFormatVersion();
void SetFileFormatVersion(int32_t version);

// Sets the version for the life of the object and restores the previous one,
// so a reader that fails half-way never leaves an old version in force.
class ScopedFileFormatVersion {
public:
    explicit ScopedFileFormatVersion(int32_t version) : m_previous(FileFormatVersion()) {
        SetFileFormatVersion(version);
    }
    ~ScopedFileFormatVersion() { SetFileFormatVersion(m_previous); }
    ScopedFileFormatVersion(const ScopedFileFormatVersion&) = delete;
    ScopedFileFormatVersion& operator=(const ScopedFileFormatVersion&) = delete;

private:
    int32_t m_previous;
};

} // namespace qv
