/*
 * Packs a program's kind, code length, name and password into the controller's 32-byte directory
 * record and unpacks them again. Both directions share the field positions and the check byte that
 * masks the password, so a change to either has to be made for both. The password flag decides the
 * layout: it shortens the name field and moves the FBD mark.
 */
#include "link/ProgramHeaderRecord.h"

#include "document/ProgramEntry.h"
#include "platform/CodePage.h"

#include <cstdio>
#include <cstring>

namespace qv {

namespace {

constexpr size_t kNameStart = 3;
// Last name byte a record can hold: byte 26 with a password, 29 without.
constexpr size_t kProtectedNameEnd = 26;
constexpr size_t kNameEnd = 29;
// A name filling its field has no zero byte after it: the reader stops at
// the field's end.
constexpr size_t kNameBytes = kNameEnd - kNameStart + 1;
constexpr size_t kProtectedNameBytes = kProtectedNameEnd - kNameStart + 1;
constexpr size_t kProtectedFbdMark = 27;
constexpr size_t kPasswordStart = 28;
constexpr size_t kFbdMark = 30;

constexpr uint8_t kActiveBit = 0x80;
constexpr uint8_t kPasswordBit = 0x40;

// The kind sits in bits 4-5 for a protected program, and unpacking uses those bits directly as the
// ProgramKind: 0x6F >> 4 is 6, and 6 & 3 gives 2, the SFC value.
uint8_t KindFlags(int32_t kind, bool hasPassword) {
    switch (kind) {
    case ProgramKind::Ladder:
        return hasPassword ? 0x5F : 0x01;
    case ProgramKind::SFC:
        return hasPassword ? 0x6F : 0x02;
    default: // IL, and FBD, which the FBD mark tells apart
        return hasPassword ? 0x4F : 0x00;
    }
}

uint8_t CheckByte(const uint8_t* record) {
    unsigned sum = record[0];
    // Covers the whole protected name field, including zero bytes or other bytes after the name's
    // end; the code length and the FBD mark stay out of the sum.
    for (size_t i = kNameStart; i <= kProtectedNameEnd; ++i)
        sum += record[i];
    return uint8_t(sum);
}

// Drops a lead byte whose second half lies beyond the text.
size_t WholeCharacterLength(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        if (!IsLeadByte(uint8_t(text[i]))) {
            ++i;
            continue;
        }
        if (i + 1 >= text.size()) break;
        i += 2;
    }
    return i;
}

int HexDigit(char c) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return c < 'A' ? c - '0' : c - 'A' + 10;
}

} // namespace

uint16_t ProgramHeaderAddress(int32_t position) {
    // A ninth record in the first block would land on 0xF080, the program count word. Position 7
    // gives 0xF070, position 8 gives 0xF400 and position 23 gives 0xF4F0.
    if (position < 8) return uint16_t(0xF000 + 16 * position);
    return uint16_t(0xF400 + 16 * (position - 8));
}

std::string FitProgramHeaderName(const std::string& name, bool hasPassword) {
    const CodePageBytesScope bytes(SystemCodePage());
    return name.substr(0, FitToByteLength(name, hasPassword ? kProtectedNameBytes : kNameBytes));
}

// Missing characters count as zero digits on the right, so "12AB" gives 0x12AB0000.
uint32_t ProgramPasswordValue(const std::string& password) {
    uint32_t value = 0;
    for (size_t i = 0; i < 8; ++i)
        value = value << 4 | uint32_t(i < password.size() ? HexDigit(password[i]) & 0x0F : 0);
    return value;
}

ProgramHeaderBytes PackProgramHeader(const ProgramHeader& header) {
    ProgramHeaderBytes record{};
    record[0] = uint8_t(KindFlags(header.kind, header.hasPassword) | (header.active ? kActiveBit : 0));
    record[1] = uint8_t(header.codeWords >> 8);
    record[2] = uint8_t(header.codeWords);
    const std::string name = FitProgramHeaderName(header.name, header.hasPassword);
    // Relies on the name having been cut to its field; the zero-filled record supplies the end
    // byte of a shorter name.
    std::memcpy(record.data() + kNameStart, name.data(), name.size());
    const bool fbd = header.kind == ProgramKind::FBD;
    if (header.hasPassword) {
        record[kProtectedFbdMark] = fbd ? 1 : 0;
        // Must come after the flags and the name are in place, since both enter the sum.
        const uint8_t check = CheckByte(record.data());
        const uint32_t value = ProgramPasswordValue(header.password);
        for (size_t i = 0; i < 4; ++i)
            record[kPasswordStart + i] = uint8_t(value >> (24 - 8 * i)) ^ check;
    } else if (fbd) {
        record[kFbdMark] = 1;
    }
    return record;
}

ProgramHeader UnpackProgramHeader(const uint8_t* record) {
    ProgramHeader header;
    const uint8_t flags = record[0];
    header.active = (flags & kActiveBit) != 0;
    header.hasPassword = (flags & kPasswordBit) != 0;
    header.codeWords = record[1] << 8 | record[2];
    header.kind = header.hasPassword ? (flags >> 4) & 3 : flags & 3;
    const uint8_t fbdMark = record[header.hasPassword ? kProtectedFbdMark : kFbdMark];
    // The mark counts only when the kind bits say IL; in a ladder or SFC record it is ignored.
    if (header.kind == ProgramKind::IL && (fbdMark & 1)) header.kind = ProgramKind::FBD;

    const size_t end = header.hasPassword ? kProtectedNameEnd : kNameEnd;
    size_t length = 0;
    while (kNameStart + length <= end && record[kNameStart + length] != 0)
        ++length;
    header.name.assign(reinterpret_cast<const char*>(record + kNameStart), length);
    header.name.resize(WholeCharacterLength(header.name));

    if (header.hasPassword) {
        // Taken from the raw record, not from the trimmed name, so that it matches the sum used
        // for packing. XOR with the same byte a second time restores each password byte.
        const uint8_t check = CheckByte(record);
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = value << 8 | uint8_t(record[kPasswordStart + i] ^ check);
        char text[9];
        std::snprintf(text, sizeof text, "%08x", unsigned(value));
        header.password = text;
    }
    return header;
}

} // namespace qv
