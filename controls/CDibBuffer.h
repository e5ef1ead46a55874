#pragma once
// A device-independent bitmap in one block of memory: the 40-byte bitmap
// header, the palette (blue, green, red, 0 per entry) and the pixel rows,
// stored from the bottom row up. The draw manager renders its pattern fills
// into an 8-bit buffer, one palette index a pixel, and draws it through a
// 32-bit picture made on the first draw and kept until the buffer is cleared.
#include "platform/DrawContext.h"
#include "platform/Image.h"

#include <cstdint>
#include <vector>

namespace qv {

class CDibBuffer {
public:
    static constexpr int32_t kHeaderSize = 40;

    virtual ~CDibBuffer() = default;

    // Makes a buffer of width x height pixels of 1, 4, 8, 16, 24 or 32 bits
    // (the pixels and palette all zero) and returns its start; null for a
    // size below 1 or another bit count, and the buffer is then empty.
    uint8_t* Create(int32_t width, int32_t height, int32_t bitsPerPixel);
    void Clear();

    // The first pixel row (the bottom row of the picture); null when empty.
    uint8_t* Bits();
    const uint8_t* Bits() const;
    int32_t RowBytes() const;
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    int32_t BitsPerPixel() const { return m_bitsPerPixel; }
    // 2, 16 or 256 for 1, 4 or 8 bits, otherwise 0.
    int32_t PaletteEntries() const { return m_paletteEntries; }
    // The whole block: header, palette, rows.
    const std::vector<uint8_t>& Block() const { return m_block; }

    // Entries at or past the palette's size are left alone.
    void SetPaletteEntry(int32_t index, uint8_t red, uint8_t green, uint8_t blue);
    // The entry as 0x00RRGGBB; 0 outside the palette.
    uint32_t PaletteEntry(int32_t index) const;
    // Moves every entry towards the colour by the percent (at most 100).
    void BlendPalette(Colour colour, int32_t percent);
    // Sets every byte of the pixel rows.
    void Fill(uint8_t value);
    // The palette index of pixel (x, y), y counted from the top; only with a
    // palette and inside the picture.
    void SetPixelIndex(int32_t x, int32_t y, uint8_t index);
    // The byte of an 8-bit pixel (x, y), y from the top; 0 outside.
    uint8_t PixelIndex(int32_t x, int32_t y) const;

    // Draws the picture with its top-left corner at (x, y).
    void Draw(DrawContext& dc, int32_t x, int32_t y);

private:
    // The colour of pixel (x, y), y from the top, as 0x00RRGGBB.
    uint32_t PixelColour(int32_t x, int32_t y) const;
    int32_t PaletteOffset() const { return kHeaderSize; }
    int32_t BitsOffset() const { return kHeaderSize + 4 * m_paletteEntries; }

    std::vector<uint8_t> m_block;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_bitsPerPixel = 0;
    int32_t m_paletteEntries = 0;
    // The 32-bit picture of the last draw, made by the first.
    Image m_section;
};

} // namespace qv
