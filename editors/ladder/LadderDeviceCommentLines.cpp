#include "editors/ladder/LadderDeviceCommentLines.h"

#include "platform/ByteString.h"
#include "platform/CodePage.h"

namespace qv {

namespace {

bool Lead(char c) {
    return IsLeadByte(static_cast<unsigned char>(c));
}

// Steps over whole characters from the start until at least 'limit' bytes.
size_t StepTo(std::string_view text, size_t limit) {
    size_t p = 0;
    while (p < limit)
        p += Lead(text[p]) ? 2 : 1;
    return p;
}

} // namespace

std::vector<std::string> SplitDeviceCommentLines(std::string_view comment, int32_t cellKind) {
    std::vector<std::string> lines;
    const size_t perLine = cellKind == 2 ? 14 : 10;
    size_t length = comment.size();
    auto lineCount = [&] { return (length + perLine - 1) / perLine; };
    size_t n = lineCount();
    std::string rest(comment);
    for (size_t i = 0; i < n; ++i) {
        rest = Trim(rest);
        size_t take = rest.size();
        if (i + 1 < n) {
            if (cellKind == 2) {
                if (rest.size() > 13 && Lead(rest[13])) {
                    ++length;
                    n = lineCount();
                    take = StepTo(rest, 13);
                } else {
                    take = std::min<size_t>(14, rest.size());
                }
            } else if (cellKind == 11 || cellKind == 12 || cellKind == 15) {
                if (rest.size() >= 10 && Lead(rest[9])) {
                    ++length;
                    n = lineCount();
                    take = StepTo(rest, 9);
                } else {
                    take = std::min<size_t>(10, rest.size());
                }
            } else if (rest.size() >= 10 && Lead(rest[9])) {
                take = StepTo(rest, 9);
                if (take == 9) {
                    ++length;
                    n = lineCount();
                }
            } else {
                take = std::min<size_t>(10, rest.size());
            }
        }
        take = std::min(take, rest.size());
        lines.push_back(rest.substr(0, take));
        rest.erase(0, take);
    }
    return lines;
}

} // namespace qv
