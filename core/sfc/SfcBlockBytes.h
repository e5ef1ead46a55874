#pragma once
// Byte helpers of the SFC file block: zero-terminated texts in fixed fields
// and the test that a count of records fits the bytes left in the file. Its
// little-endian integers are read and written with Int32At and PutInt32At.
#include "platform/BinaryIO.h"
#include "platform/File.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv::sfc_bytes {

// The bytes of the text up to its first zero byte that fit a field of
// fieldBytes (one byte stays for the terminator), never ending inside a
// character; copied into the zero-filled field. The writer hands the text
// as the file holds it (code-page bytes inside a CodePageBytesScope, where
// no double-byte character is cut); its written length decides the cut.
void PutText(unsigned char* field, size_t fieldBytes, const std::string& text);
// The text of a field: its bytes up to the first zero, at most fieldBytes.
std::string GetText(const unsigned char* field, size_t fieldBytes);
// Bytes from the file's position to its end (0 when unknown).
int64_t BytesLeft(const CFile& file);
// Whether count records of at least recordBytes each fit the bytes left.
bool CountFits(const CFile& file, int64_t count, int64_t recordBytes);

} // namespace qv::sfc_bytes
