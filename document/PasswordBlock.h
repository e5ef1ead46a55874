#pragma once
// The 50-byte block in which the project file keeps a password or the
// identification code: filler, the lock state, the eight characters, more
// filler and a CRC-16 of the first 48 bytes. Bytes 0-47 are masked with one
// byte derived from the project's timestamp, so a block can be read back
// only with the timestamp it was written with.
#include "document/ProjectFileServices.h"

#include <array>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr size_t kPasswordBlockSize = 50;
using PasswordBlockBytes = std::array<uint8_t, kPasswordBlockSize>;

// The length of the text plus the sum of its byte values, low 8 bits.
uint8_t PasswordBlockMask(const std::string& timestamp);

// The stored block of a state and a text (at most its first 8 bytes); any
// state above 0 is stored as 1, so an unlocked password is saved locked.
PasswordBlockBytes MakePasswordBlock(int32_t state, const std::string& text, const std::string& timestamp,
                                     const ProjectFileServices& services);

// The state and text of a stored block; false, with the outputs untouched,
// when the CRC does not match.
bool DecodePasswordBlock(const PasswordBlockBytes& block, const std::string& timestamp, int32_t& state,
                         std::string& text);

} // namespace qv
