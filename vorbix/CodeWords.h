#pragma once
// The code words of one statement while it is encoded, and their code text.
#include <cstdint>

namespace qv::vorbix {

struct CodeWords {
    // The longest statement takes 21 words (five 32-bit operands).
    static constexpr int32_t kCapacity = 32;
    uint16_t word[kCapacity];
    int32_t count = 0;

    bool Add(uint16_t w) {
        if (count >= kCapacity) return false;
        word[count++] = w;
        return true;
    }
};

// Four upper-case hexadecimal digits per word, most significant first,
// then a NUL: 4 * count + 1 bytes.
inline void WriteCodeText(const CodeWords& words, char* out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int32_t i = 0; i < words.count; ++i) {
        const uint16_t w = words.word[i];
        out[0] = kHex[w >> 12];
        out[1] = kHex[(w >> 8) & 0xF];
        out[2] = kHex[(w >> 4) & 0xF];
        out[3] = kHex[w & 0xF];
        out += 4;
    }
    *out = '\0';
}

} // namespace qv::vorbix
