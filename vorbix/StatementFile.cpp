/*
 * Turns a statement file into one run of code bytes. The file is read whole under a size limit and
 * cut at CR LF; each line loses its comment, is rewritten in comma form and encoded, and its bytes
 * join the same vector. The first refusal ends the work, with the bytes of earlier statements
 * still in the vector.
 */
#include "vorbix/StatementFile.h"

#include "vorbix/CodeWords.h"
#include "vorbix/StatementEncoder.h"

#include <cstdio>
#include <memory>

namespace qv::vorbix {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsWhiteSpace(char c) {
    return IsBlank(c) || c == '\r' || c == '\n';
}
// Changes only a to z, whatever the locale.
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// The result is a view into the caller's text and lives no longer than it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhiteSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsWhiteSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Expects trimmed text. A tab after ASC does not count, so such a line takes the comma form.
bool IsAscStatement(std::string_view s) {
    return s.size() > 4 && Upper(s[0]) == 'A' && Upper(s[1]) == 'S' && Upper(s[2]) == 'C' && s[3] == ' ';
}

bool ReadWholeFile(const char* path, std::string& text, ProgramFileStatus& status) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path, "rb"), &std::fclose);
    if (!f) {
        status = ProgramFileStatus::CannotRead;
        return false;
    }
    // One byte more than allowed tells a file that is too large.
    text.resize(kMaxStatementFileBytes + 1);
    const size_t n = std::fread(text.data(), 1, text.size(), f.get());
    // A short count may just mean the end of the file; ferror tells a failed read apart.
    if (std::ferror(f.get())) {
        status = ProgramFileStatus::CannotRead;
        return false;
    }
    if (n > kMaxStatementFileBytes) {
        status = ProgramFileStatus::TooLarge;
        return false;
    }
    text.resize(n);
    return true;
}

} // namespace

std::string PrepareStatementText(std::string_view line) {
    const std::string_view s = Trim(line);
    std::string out;
    out.reserve(s.size());
    if (IsAscStatement(s)) {
        // The encoder's ASC form: "ASC", the text as written, the destination.
        const size_t lastBlank = s.rfind(' ');
        // "asc Ab d10" becomes "ASC Ab D10".
        for (size_t i = 0; i < s.size(); ++i)
            out += (i < 3 || i > lastBlank) ? Upper(s[i]) : s[i];
        return out;
    }
    // "mov  k5, d0" becomes "MOV,K5,D0": a blank after a comma adds no second one.
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsBlank(s[i])) {
            if (out.empty() || out.back() != ',') out += ',';
            continue;
        }
        out += Upper(s[i]);
    }
    return out;
}

int32_t EncodeStatementToBytes(std::string_view text, int32_t mode, std::vector<uint8_t>& code) {
    CodeWords words;
    const int32_t result = EncodeStatement(text, mode, words);
    // The loop tests the result as well, so a refused statement appends nothing.
    for (int32_t i = 0; result >= 1 && i < words.count; ++i) {
        code.push_back(uint8_t(words.word[i] >> 8));
        code.push_back(uint8_t(words.word[i] & 0xFF));
    }
    return result;
}

ProgramFileStatus BuildProgramCode(const char* path, int32_t mode, std::vector<uint8_t>& code) {
    code.clear();
    std::string file;
    ProgramFileStatus status = ProgramFileStatus::Ok;
    if (path == nullptr || !ReadWholeFile(path, file, status))
        return path ? status : ProgramFileStatus::CannotRead;
    std::string_view rest = file;
    while (!rest.empty()) {
        const size_t end = rest.find("\r\n");
        // Without a further CR LF, end is npos and the last line is the whole rest.
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        line = line.substr(0, line.find("//"));
        // Skips empty lines and lines that begin with their comment; a line of white space goes on
        // and ends as BlankStatement.
        if (line.empty()) continue;
        const std::string statement = PrepareStatementText(line);
        if (statement.empty()) return ProgramFileStatus::BlankStatement;
        if (EncodeStatementToBytes(statement, mode, code) < 1) return ProgramFileStatus::RejectedStatement;
        // Two bytes per word, so exactly kMaxProgramWords words still pass.
        if (code.size() > 2 * kMaxProgramWords) return ProgramFileStatus::ProgramTooLong;
    }
    return ProgramFileStatus::Ok;
}

} // namespace qv::vorbix
