#include "document/FindAllText.h"

#include "core/catalogue/InstrCatalogue.h"
#include "core/services/CVorbixLib.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"

namespace qv {

namespace {

// The text operand of ASC is a fixed eight-character field.
constexpr size_t kAscTextWidth = 8;

std::string_view FirstWord(std::string_view text) {
    return text.substr(0, text.find(' '));
}

} // namespace

std::string NormalizeFindAllText(std::string_view text) {
    if (text.find(' ') == std::string_view::npos || ToUpper(FirstWord(text)) != "ASC")
        return ToUpper(Trim(text));
    const std::string trimmed = TrimRight(text);
    const size_t first = trimmed.find(' ');
    const size_t last = trimmed.rfind(' ');
    if (first == std::string::npos || first == last) return "ASC";
    std::string operand = trimmed.substr(first + 1, last - first - 1);
    // Cut whole characters only, then pad with blanks to the field's width
    // (a double-byte character takes two of its bytes).
    operand.resize(FitToByteLength(operand, kAscTextWidth));
    operand.append(kAscTextWidth - EncodedLength(operand, SystemCodePage()), ' ');
    return "ASC " + operand + " " + ToUpper(std::string_view(trimmed).substr(last + 1));
}

bool LibraryAcceptsStatement(const std::string& statement) {
    return GetVorbixLib().IsValidStatement(statement) == 1;
}

bool IsSearchedAsStatement(const std::string& text, const StatementCheck& isValidStatement) {
    return isValidStatement(text) || FindMnemonic(text) >= 0;
}

bool KeepsAscForm(const std::string& text, const StatementCheck& isValidStatement) {
    return FirstWord(text) == "ASC" && isValidStatement(text);
}

} // namespace qv
