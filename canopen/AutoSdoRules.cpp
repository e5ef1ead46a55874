/*
 * Converts SDO data between its stored and its typed byte order and checks typed entries.
 * CheckSdoEntry reverses the typed bytes for storage and ShownSdoData reverses them back, so an
 * accepted entry reads the same again, except that single digits gain a zero and extra blanks go.
 * A refusal comes back as a fault, which SdoEntryFaultMessage turns into a text number.
 */
#include "canopen/AutoSdoRules.h"

#include <vector>

namespace qv {

namespace {

constexpr int32_t kEmptySdoIndexText = 63018;
constexpr int32_t kEmptySdoSubIndexText = 63019;
constexpr int32_t kEmptySdoDataText = 62965;
constexpr int32_t kBadSdoDataText = 62966;

bool IsSdoHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

} // namespace

AutoSdoEntry DefaultAutoSdo() {
    return {"0000", "00", 1, ""};
}

std::string ShownSdoData(const std::string& stored) {
    std::string shown;
    size_t end = stored.size();
    while (end > 0) {
        // With an odd length the last piece is a single character; the test keeps the unsigned end
        // - 2 from wrapping.
        const size_t start = end >= 2 ? end - 2 : 0;
        if (!shown.empty()) shown += ' ';
        shown += stored.substr(start, end - start);
        end = start;
    }
    return shown;
}

int32_t SdoEntryFaultMessage(SdoEntryFault fault) {
    switch (fault) {
    case SdoEntryFault::EmptyIndex:
        return kEmptySdoIndexText;
    case SdoEntryFault::EmptySubIndex:
        return kEmptySdoSubIndexText;
    case SdoEntryFault::EmptyData:
        return kEmptySdoDataText;
    case SdoEntryFault::BadData:
        return kBadSdoDataText;
    case SdoEntryFault::None:
        break;
    }
    return 0;
}

SdoEntryFault CheckSdoEntry(const std::string& index, const std::string& subIndex, int32_t length,
                            const std::string& shownData, std::string& storedData) {
    if (index.empty()) return SdoEntryFault::EmptyIndex;
    if (subIndex.empty()) return SdoEntryFault::EmptySubIndex;
    if (shownData.empty()) return SdoEntryFault::EmptyData;
    std::vector<std::string> bytes;
    size_t at = 0;
    while (at < shownData.size()) {
        while (at < shownData.size() && shownData[at] == ' ')
            ++at;
        if (at == shownData.size()) break;
        const size_t end = std::min(shownData.find(' ', at), shownData.size());
        std::string byte = shownData.substr(at, end - at);
        // With at most two characters, the first and the last are all of them. Lower case is
        // refused: "1F" passes, "1f" does not.
        if (byte.size() > 2 || !IsSdoHexDigit(byte[0]) || !IsSdoHexDigit(byte.back()))
            return SdoEntryFault::BadData;
        if (byte.size() == 1) byte.insert(byte.begin(), '0');
        bytes.push_back(byte);
        at = end;
    }
    // Blanks alone hold no byte: the data is empty after all.
    if (bytes.empty()) return SdoEntryFault::EmptyData;
    // Fewer bytes than length are accepted as they are, without padding.
    if (int32_t(bytes.size()) > length) return SdoEntryFault::BadData;
    // Written only after every check, so a refused entry leaves storedData as it was. "A 1 FF" is
    // stored as "FF010A".
    storedData.clear();
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it)
        storedData += *it;
    return SdoEntryFault::None;
}

} // namespace qv
