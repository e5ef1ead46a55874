#pragma once
// The Modbus ASCII form of frames for the test peers, written apart from the
// link's own so that tests do not check the link's conversion with itself.
#include <cstdint>
#include <string>
#include <vector>

namespace qv::test {

// ":" + two upper-case hexadecimal digits per byte + LRC + CR LF, of a
// binary frame without its CRC.
std::string AsciiFrameOf(const std::vector<uint8_t>& bytes);
// The bytes of an ASCII frame (":" ... CR LF) without its LRC; false when
// the text is not of that shape or its LRC is wrong.
bool DecodeAsciiFrame(const std::string& text, std::vector<uint8_t>& bytes);
// The binary frame with its CRC-16 appended, low byte first.
std::vector<uint8_t> WithCrc(std::vector<uint8_t> bytes);

} // namespace qv::test
