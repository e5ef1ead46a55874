// The operands of a ladder cell that the online monitor polls: plain devices,
// and computed operands (indexed devices and constants, bit-device groups),
// marked "#" when read as 32 bits and ";" for indexed timers and counters.
#include "core/ladder/CLadderProgram.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

bool StartsWithAny(const std::string& token, const char* letters) {
    return !token.empty() && std::string_view(letters).find(token[0]) != std::string_view::npos;
}

// The splitter hands mnemonics over as words of their own; an operand is a
// letter followed by a digit (K-5, and H constants with their hex digits).
bool IsOperandToken(const std::string& token) {
    if (token.size() < 2) return false;
    if (token[0] == 'H') return true;
    if (token[0] == 'K' && token[1] == '-') return true;
    return IsAsciiDigit(token[1]);
}

} // namespace

std::string CLadderProgram::CollectWatchOperands(const std::string& operandText,
                                                 std::vector<std::string>& plainDevices,
                                                 std::vector<std::string>& computedOperands,
                                                 int32_t doubleWord) {
    std::vector<std::string> all;
    ParseOperandList(operandText, all);
    std::vector<std::string> tokens;
    for (const std::string& token : all)
        if (IsOperandToken(token)) tokens.push_back(token);

    bool indexed = false;
    auto isIndex = [](const std::string& token) { return StartsWithAny(token, "VZ"); };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        const bool hasNext = i + 1 < tokens.size();
        const std::string next = hasNext ? tokens[i + 1] : std::string();
        if (StartsWithAny(token, "CDMSTWXY")) {
            plainDevices.push_back(token);
            if (isIndex(next)) {
                computedOperands.push_back(token);
                indexed = true;
            }
        } else if (token[0] == 'H') {
            if (!hasNext) continue;
            if (!isIndex(next)) return {};
            computedOperands.push_back(token);
            indexed = true;
        } else if (token[0] == 'K') {
            if (StartsWithAny(next, "MSXY")) {
                // A bit-device group such as K4M0.
                computedOperands.push_back(token + next);
                indexed = true;
                ++i;
            } else if (isIndex(next)) {
                computedOperands.push_back(token);
                indexed = true;
            } else if (hasNext) {
                return {};
            }
        } else if (isIndex(token)) {
            if (indexed && !computedOperands.empty()) {
                std::string& last = computedOperands.back();
                // A hexadecimal constant's digits C and D name no device.
                if (last[0] != 'H' && last.find_first_of("XYSMTCDW") != std::string::npos) {
                    const bool timerOrCounter = last.find_first_of("TC") != std::string::npos;
                    last += token;
                    if (doubleWord)
                        last = "#" + last;
                    else if (timerOrCounter)
                        last = ";" + last;
                } else if (last.find_first_of("KH") != std::string::npos) {
                    last += token;
                    if (doubleWord) last = "#" + last;
                }
            }
            plainDevices.push_back(doubleWord ? "#" + token : token);
        }
    }
    return {};
}

} // namespace qv
