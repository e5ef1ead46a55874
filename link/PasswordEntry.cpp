/*
 * Measures the text in code-page bytes before testing its digits, so a wrong length is reported
 * ahead of a wrong character.
 */
#include "link/PasswordEntry.h"

#include "platform/ByteString.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace qv {

int32_t PasswordEntryMessage(std::string_view text) {
    if (EncodedLength(text, SystemCodePage()) != kPasswordEntryLength) return kPasswordLengthText;
    if (!std::all_of(text.begin(), text.end(), IsHexDigit)) return kPasswordHexText;
    return 0;
}

} // namespace qv
