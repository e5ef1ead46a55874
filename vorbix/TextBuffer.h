#pragma once
// A fixed-size text under construction: appends past its capacity are
// dropped, so a decoded statement can never run over its buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qv::vorbix {

class TextBuffer {
public:
    static constexpr size_t kCapacity = 192;

    void Append(char c) {
        if (size_ < kCapacity) buf_[size_++] = c;
    }
    void Append(std::string_view s) {
        size_t n = s.size() < kCapacity - size_ ? s.size() : kCapacity - size_;
        std::memcpy(buf_ + size_, s.data(), n);
        size_ += n;
    }
    void AppendDecimal(int64_t v) {
        char tmp[24];
        size_t n = 0;
        uint64_t u = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
        do {
            tmp[n++] = char('0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (v < 0) Append('-');
        while (n > 0)
            Append(tmp[--n]);
    }
    // Upper-case hexadecimal without leading zeros (lower case on request).
    void AppendHex(uint32_t v, bool lowerCase = false) {
        const char* digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
        char tmp[8];
        size_t n = 0;
        do {
            tmp[n++] = digits[v & 0xF];
            v >>= 4;
        } while (v != 0);
        while (n > 0)
            Append(tmp[--n]);
    }
    // Exactly `width` octal digits with leading zeros.
    void AppendOctal(uint32_t v, int width) {
        for (int shift = 3 * (width - 1); shift >= 0; shift -= 3)
            Append(char('0' + ((v >> shift) & 7)));
    }

    size_t Size() const { return size_; }
    void Truncate(size_t n) {
        if (n < size_) size_ = n;
    }
    std::string_view View() const { return {buf_, size_}; }

    // Copies the text with a NUL into out, which holds `capacity` bytes.
    void CopyTo(char* out, size_t capacity) const {
        if (capacity == 0) return;
        size_t n = size_ < capacity - 1 ? size_ : capacity - 1;
        std::memcpy(out, buf_, n);
        out[n] = '\0';
    }

private:
    char buf_[kCapacity];
    size_t size_ = 0;
};

} // namespace qv::vorbix
