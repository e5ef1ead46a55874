#include "vorbix/DecodedTextCheck.h"

#include "vorbix/CodeWords.h"
#include "vorbix/StatementEncoder.h"
#include "vorbix/TextBuffer.h"

namespace qv::vorbix {

int32_t CheckDecodedText(std::string_view text, int32_t mode) {
    // The encoder's form: operands separated by commas, except in an "ASC "
    // statement, which it reads with its blanks (its text may hold blanks).
    char form[TextBuffer::kCapacity];
    if (text.empty() || text.size() > sizeof form) return -2;
    const bool asc = text.substr(0, 4) == "ASC ";
    for (size_t i = 0; i < text.size(); ++i)
        form[i] = (!asc && text[i] == ' ') ? ',' : text[i];
    CodeWords words;
    const int32_t result = EncodeStatement(std::string_view(form, text.size()), mode, words);
    return result >= 1 ? 0 : result == 0 ? -1 : -2;
}

} // namespace qv::vorbix
