#pragma once
// A fixed-size text under construction: appends past its capacity are
// dropped, so a decoded statement can never run over its buffer. Every
// byte after the text is NUL, so the text copies out NUL-padded at once.
#include <bit>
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
    // The first n characters of a fixed-size array whose bytes after them
    // are NUL: the whole array is copied at once when it fits.
    template <size_t N> void AppendFixed(const char (&text)[N], size_t n) {
        if (N <= kCapacity - size_ && n <= N) {
            std::memcpy(buf_ + size_, text, N);
            size_ += n;
        } else {
            Append(std::string_view(text, n < N ? n : N));
        }
    }
    // A device or index number: as AppendDecimal, in 32-bit steps.
    void AppendUnsigned(uint32_t u) {
        // The digit count from the bit width (1233 / 4096 is just above
        // log10 2), one less when below that power of ten; u | 1 has as
        // many digits as u, and one for 0.
        const uint32_t odd = u | 1;
        const size_t guess = (size_t(std::bit_width(odd)) * 1233) >> 12;
        const size_t n = guess + (odd >= kPowersOfTen[guess] ? 1 : 0);
        if (n <= kCapacity - size_) {
            size_ += n;
            WriteDecimal(u, buf_ + size_);
        } else {
            AppendDecimal(u);
        }
    }
    void AppendDecimal(int64_t v) {
        const uint64_t u = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
        if (v < 0) Append('-');
        size_t n = 1;
        while (n < kMaxDecimalDigits && u >= kPowersOfTen[n])
            ++n;
        if (n <= kCapacity - size_) {
            size_ += n;
            WriteDecimal(u, buf_ + size_);
        } else {
            char digits[kMaxDecimalDigits];
            WriteDecimal(u, digits + n);
            Append(std::string_view(digits, n));
        }
    }
    // Upper-case hexadecimal without leading zeros (lower case on request).
    void AppendHex(uint32_t v, bool lowerCase = false) {
        const char* digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
        size_t n = 1;
        while (n < 8 && (v >> (4 * n)) != 0)
            ++n;
        char text[8];
        for (size_t i = n; i > 0; --i, v >>= 4)
            text[i - 1] = digits[v & 0xF];
        Append(std::string_view(text, n));
    }
    // Exactly `width` octal digits with leading zeros.
    void AppendOctal(uint32_t v, int width) {
        for (int shift = 3 * (width - 1); shift >= 0; shift -= 3)
            Append(char('0' + ((v >> shift) & 7)));
    }

    size_t Size() const { return size_; }
    void Truncate(size_t n) {
        if (n >= size_) return;
        std::memset(buf_ + n, 0, size_ - n);
        size_ = n;
    }
    std::string_view View() const { return {buf_, size_}; }

    // Copies the text and NULs after it into all N bytes of out; false,
    // and out untouched, when the text does not fit with a NUL.
    template <size_t N> bool CopyPaddedTo(char* out) const {
        static_assert(N <= kCapacity);
        if (size_ >= N) return false;
        std::memcpy(out, buf_, N);
        return true;
    }

    // Copies the text with a NUL into out, which holds `capacity` bytes.
    void CopyTo(char* out, size_t capacity) const {
        if (capacity == 0) return;
        size_t n = size_ < capacity - 1 ? size_ : capacity - 1;
        std::memcpy(out, buf_, n);
        out[n] = '\0';
    }

private:
    static constexpr size_t kMaxDecimalDigits = 20;
    static constexpr uint64_t kPowersOfTen[kMaxDecimalDigits] = {1ull,
                                                                 10ull,
                                                                 100ull,
                                                                 1000ull,
                                                                 10000ull,
                                                                 100000ull,
                                                                 1000000ull,
                                                                 10000000ull,
                                                                 100000000ull,
                                                                 1000000000ull,
                                                                 10000000000ull,
                                                                 100000000000ull,
                                                                 1000000000000ull,
                                                                 10000000000000ull,
                                                                 100000000000000ull,
                                                                 1000000000000000ull,
                                                                 10000000000000000ull,
                                                                 100000000000000000ull,
                                                                 1000000000000000000ull,
                                                                 10000000000000000000ull};
    static constexpr char kDigitPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536"
        "37383940414243444546474849505152535455565758596061626364656667686970717273"
        "7475767778798081828384858687888990919293949596979899";

    // The decimal digits of u, two at a time, ending just before end.
    template <typename Unsigned> static void WriteDecimal(Unsigned u, char* end) {
        while (u >= 100) {
            const size_t pair = size_t(u % 100) * 2;
            u /= 100;
            *--end = kDigitPairs[pair + 1];
            *--end = kDigitPairs[pair];
        }
        if (u >= 10) {
            *--end = kDigitPairs[u * 2 + 1];
            *--end = kDigitPairs[u * 2];
        } else {
            *--end = char('0' + u);
        }
    }

    char buf_[kCapacity] = {};
    size_t size_ = 0;
};

} // namespace qv::vorbix
