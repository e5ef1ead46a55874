#pragma once
// The 64-bit FNV-1a digest that tests take of outputs which must not move
// (compiled code, written blocks, decoder answers): bytes are added in
// order, and the value compared with one taken once.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qv::test {

class Fnv1a {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i)
            m_value = (m_value ^ bytes[i]) * 0x100000001b3ull;
    }
    void Add(std::string_view bytes) { Add(bytes.data(), bytes.size()); }
    uint64_t Value() const { return m_value; }

private:
    uint64_t m_value = 0xcbf29ce484222325ull;
};

} // namespace qv::test
