#pragma once
// Hexadecimal fields of the CANopen dialogs: what an edit keeps while the
// user types, and reading a COB-ID back from its text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace qv {

// The value of one hexadecimal digit (either case), or -1 for another character.
int32_t ParseHexDigit(char c);

// The text an edit keeps after a change: upper-cased, or nothing when it
// holds a character other than 0-9 and A-F (and blanks where allowed) or is
// longer than maxLength.
std::optional<std::string> FilterHexInput(const std::string& text, size_t maxLength, bool allowBlank);

// The number of the hexadecimal digits at the start of the text (reading
// stops at the first other character; none gives 0).
uint32_t LeadingHexValue(const std::string& text);

// A COB-ID text as the PDO properties and the master's SYNC give it back:
// its leading hexadecimal digits, accepted only from 1 to 7FE
// (IsValidCobId).
std::optional<int32_t> CobIdFromText(const std::string& text);

} // namespace qv
