#include "controls/AutoCompleteMatcher.h"

namespace qv {

namespace {

bool IsWhiteSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

std::string UpperCaseSingleBytes(std::string_view text) {
    // No byte of a character beyond ASCII is an ASCII letter.
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return upper;
}

size_t AutoCompleteMatcher::CollectMatches(std::string_view prefix, std::vector<std::string>& matches,
                                           bool firstOnly) {
    matches.clear();
    size_t start = 0;
    while (start < prefix.size() && IsWhiteSpace(static_cast<unsigned char>(prefix[start])))
        ++start;
    prefix.remove_prefix(start);
    if (prefix.empty()) return 0;

    FirstCandidate();
    std::string candidate;
    while (NextCandidate(candidate)) {
        if (!IsMatch(prefix, candidate)) continue;
        matches.push_back(candidate);
        if (firstOnly) break;
    }
    return matches.size();
}

void AutoCompleteMatcher::FirstCandidate() {
    m_cursor = 0;
}

bool AutoCompleteMatcher::NextCandidate(std::string& candidate) {
    if (m_cursor >= candidates.size()) {
        candidate.clear();
        return false;
    }
    candidate = candidates[m_cursor++];
    return true;
}

bool AutoCompleteMatcher::IsMatch(std::string_view prefix, std::string_view candidate) const {
    return candidate.substr(0, prefix.size()) == prefix;
}

bool AutoCompleteMatcher::SkipCompletion(std::string_view text) const {
    // Without case, as the texts are matched: a completion shows the
    // candidate's upper case, and removing what it added must not bring it
    // back because the user had typed in lower case.
    const std::string previous = UpperCaseSingleBytes(m_previousText);
    return std::string_view(previous).substr(0, text.size()) == UpperCaseSingleBytes(text);
}

} // namespace qv
