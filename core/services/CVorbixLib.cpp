#include "core/services/CVorbixLib.h"

#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "core/services/ResourceStrings.h"
#include "core/statement/MathExpansion.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"

#include <dlfcn.h>

#include <array>
#include <string_view>
#include <vector>

namespace qv {
namespace {

// MATH statements are counted and encoded for the selected model.
int32_t SelectedModelMathStart() {
    const CControllerModel& model = CurrentModel();
    return MathTemporaryStart(model.ModelMode(), model.LastOrdinaryDataRegister());
}

// Longest parser line the library takes: 299 characters for validation, 99
// for counting and encoding (its buffers hold the line and a terminator).
constexpr size_t kValidationLineLimit = 299;
constexpr size_t kCountLineLimit = 99;
// Room for the library's code text; the longest statement takes 21 words.
constexpr size_t kCodeTextBufferSize = 512;

// The statement as the library reads it, NUL-terminated, or null when it is
// longer than 'limit'. The line is kept per thread, so that the statements of
// a compile or of a program being read, which all pass here, take no
// allocation each.
const char* ParserLine(const std::string& statement, size_t limit) {
    thread_local std::string line;
    PrepareParserLine(statement, line);
    return line.size() > limit ? nullptr : line.c_str();
}

// The statement as the library counts and encodes it.
const char* CountLine(const std::string& statement) {
    return ParserLine(statement, kCountLineLimit);
}

// Decoding: the nibble array holds 64 words; an instruction of 50 or more is refused.
constexpr size_t kNibbleWords = 64;
constexpr size_t kMaxDecodedWords = 49;

constexpr int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The digits of the library's code text, which may come in either case, by
// byte: their value, -1 for any other byte.
constexpr std::array<int8_t, 256> kCodeTextDigits = [] {
    std::array<int8_t, 256> digits{};
    for (int c = 0; c < 256; ++c) {
        const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c);
        digits[size_t(c)] = int8_t(HexValue(upper));
    }
    return digits;
}();

int CodeTextDigit(char c) {
    return kCodeTextDigits[uint8_t(c)];
}

std::unique_ptr<CVorbixLib>& Instance() {
    static std::unique_ptr<CVorbixLib> instance;
    return instance;
}

} // namespace

CVorbixLib::CVorbixLib() : CVorbixLib(ProgramLibraryPath(kVorbixLibraryFileName)) {}

CVorbixLib::CVorbixLib(std::string libraryPath) : m_path(std::move(libraryPath)) {
    LoadLib();
}

CVorbixLib::~CVorbixLib() {
    FreeLib();
}

void CVorbixLib::FreeLib() {
    if (m_module) dlclose(m_module);
    m_module = nullptr;
    m_parse = nullptr;
    m_count = nullptr;
    m_decode = nullptr;
}

void CVorbixLib::LoadLib() {
    FreeLib();
    m_module = dlopen(m_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_module) {
        Ui().MessageBox(ResourceString(kVorbixMissingMessageId), {}, MsgBox::Ok);
        return;
    }
    m_parse = reinterpret_cast<ParseBooleanStatementFn>(dlsym(m_module, "ParseBooleanStatement"));
    m_count = reinterpret_cast<GetInstSetNumFn>(dlsym(m_module, "GetInstSetNum"));
    m_decode = reinterpret_cast<CodeToBooleanFn>(dlsym(m_module, "CodeToBoolean"));
}

int32_t CVorbixLib::IsValidStatement(const std::string& statement) const {
    if (statement.empty() || !m_parse) return 0;
    const char* line = ParserLine(statement, kValidationLineLimit);
    if (!line) return 0;
    // Only the answer counts: the code text the library writes is not read.
    std::array<char, kCodeTextBufferSize> result;
    return m_parse(line, result.data()) >= 1 ? 1 : 0;
}

