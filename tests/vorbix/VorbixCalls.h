#pragma once
// Calls into the conversion library as its users make them, with the code
// words written as text ("A030 C10A C100") for readable case tables.
#include "vorbix/Vorbix.h"

#include <climits>
#include <cstdint>
#include <string>
#include <utility>

namespace qv::test {

// Sets the model-series mode for the scope and puts back the mode at load.
class ModeScope {
public:
    explicit ModeScope(int32_t mode) { ChangeModeSerial(mode); }
    ~ModeScope() { ChangeModeSerial(5); }
    ModeScope(const ModeScope&) = delete;
    ModeScope& operator=(const ModeScope&) = delete;
};

struct Encoded {
    int32_t result;
    std::string words; // blank-separated, upper case; empty unless result >= 1
};

Encoded EncodeInMode(const std::string& statement, int32_t mode);

struct Decoded {
    int32_t result;
    std::string text; // the text buffer after the call (it starts as kUntouched)
};

inline const std::string kUntouched = "<untouched>";

inline constexpr int32_t kAllWords = INT32_MIN;

// Decodes blank-separated hexadecimal words; kAllWords passes their number.
Decoded DecodeWords(const std::string& words, int32_t wordCount = kAllWords);

// The statement's blank form: commas become blanks.
std::string BlankForm(std::string statement);

// A decoded text as the encoder takes it: blanks become commas, except in an
// "ASC " statement, which the encoder reads with its blanks.
std::string EncoderForm(std::string text);

} // namespace qv::test
