/*
 * Replaces a device in an operand text by trying plain substring replacements and keeping those
 * that the operand parser confirms. The text is cut at blanks, each word holding the device goes
 * through ReplaceInWord, and the blanks are copied unchanged. Tokens is the shared yardstick for
 * both the search and the check.
 */
#include "editors/ladder/DeviceTokenReplace.h"

#include "core/statement/StatementText.h"

#include <vector>

namespace qv {

namespace {

std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    ParseOperandList(text, tokens);
    return tokens;
}

// True when 'after' is 'before' with exactly one token oldDevice turned into
// newDevice.
bool OneTokenReplaced(const std::vector<std::string>& before, const std::vector<std::string>& after,
                      const std::string& oldDevice, const std::string& newDevice) {
    // A replacement that splits or joins tokens changes their count and is refused.
    if (before.size() != after.size()) return false;
    int differences = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        if (before[i] != oldDevice || after[i] != newDevice) return false;
        ++differences;
    }
    // Candidates are made one occurrence at a time, so a genuine replacement changes a single
    // token.
    return differences == 1;
}

// One blank-free word: each occurrence of oldDevice that stands for a whole
// token is replaced.
std::string ReplaceInWord(std::string word, const std::string& oldDevice, const std::string& newDevice) {
    size_t from = 0;
    while (from < word.size()) {
        const size_t at = word.find(oldDevice, from);
        if (at == std::string::npos) break;
        std::string candidate = word;
        candidate.replace(at, oldDevice.size(), newDevice);
        // For D1 to D5 in "D10" the candidate is "D50"; the differing token was D10, not D1, so
        // the candidate is dropped.
        if (OneTokenReplaced(Tokens(word), Tokens(candidate), oldDevice, newDevice)) {
            word = std::move(candidate);
            // Continues behind the inserted text, so the new device is not searched for the old
            // one.
            from = at + newDevice.size();
        } else {
            // Moves on by one character only, so that an overlapping later occurrence is still
            // found.
            from = at + 1;
        }
    }
    return word;
}

} // namespace

bool TextUsesDevice(const std::string& text, const std::string& device) {
    for (const std::string& token : Tokens(text))
        if (token == device) return true;
    return false;
}

std::string ReplaceDeviceTokens(const std::string& text, const std::string& oldDevice,
                                const std::string& newDevice) {
    if (oldDevice.empty() || oldDevice == newDevice) return text;
    std::string result;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ') {
            result += text[pos++];
            continue;
        }
        size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(pos, end - pos);
        result += TextUsesDevice(word, oldDevice) ? ReplaceInWord(word, oldDevice, newDevice) : word;
        pos = end;
    }
    return result;
}

} // namespace qv
