#pragma once
// The statement file of a program write: one statement per line, lines
// ended by CR LF, an optional comment from "//" to the end of the line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::vorbix {

inline constexpr size_t kMaxStatementFileBytes = 65536;
inline constexpr size_t kMaxProgramWords = 16384;

enum class ProgramFileStatus {
    Ok,
    CannotRead,
    TooLarge,          // more than kMaxStatementFileBytes
    BlankStatement,    // a line of white space before its comment
    RejectedStatement, // a statement the encoder refuses
    ProgramTooLong,    // more than kMaxProgramWords
};

// A line in the encoder's form: trimmed, runs of blanks and tabs as one
// comma, upper case. An "ASC " statement keeps its blanks and the case of
// its text.
std::string PrepareStatementText(std::string_view line);

// Appends the code words of a prepared statement, high byte first; returns
// the encoder's result.
int32_t EncodeStatementToBytes(std::string_view text, int32_t mode, std::vector<uint8_t>& code);

// Reads and encodes a whole statement file. Nothing is half-done: on any
// refusal the status says why and code must not be used.
ProgramFileStatus BuildProgramCode(const char* path, int32_t mode, std::vector<uint8_t>& code);

} // namespace qv::vorbix
