#pragma once
// The controller's document texts as the controller keeps them: 130 texts
// numbered 1 to 130, each 20 bytes in 10 holding registers (two characters a
// register, the first in the high byte) at 19198 + 10 * number. Also the
// number list of the document dialog, the alignment of a text in its 20
// bytes, and the password levels at which the document transfers ask.
#include "platform/CodePage.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr int32_t kDocumentCount = 130;
inline constexpr size_t kDocumentBytes = 20;
inline constexpr int32_t kDocumentRegisters = 10;
inline constexpr uint16_t kDocumentBaseAddress = 0x4B08; // document 1
inline constexpr int32_t kOutOfRangeText = 61577;        // "越界!"

// The first register of document number (1-130).
inline constexpr uint16_t DocumentAddress(int32_t number) {
    return uint16_t(19198 + 10 * number);
}

using DocumentField = std::array<uint8_t, kDocumentBytes>;
// The text (bytes of code page 'cp') in 20 bytes filled with blanks; a
// longer text is cut, never inside a double-byte character.
DocumentField DocumentTextField(std::string_view text, CodePage cp);
// The text of 20 bytes read back, as the controller keeps it: up to the
// first zero byte (all 20 when none is zero).
std::string DocumentTextOfField(const uint8_t* bytes);

// The document numbers of the dialog's number field: items cut at ",", an
// item "a~b" adding a, a + 1, ..., b (none when b < a), any other item its
// decimal value. 0 with the numbers in order, or 61577 "越界!" for a
// character other than a digit, "," or "~", and for a number outside 1-130
// (an empty item counts as 0), with no numbers then.
int32_t ParseDocumentNumbers(std::string_view text, std::vector<int32_t>& numbers);

enum class DocumentAlignment { Left, Center, Right };
// The text trimmed of leading and trailing blanks, then placed in 20 bytes
// as the project's code page writes it (a double-byte character takes two);
// an empty or 20-byte-or-longer result stays as trimmed.
std::string AlignDocumentText(std::string_view text, DocumentAlignment alignment);

// The password levels at which a document transfer asks: the write at 1
// and 3 (level 2 allows it), the read at 1; a stored level (1024-1279) with
// the same low byte while the document has not unlocked the controller.
bool DocumentWriteLevelAsks(int32_t level, int32_t passwordUnlocked);
bool DocumentReadLevelAsks(int32_t level, int32_t passwordUnlocked);

} // namespace qv
