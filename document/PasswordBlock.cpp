/*
 * Builds and reads the masked block that holds a state and a short text. Writing lays filler,
 * state and text down first, then masks them, then takes the CRC of the masked bytes; reading goes
 * the other way, checking the CRC before it unmasks. Both sides must use the same offsets and the
 * same timestamp.
 */
#include "document/PasswordBlock.h"

#include "core/file/Crc16.h"

#include <ctime>

namespace qv {

namespace {

constexpr size_t kStateOffset = 23;
constexpr size_t kTextOffset = 24;
constexpr size_t kTextBytes = 8;
constexpr size_t kCrcOffset = 48;

} // namespace

uint8_t PasswordBlockMask(const std::string& timestamp) {
    uint32_t sum = uint32_t(timestamp.size());
    // For "12" the sum is 2 + 49 + 50 = 101; larger sums keep only their low 8 bits.
    for (char c : timestamp)
        sum += static_cast<unsigned char>(c);
    return uint8_t(sum);
}

PasswordBlockBytes MakePasswordBlock(int32_t state, const std::string& text, const std::string& timestamp,
                                     const ProjectFileServices& services) {
    CrtRandomGenerator ownGenerator;
    FillerGenerator& filler = services.filler ? *services.filler : ownGenerator;
    const int64_t now = services.clock ? services.clock() : int64_t(std::time(nullptr));
    filler.Seed(uint32_t(now));

    PasswordBlockBytes block{};
    // Filler goes in first, since the state, text and CRC overwrite their places in it.
    for (uint8_t& b : block)
        b = uint8_t(filler.Next());
    block[kStateOffset] = uint8_t(state > 0 ? 1 : state);
    // The text's bytes and, when it is shorter than eight, its terminator.
    for (size_t i = 0; i < kTextBytes; ++i) {
        // "abc" takes bytes 24 to 26 and a zero at 27; bytes 28 to 31 stay filler. Eight
        // characters leave no room for a terminator.
        block[kTextOffset + i] = i < text.size() ? uint8_t(text[i]) : 0;
        if (i >= text.size()) break;
    }
    const uint8_t mask = PasswordBlockMask(timestamp);
    for (uint8_t& b : block)
        b ^= mask;
    // The mask loop also changed bytes 48 and 49, which the CRC now replaces, low byte first.
    const uint16_t crc = Crc16Modbus(kCrcOffset, block.data());
    block[kCrcOffset] = uint8_t(crc);
    block[kCrcOffset + 1] = uint8_t(crc >> 8);
    return block;
}

bool DecodePasswordBlock(const PasswordBlockBytes& block, const std::string& timestamp, int32_t& state,
                         std::string& text) {
    const uint16_t crc = Crc16Modbus(kCrcOffset, block.data());
    if (block[kCrcOffset] != uint8_t(crc) || block[kCrcOffset + 1] != uint8_t(crc >> 8)) return false;
    const uint8_t mask = PasswordBlockMask(timestamp);
    state = block[kStateOffset] ^ mask;
    std::string decoded;
    for (size_t i = 0; i < kTextBytes; ++i) {
        const char c = char(block[kTextOffset + i] ^ mask);
        if (c == 0) break;
        decoded.push_back(c);
    }
    text = std::move(decoded);
    return true;
}

} // namespace qv
