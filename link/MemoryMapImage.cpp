#include "link/MemoryMapImage.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace qv {

void MemoryMapImage::Reserve(size_t size) {
    if (m_bytes.size() < size) m_bytes.resize(size, 0);
}

void MemoryMapImage::Append(const uint8_t* bytes, size_t count) {
    PutAt(m_length, bytes, count);
    m_length += count;
}

void MemoryMapImage::AppendWord(uint16_t word) {
    const uint8_t bytes[2] = {uint8_t(word >> 8), uint8_t(word)};
    Append(bytes, 2);
}

void MemoryMapImage::AppendZeros(size_t count) {
    SetLength(m_length + count);
}

void MemoryMapImage::PutAt(size_t offset, const uint8_t* bytes, size_t count) {
    Reserve(offset + count);
    std::copy_n(bytes, count, m_bytes.begin() + std::ptrdiff_t(offset));
}

void MemoryMapImage::SetLength(size_t length) {
    Reserve(length);
    // Bytes beyond a shrunk length are cleared so that a later growth shows zeros.
    if (length < m_length) std::fill(m_bytes.begin() + std::ptrdiff_t(length), m_bytes.end(), 0);
    m_length = length;
}

bool MemoryMapImage::WriteFile(const std::string& path) const {
    const std::string part = path + ".part";
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < m_length) {
        const ssize_t n = ::write(fd, m_bytes.data() + done, m_length - done);
        if (n < 0)
            ok = false;
        else
            done += size_t(n);
    }
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(part.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(part.c_str());
    return ok;
}

} // namespace qv
