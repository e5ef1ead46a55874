/*
 * Wraps the library's character-buffer calls in strings for the test tables. Encoding sets the
 * mode for one call and cuts the resulting hexadecimal text into words; decoding turns words back
 * into one nibble per byte.
 */
#include "VorbixCalls.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace qv::test {

Encoded EncodeInMode(const std::string& statement, int32_t mode) {
    ModeScope scope(mode);
    char code[200] = {};
    // Runs while scope is alive, so the mode is still in force.
    Encoded e{ParseBooleanStatement(statement.c_str(), code), {}};
    if (e.result < 1) return e;
    const std::string text(code);
    for (size_t i = 0; i < text.size(); i += 4) {
        if (i) e.words += ' ';
        for (char c : text.substr(i, 4))
            e.words += char(std::toupper(static_cast<unsigned char>(c)));
    }
    return e;
}

Decoded DecodeWords(const std::string& words, int32_t wordCount) {
    std::vector<uint8_t> nibbles;
    std::istringstream in(words);
    std::string w;
    int32_t n = 0;
    while (in >> w) {
        for (char c : w)
            nibbles.push_back(uint8_t(std::stoi(std::string(1, c), nullptr, 16)));
        ++n;
    }
    char text[100] = {};
    // The marker lets a test see whether the call wrote any text; the zeroed buffer supplies its
    // terminator.
    kUntouched.copy(text, kUntouched.size());
    Decoded d{CodeToBoolean(nibbles.data(), wordCount == kAllWords ? n : wordCount, text), {}};
    d.text = text;
    return d;
}

std::string BlankForm(std::string statement) {
    for (char& c : statement)
        if (c == ',') c = ' ';
    return statement;
}

std::string EncoderForm(std::string text) {
    if (text.rfind("ASC ", 0) == 0) return text;
    for (char& c : text)
        if (c == ' ') c = ',';
    return text;
}

} // namespace qv::test
