#pragma once
// How the values of an EDS file's entries are read: numbers written in
// decimal or with a "0x" prefix, identity texts, COB-IDs written relative to
// the node id, the hexadecimal numbers in section names, and the byte size
// of a data type.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// "0x..." (any case) in hexadecimal, else the leading decimal number (0 when
// the text does not start with one, as for "$NODEID+..."). Both are taken
// as 32-bit values, so "0xFFFFFFFF" and "4294967295" are -1.
int32_t EdsNumber(std::string_view value);

// An identity value (device type, vendor id, product code, revision) as
// eight hexadecimal digits: a "0x" value keeps its digits as written (the
// last eight, zeros in front); a decimal value is its number ("401" is
// 00000191).
std::string EdsIdentity(std::string_view value);

// A COB-ID value: the sum of its terms joined by "+" other than $NODEID, each
// read as EdsNumber, so "$NODEID+0x180", "0x180+$NODEID" and "0x180" are
// all 0x180.
int32_t EdsCobId(std::string_view value);

// Whether a COB-ID value is written relative to the node id: one of its
// terms joined by "+" is $NODEID (any letter case).
bool EdsNodeRelative(std::string_view value);

// The leading hexadecimal digits of text as a number (0 when there are
// none); saturates at 0xFFFFFFFF.
uint32_t EdsHex(std::string_view text);

// A line of an EDS file up to its first zero byte: what follows a zero is
// no part of any name or value.
std::string_view EdsLineText(std::string_view line);

// The byte size of an EDS DataType (the integer types of 1 to 8 bytes); 0
// for any other type, whose size the reader does not know.
int32_t EdsDataTypeSize(int32_t dataType);

} // namespace qv
