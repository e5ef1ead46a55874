/*
 * Stages a firmware image in memory, from bytes or from a file, and lists the page numbers to
 * send; LoadFile reads the file and hands the bytes to Assign, which applies the size limits.
 */
#include "link/FirmwareImage.h"

#include <cstdio>
#include <memory>

namespace qv {

FirmwareImage::Load FirmwareImage::Assign(const std::vector<uint8_t>& bytes) {
    m_buffer.clear();
    m_size = 0;
    if (bytes.empty()) return Load::Empty;
    if (bytes.size() > kFirmwareImageLimit) return Load::TooLarge;
    // The buffer always spans the whole limit, so the last page can be read in full and gives 0xFF
    // after the image's end.
    m_buffer.assign(kFirmwareImageLimit, 0xFF);
    std::copy(bytes.begin(), bytes.end(), m_buffer.begin());
    m_size = bytes.size();
    return Load::Ok;
}

FirmwareImage::Load FirmwareImage::LoadFile(const std::string& path) {
    m_buffer.clear();
    m_size = 0;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return Load::Missing;
    // One byte more than the limit tells a file that is too large.
    std::vector<uint8_t> bytes(kFirmwareImageLimit + 1);
    const size_t read = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get())) return Load::Missing;
    bytes.resize(read);
    return Assign(bytes);
}

std::vector<int32_t> FirmwarePagesToSend(int32_t pageCount, bool keepsBootPages) {
    std::vector<int32_t> pages;
    // With the boot pages kept, 100 pages give 0 to 3 and 64 to 99, 40 in all.
    for (int32_t p = 0; p < pageCount; ++p)
        if (!keepsBootPages || p < 4 || p >= 64) pages.push_back(p);
    return pages;
}

} // namespace qv
