/*
 * Holds a bitmap as one byte block and converts its pixels to a 32-bit image for drawing. Create
 * fixes the size, depth and palette length, and the offsets used by the other methods follow from
 * these, so they change together with the block. Callers count y from the top while rows lie
 * bottom-up, hence the flipped row index at each pixel access. Draw converts the whole picture
 * anew each time and keeps just the image's storage between calls.
 */
#include "controls/CDibBuffer.h"

#include "platform/BinaryIO.h"

#include <algorithm>

namespace qv {
namespace {

// Low byte first, whatever the byte order of the machine.
void Put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

} // namespace

uint8_t* CDibBuffer::Create(int32_t width, int32_t height, int32_t bitsPerPixel) {
    // Clearing first means a refused size or depth leaves an empty buffer, and pointers from an
    // earlier Create or Bits are no longer valid.
    Clear();
    if (width <= 0 || height <= 0) return nullptr;
    switch (bitsPerPixel) {
    case 1:
        m_paletteEntries = 2;
        break;
    case 4:
        m_paletteEntries = 16;
        break;
    case 8:
        m_paletteEntries = 256;
        break;
    case 16:
    case 24:
    case 32:
        m_paletteEntries = 0;
        break;
    default:
        return nullptr;
    }
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    // RowBytes and BitsOffset read the members, so these must be set before the sizes are worked
    // out. An 8-bit buffer has its pixels at 40 + 4 * 256 = 1064.
    const size_t imageSize = size_t(RowBytes()) * size_t(height);
    // The zero fill also covers the header fields from byte 24 on, which are not written below.
    m_block.assign(size_t(BitsOffset()) + imageSize, 0);

    // The bitmap header: bottom-up rows (positive height), one plane, no
    // compression.
    uint8_t* h = m_block.data();
    PutInt32At(h, kHeaderSize);
    PutInt32At(h + 4, width);
    PutInt32At(h + 8, height);
    Put16(h + 12, 1);
    Put16(h + 14, uint16_t(bitsPerPixel));
    PutInt32At(h + 16, 0);
    PutInt32At(h + 20, int32_t(imageSize));
    return m_block.data();
}

void CDibBuffer::Clear() {
    m_block.clear();
    m_block.shrink_to_fit();
    m_width = m_height = m_bitsPerPixel = m_paletteEntries = 0;
    // Dropping the image makes the next Draw allocate one of the new size.
    m_section = Image();
}

uint8_t* CDibBuffer::Bits() {
    return m_block.empty() ? nullptr : m_block.data() + BitsOffset();
}

const uint8_t* CDibBuffer::Bits() const {
    return m_block.empty() ? nullptr : m_block.data() + BitsOffset();
}

int32_t CDibBuffer::RowBytes() const {
    // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, or 15 bytes, and
    // take 16.
    return ((m_width * m_bitsPerPixel + 31) / 32) * 4;
}

void CDibBuffer::SetPaletteEntry(int32_t index, uint8_t red, uint8_t green, uint8_t blue) {
    // An empty buffer has no palette entries, so this test also keeps the write out of an empty
    // block.
    if (index < 0 || index >= m_paletteEntries) return;
    uint8_t* e = m_block.data() + PaletteOffset() + 4 * index;
    e[0] = blue;
    e[1] = green;
    e[2] = red;
    e[3] = 0;
}

uint32_t CDibBuffer::PaletteEntry(int32_t index) const {
    if (index < 0 || index >= m_paletteEntries) return 0;
    const uint8_t* e = m_block.data() + PaletteOffset() + 4 * index;
    return PixelRgb(e[2], e[1], e[0]);
}

void CDibBuffer::BlendPalette(Colour colour, int32_t percent) {
    percent = std::clamp(percent, 0, 100);
    const uint8_t target[3] = {BlueOf(colour), GreenOf(colour), RedOf(colour)};
    for (int32_t i = 0; i < m_paletteEntries; ++i) {
        uint8_t* e = m_block.data() + PaletteOffset() + 4 * i;
        // A weighted mean, rounded down: 25 percent from 100 towards 200 gives (200 * 25 + 100 *
        // 75) / 100 = 125. The fourth byte of the entry is left as it is.
        for (int c = 0; c < 3; ++c)
            e[c] = uint8_t((target[c] * percent + e[c] * (100 - percent)) / 100);
    }
}

void CDibBuffer::Fill(uint8_t value) {
    if (m_block.empty()) return;
    std::fill(m_block.begin() + BitsOffset(), m_block.end(), value);
}

void CDibBuffer::SetPixelIndex(int32_t x, int32_t y, uint8_t index) {
    if (m_paletteEntries == 0 || x < 0 || x >= m_width || y < 0 || y >= m_height) return;
    Bits()[size_t(m_height - y - 1) * size_t(RowBytes()) + size_t(x)] = index;
}

uint8_t CDibBuffer::PixelIndex(int32_t x, int32_t y) const {
    // Only at 8 bits does a pixel fill exactly one byte, so other depths give 0.
    if (m_bitsPerPixel != 8 || x < 0 || x >= m_width || y < 0 || y >= m_height) return 0;
    return Bits()[size_t(m_height - y - 1) * size_t(RowBytes()) + size_t(x)];
}

// Does no range check: the caller must have a filled buffer and pass x and y inside the picture,
// as the loops in Draw do.
uint32_t CDibBuffer::PixelColour(int32_t x, int32_t y) const {
    const uint8_t* row = Bits() + size_t(m_height - y - 1) * size_t(RowBytes());
    switch (m_bitsPerPixel) {
    case 1:
        // The leftmost pixel is in the highest bit: x = 10 reads byte 1 shifted right by 5.
        return PaletteEntry((row[x / 8] >> (7 - x % 8)) & 1);
    case 4:
        return PaletteEntry((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
    case 8:
        return PaletteEntry(row[x]);
    case 16: {
        // 5 bits each of red, green and blue.
        const uint16_t v = uint16_t(row[2 * x] | (row[2 * x + 1] << 8));
        // Repeating the top bits at the bottom spreads 0 to 31 over the full 0 to 255: 31 becomes
        // 248 | 7 = 255 and 16 becomes 128 | 4 = 132.
        const auto scale = [](int bits) { return uint8_t((bits << 3) | (bits >> 2)); };
        return PixelRgb(scale((v >> 10) & 31), scale((v >> 5) & 31), scale(v & 31));
    }
    case 24:
        return PixelRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    default:
        return PixelRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    }
}

void CDibBuffer::Draw(DrawContext& dc, int32_t x, int32_t y) {
    if (m_block.empty()) return;
    if (m_section.IsEmpty()) m_section = Image(m_width, m_height);
    if (m_bitsPerPixel == 8) {
        // One lookup a pixel through the palette.
        uint32_t palette[256];
        // All 256 entries are filled, so any pixel byte is a valid index. Reading the palette at
        // each draw lets palette changes show in the next one.
        for (int32_t i = 0; i < 256; ++i)
            palette[i] = PaletteEntry(i);
        for (int32_t row = 0; row < m_height; ++row) {
            const uint8_t* in = Bits() + size_t(m_height - row - 1) * size_t(RowBytes());
            uint32_t* out = m_section.Row(row);
            for (int32_t col = 0; col < m_width; ++col)
                out[col] = palette[in[col]];
        }
    } else {
        for (int32_t row = 0; row < m_height; ++row) {
            uint32_t* out = m_section.Row(row);
            for (int32_t col = 0; col < m_width; ++col)
                out[col] = PixelColour(col, row);
        }
    }
    dc.DrawImage(m_section, {x, y});
}

} // namespace qv
