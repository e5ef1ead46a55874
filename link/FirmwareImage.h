#pragma once
// A controller firmware image as the updater sends it: staged in a 1 MiB
// buffer filled with 0xFF, cut into pages of 1024 bytes (the last one padded
// with 0xFF). The images are files of the data folder, one per family; the
// system sends them as they are.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr size_t kFirmwarePageSize = 1024;
inline constexpr size_t kFirmwareImageLimit = 1024 * 1024;

class FirmwareImage {
public:
    enum class Load { Ok, Missing, Empty, TooLarge };

    // Reads the file; anything but Ok leaves the image empty.
    Load LoadFile(const std::string& path);
    // The image from bytes (tests); the same limits.
    Load Assign(const std::vector<uint8_t>& bytes);

    // Image size / 1024, plus one for a remainder.
    int32_t PageCount() const { return int32_t((m_size + kFirmwarePageSize - 1) / kFirmwarePageSize); }
    // The 1024 bytes of page p (0 <= p < PageCount()).
    const uint8_t* Page(int32_t page) const { return m_buffer.data() + size_t(page) * kFirmwarePageSize; }
    size_t Size() const { return m_size; }

private:
    std::vector<uint8_t> m_buffer;
    size_t m_size = 0;
};

// The pages sent of an image of pageCount pages: all of them, or, for a
// family whose boot pages stay, 0 to 3 and then 64 to the last.
std::vector<int32_t> FirmwarePagesToSend(int32_t pageCount, bool keepsBootPages);

} // namespace qv
