#pragma once
// The controller's directory record of one program: 16 words in the data
// area that tell the program's kind, whether it was the active one, the
// length of its code, its name and, for a protected program, its password.
//
// Byte 0 holds the flags: bit 7 the active program; a program without a
// password keeps its kind in bits 0-1 (FBD is stored as IL with the FBD mark
// in byte 30); a protected one sets bit 6 and keeps the kind in bits 4-5
// (0x4F IL and FBD, 0x5F ladder, 0x6F SFC) with the FBD mark in byte 27.
// Bytes 1-2 are the code length, high byte first; the name starts at byte 3.
// A protected record carries its password in bytes 28-31, each byte XORed
// with the record's check byte: byte 0 plus bytes 3-26, modulo 256.
#include <array>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr size_t kProgramHeaderBytes = 32;
inline constexpr int32_t kProgramHeaderWords = 16;
// The controller keeps up to 24 programs: 8 records from 0xF000, 16 more from 0xF400.
inline constexpr int32_t kMaxControllerPrograms = 24;

using ProgramHeaderBytes = std::array<uint8_t, kProgramHeaderBytes>;

struct ProgramHeader {
    int32_t kind = 0; // ProgramKind
    bool active = false;
    int32_t codeWords = 0;
    // The name as the controller keeps it: bytes of the project's code page.
    std::string name;
    bool hasPassword = false;
    // Eight hexadecimal characters when hasPassword is set.
    std::string password;

    bool operator==(const ProgramHeader&) const = default;
};

// Word address of the record of program position 0-23.
uint16_t ProgramHeaderAddress(int32_t position);

// The longest name a record keeps whole: 27 bytes (bytes 3-29, no zero byte
// needed after a name that fills them), or 24 with a password (bytes 27-31
// then carry the FBD mark and the password). The name's bytes are cut at a
// character boundary by the lead bytes (those of both code pages alike).
std::string FitProgramHeaderName(const std::string& name, bool hasPassword);

// The 32-bit value of a password text: its first eight characters read as
// hexadecimal digits, the first digit highest.
uint32_t ProgramPasswordValue(const std::string& password);

ProgramHeaderBytes PackProgramHeader(const ProgramHeader& header);
// The record as received. The name is read up to its first zero byte, within
// bytes 3-26 for a protected record and 3-29 otherwise, and never ends in the
// first half of a double-byte character; the password comes back as eight
// lower-case hexadecimal digits.
ProgramHeader UnpackProgramHeader(const uint8_t* record);

} // namespace qv
