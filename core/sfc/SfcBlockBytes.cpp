#include "core/sfc/SfcBlockBytes.h"

#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <cstring>
#include <string_view>

namespace qv::sfc_bytes {

void PutText(unsigned char* field, size_t fieldBytes, const std::string& text) {
    if (fieldBytes == 0) return;
    const std::string_view bytes(text.c_str(), std::strlen(text.c_str()));
    size_t length = FitToByteLength(bytes, fieldBytes - 1);
    if (length > fieldBytes - 1) {
        // A text in memory whose written form fits takes more bytes as it
        // is: the field holds what it is given, cut after a whole character.
        length = 0;
        while (length < bytes.size()) {
            const size_t next = length + ReadTextCharacter(bytes.substr(length)).length;
            if (next > fieldBytes - 1) break;
            length = next;
        }
    }
    std::memcpy(field, bytes.data(), length);
}

std::string GetText(const unsigned char* field, size_t fieldBytes) {
    const auto* chars = reinterpret_cast<const char*>(field);
    return std::string(chars, strnlen(chars, fieldBytes));
}

int64_t BytesLeft(const CFile& file) {
    const int64_t length = file.GetLength();
    const int64_t position = file.GetPosition();
    if (length < 0 || position < 0 || position > length) return 0;
    return length - position;
}

bool CountFits(const CFile& file, int64_t count, int64_t recordBytes) {
    if (count < 0) return false;
    return count * recordBytes <= BytesLeft(file);
}

} // namespace qv::sfc_bytes
