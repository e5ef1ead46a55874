#pragma once
// The byte image of the controller's memory map: every reading part appends
// at the current length, the program code lands at a fixed offset, and the
// image grows with whatever is put into it. Written to its file whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class MemoryMapImage {
public:
    void Append(const uint8_t* bytes, size_t count);
    // High byte first.
    void AppendWord(uint16_t word);
    void AppendZeros(size_t count);
    // Copies count bytes to offset, growing the image (zero filled) as needed;
    // the length is not moved.
    void PutAt(size_t offset, const uint8_t* bytes, size_t count);
    // Moves the length, zero filling up to it when it grows.
    void SetLength(size_t length);

    size_t Length() const { return m_length; }
    const uint8_t* Data() const { return m_bytes.data(); }

    // Writes the first Length() bytes to path through a sibling file that
    // then replaces it, so a failed write never leaves half a map. False
    // when the file cannot be written.
    bool WriteFile(const std::string& path) const;

private:
    void Reserve(size_t size);

    std::vector<uint8_t> m_bytes;
    size_t m_length = 0;
};

} // namespace qv
