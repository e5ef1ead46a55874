#pragma once
// Golden bytes of FBD records: little-endian int32 fields and counted texts
// whose bytes are masked with the scrambled-file key (or plain, for files
// older than version 58).
#include "core/file/CScrambledFile.h"

#include <cstdint>
#include <string>

namespace qv::test {

class RecordBytes {
public:
    RecordBytes& Int(int32_t v) {
        for (int i = 0; i < 4; ++i)
            m_bytes += char(uint32_t(v) >> (8 * i) & 0xFF);
        return *this;
    }
    RecordBytes& Text(const std::string& text, bool masked = true) {
        Int(int32_t(text.size()));
        for (char c : text)
            m_bytes += masked ? char(uint8_t(c) ^ kScrambleKey) : c;
        return *this;
    }
    RecordBytes& Plain(const std::string& text) {
        Int(int32_t(text.size()));
        m_bytes += text;
        return *this;
    }
    RecordBytes& Ints(int32_t v, int count) {
        for (int i = 0; i < count; ++i)
            Int(v);
        return *this;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

} // namespace qv::test
