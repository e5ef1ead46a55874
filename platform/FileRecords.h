#pragma once
// Reading a run of fixed-size records: each is handed over as the file
// stores it, in place from the bytes the file holds in memory (a memory
// file, a buffered one) and through one record-sized buffer elsewhere, so
// that a reader looks only at the bytes it keeps instead of copying every
// record out first.
#include "platform/File.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qv {

// Hands 'count' records of 'recordSize' bytes to take(const char* bytes),
// whose bytes are valid only during the call, and leaves the file after the
// last record taken. Stops at the first record that take refuses (returns
// false) or that the file does not hold whole; returns how many were taken.
template <typename Take>
int64_t ForEachFileRecord(CFile& file, int64_t count, uint32_t recordSize, Take&& take) {
    int64_t done = 0;
    std::vector<char> scratch;
    while (done < count) {
        size_t ready = 0;
        const char* held = file.PeekBytes(recordSize, ready);
        const int64_t inPlace = held ? std::min<int64_t>(int64_t(ready / recordSize), count - done) : 0;
        if (inPlace == 0) {
            scratch.resize(recordSize);
            if (file.Read(scratch.data(), recordSize) != recordSize) return done;
            if (!take(static_cast<const char*>(scratch.data()))) return done;
            ++done;
            continue;
        }
        for (int64_t k = 0; k < inPlace; ++k) {
            if (!take(held + k * int64_t(recordSize))) {
                file.Seek(k * int64_t(recordSize), CFile::current);
                return done + k;
            }
        }
        file.Seek(inPlace * int64_t(recordSize), CFile::current);
        done += inPlace;
    }
    return done;
}

} // namespace qv