int32_t CVorbixLib::GetStepCount(const std::string& statement) const {
    if (IsMathFamilyStatement(statement)) {
        std::vector<std::string> parts;
        // An expression that cannot be expanded has no code.
        if (!SplitMathStatement(statement, parts, SelectedModelMathStart())) return 0;
        int32_t total = 0;
        for (const std::string& part : parts) {
            int32_t n = GetStepCount(part);
            if (n <= 0) return n;
            total += n;
        }
        return total;
    }
    if (!m_count) return 0;
    if (statement == "TRAN") return 1;
    const char* line = CountLine(statement);
    return line ? m_count(line) : 0;
}

int32_t CVorbixLib::EncodeStatement(const std::string& statement, uint8_t* out, size_t capacity) const {
    if (IsMathFamilyStatement(statement)) {
        std::vector<std::string> parts;
        if (!SplitMathStatement(statement, parts, SelectedModelMathStart())) return 0;
        int32_t total = 0;
        for (const std::string& part : parts) {
            size_t offset = 2 * size_t(total);
            if (offset > capacity) return 0;
            int32_t n = EncodeStatement(part, out + offset, capacity - offset);
            if (n < 1) return n;
            total += n;
        }
        return total;
    }
    if (!m_parse) return 0;
    const char* line = CountLine(statement);
    if (!line) return 0;
    // The library writes the code text and its terminator only on success;
    // the last byte bounds the text whatever it wrote.
    std::array<char, kCodeTextBufferSize> result;
    result.front() = 0;
    int32_t words = m_parse(line, result.data());
    if (words < 1) return words;
    result.back() = 0;
    const std::string_view code(result.data());
    if (code.empty()) return words;

    size_t bytes = (code.size() + 1) / 2;
    if (bytes > capacity) return 0;
    for (size_t k = 0; 2 * k < code.size(); ++k) {
        int high = CodeTextDigit(code[2 * k]);
        int low = 2 * k + 1 < code.size() ? CodeTextDigit(code[2 * k + 1]) : 0;
        if (high < 0 || low < 0) return 0;
        out[k] = uint8_t(high << 4 | low);
    }
    return words;
}

int32_t CVorbixLib::DecodeInstruction(const uint8_t* code, size_t wordsAvailable, std::string& text) const {
    text.clear();
    if (!m_decode || wordsAvailable == 0) return 0;
    auto firstByte = [&](size_t word) { return code[2 * word]; };
    const uint8_t b0 = firstByte(0);
    size_t words = 1;
    if (b0 >= 0xC0) return 0;
    if (b0 == 0x0E || b0 == 0x0F) {
        size_t n = code[1] & 0x0F;
        if (n == 5) n = 4;
        if (n == 9) n = 8;
        words = 1 + n;
    } else if (b0 >= 0x92 && b0 <= 0x97) {
        // Up to and including the first later word that begins with 0x0C.
        while (true) {
            if (words >= wordsAvailable) return 0;
            ++words;
            if (firstByte(words - 1) == 0x0C) break;
            if (words > kMaxDecodedWords) return 0;
        }
    } else {
        while (words < wordsAvailable && firstByte(words) >= 0xC0 && words <= kMaxDecodedWords)
            ++words;
    }
    if (words > kMaxDecodedWords || words > wordsAvailable) return 0;

    unsigned char nibbles[kNibbleWords * 4] = {};
    for (size_t w = 0; w < words; ++w) {
        nibbles[4 * w] = code[2 * w] >> 4;
        nibbles[4 * w + 1] = code[2 * w] & 0x0F;
        nibbles[4 * w + 2] = code[2 * w + 1] >> 4;
        nibbles[4 * w + 3] = code[2 * w + 1] & 0x0F;
    }
    char buffer[256] = {};
    if (m_decode(nibbles, int(words), buffer) != 0) return 0;
    buffer[sizeof buffer - 1] = 0;
    text = buffer;
    return int32_t(words);
}

CVorbixLib& GetVorbixLib() {
    std::unique_ptr<CVorbixLib>& instance = Instance();
    if (!instance) instance = std::make_unique<CVorbixLib>();
    return *instance;
}

void ReplaceVorbixLib(std::unique_ptr<CVorbixLib> lib) {
    Instance() = std::move(lib);
}

} // namespace qv
