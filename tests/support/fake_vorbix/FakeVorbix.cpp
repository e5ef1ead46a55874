// Stand-in conversion library for tests. A statement in comma form is
// accepted unless it is empty (-2), its mnemonic is "BAD" or "TRAN" or has a
// lower-case letter, or the line holds "=" outside the operator of a
// comparison (LD=, DAND<=, OR>= ...) (-1), or an operand is "??" (0). An accepted
// statement takes 1 word with at most one operand, else 1 + 2 x operands
// (MOV,K10,D0 takes 5, as the real library counts it). Its code text is
// lower-case hexadecimal: 9fNN (NN the operand count), then c1KK per further word.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// [D]LD, [D]AND or [D]OR, an optional P, then a comparison operator.
bool IsComparisonMnemonic(const std::string& mnemonic) {
    std::string rest = mnemonic;
    if (!rest.empty() && rest[0] == 'D') rest.erase(0, 1);
    for (const char* connection : {"LD", "AND", "OR"}) {
        const std::string c = connection;
        if (rest.compare(0, c.size(), c) != 0) continue;
        std::string op = rest.substr(c.size());
        if (!op.empty() && op[0] == 'P') op.erase(0, 1);
        return op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=";
    }
    return false;
}

int Answer(const char* line, char* result) {
    std::string text(line);
    if (text.empty()) return -2;
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    const std::string& mnemonic = fields[0];
    if (mnemonic.empty()) return -2;
    if (mnemonic == "BAD" || mnemonic == "TRAN") return -1;
    if (text.find('=') != std::string::npos && !IsComparisonMnemonic(mnemonic)) return -1;
    for (size_t i = 1; i < fields.size(); ++i)
        if (fields[i].find('=') != std::string::npos) return -1;
    for (char c : mnemonic)
        if (std::islower(static_cast<unsigned char>(c))) return -1;
    for (size_t i = 1; i < fields.size(); ++i)
        if (fields[i] == "??" || fields[i].empty()) return 0;
    int operands = int(fields.size()) - 1;
    int words = operands <= 1 ? 1 : 1 + 2 * operands;
    if (result) {
        std::string code;
        char word[8];
        std::snprintf(word, sizeof word, "9f%02x", operands & 0xFF);
        code += word;
        for (int k = 1; k < words; ++k) {
            std::snprintf(word, sizeof word, "c1%02x", k & 0xFF);
            code += word;
        }
        std::memcpy(result, code.c_str(), code.size() + 1);
    }
    return words;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int ParseBooleanStatement(const char* line, char* result) {
    return Answer(line, result);
}

__attribute__((visibility("default"))) int GetInstSetNum(const char* line) {
    char scratch[200] = {};
    return Answer(line, scratch);
}

// Writes "WORDS n" for n words; refuses (-2) an instruction whose first digit is B.
__attribute__((visibility("default"))) int CodeToBoolean(const unsigned char* nibbles, int wordCount,
                                                         char* text) {
    if (nibbles[0] == 0xB) return -2;
    std::snprintf(text, 100, "WORDS %d", wordCount);
    return 0;
}
}
