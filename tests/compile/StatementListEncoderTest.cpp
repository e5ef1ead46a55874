// The statement-list encoder over the stand-in library: LD X0 is one word
// 9F01, MOV K10 D0 five words 9F02 C101 C102 C103 C104, "MOV ?? D0" has no
// code.
#include "compile/StatementListEncoder.h"
#include "support/FakeVorbix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace qv {
namespace {

// Turns plain texts into the encoder's input, one entry per text. A first character of '*', ';' or
// '<' gives a LineComment with -1 in front; any other text, the empty one included, gives a
// Statement with 0. Since comments keep their place, an entry's index equals the index of its text
// in the table row.
std::vector<TextEntry> StatementListEncoderSteps(const std::vector<std::string>& texts) {
    std::vector<TextEntry> steps;
    for (const std::string& text : texts) {
        const bool comment = !text.empty() && (text[0] == '*' || text[0] == ';' || text[0] == '<');
        steps.push_back(
            {comment ? -1 : 0, comment ? TextEntryKind::LineComment : TextEntryKind::Statement, text, 0});
    }
    return steps;
}

// The words written, as four-digit hexadecimal texts.
std::vector<std::string> Words(const uint8_t* code, size_t words) {
    std::vector<std::string> out;
    for (size_t w = 0; w < words; ++w) {
        char text[8];
        // The high byte comes first, so bytes 9F 01 read as "9F01" and a row's words also check
        // the byte order. No length is checked here: the caller must ask for no more than the
        // array holds.
        std::snprintf(text, sizeof text, "%02X%02X", code[2 * w], code[2 * w + 1]);
        out.push_back(text);
    }
    return out;
}

// One table row: the input, two separate limits and the state expected after the call. The smaller
// limit wins: with a capacity of 100 words but 4 bytes, two LD statements fit and the third
// overflows at position 2.
struct EncodeCase {
    const char* name;
    std::vector<std::string> statements;
    // Counted from the start of the buffer, not from startPosition: starting at 2 with a capacity
    // of 2 leaves no room.
    int32_t capacityWords;
    size_t bufferBytes; // the span handed over; the array behind it is larger
    // A word index. Starting at 3 leaves words 0 to 2 zero, writes word 3 and ends at 4.
    int32_t startPosition;
    int32_t status;
    // After a failure this is the end of the last statement that went in whole. With a capacity of
    // 5, LD takes word 0 and MOV would need 1 + 5 = 6 words, so the position stays at 1 and no
    // word of MOV is written.
    int32_t position;
    // Index into statements, comments counted, or -1 when all were encoded. A statement without
    // code is reported as Refused even when there is no room left for it either.
    int32_t failedIndex;
    std::vector<std::string> words; // the first words of the buffer afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EncodeCase; without it a failing row would be printed as raw bytes.
void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.name;
}

class EncodeTable : public ::testing::TestWithParam<EncodeCase> {
protected:
    // GoogleTest builds a new fixture for each row, so this object exists before the test body
    // starts and goes after it ends.
    test::ScopedFakeVorbix vorbix;
};

TEST_P(EncodeTable, WritesWithinCapacityAndBuffer) {
    const EncodeCase& c = GetParam();
    // Bytes past the span are a guard: the encoder must never touch them.
    std::array<uint8_t, 64> buffer;
    buffer.fill(0xEE);
    // The span starts as zeros, unlike the guard bytes, so an expected "0000" shows a word left
    // unwritten. bufferBytes may not exceed the 64 bytes of the array.
    std::fill_n(buffer.begin(), c.bufferBytes, 0);
    int32_t position = c.startPosition;
    // Neither -1 nor a possible index, so the check below also proves that the encoder sets the
    // value on success.
    int32_t failed = -7;
    EXPECT_EQ(EncodeStatementList(StatementListEncoderSteps(c.statements), std::span(buffer.data(), c.bufferBytes),
                                  c.capacityWords, position, failed),
              c.status);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(failed, c.failedIndex);
    EXPECT_EQ(Words(buffer.data(), c.words.size()), c.words);
    for (size_t i = c.bufferBytes; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], 0xEE) << "byte " << i << " past the buffer";
}

// The lambda at the end makes each row's name the test's name, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Statements, EncodeTable,
    ::testing::Values(EncodeCase{"CommentsCarryNoCode",
                                 {"LD X0", "* a note", ";X0=start", "MOV K10 D0"},
                                 10,
                                 20,
                                 0,
                                 EncodeStatus::Encoded,
                                 6,
                                 -1,
                                 {"9F01", "9F02", "C101", "C102", "C103", "C104", "0000"}},
                      EncodeCase{"FillsCapacityExactly",
                                 {"LD X0", "MOV K10 D0"},
                                 6,
                                 20,
                                 0,
                                 EncodeStatus::Encoded,
                                 6,
                                 -1,
                                 {"9F01", "9F02", "C101", "C102", "C103", "C104", "0000"}},
                      EncodeCase{"OneWordOverCapacity",
                                 {"LD X0", "MOV K10 D0"},
                                 5,
                                 20,
                                 0,
                                 EncodeStatus::Overflow,
                                 1,
                                 1,
                                 {"9F01", "0000", "0000", "0000", "0000", "0000"}},
                      EncodeCase{"BufferSmallerThanCapacity",
                                 {"LD X0", "LD X1", "LD X2"},
                                 100,
                                 4,
                                 0,
                                 EncodeStatus::Overflow,
                                 2,
                                 2,
                                 {"9F01", "9F01"}},
                      EncodeCase{"RefusedStatement",
                                 {"LD X0", "MOV ?? D0", "LD X1"},
                                 10,
                                 20,
                                 0,
                                 EncodeStatus::Refused,
                                 1,
                                 1,
                                 {"9F01", "0000"}},
                      EncodeCase{"RefusedEvenWithoutRoom",
                                 {"LD X0", "MOV ?? D0"},
                                 1,
                                 20,
                                 0,
                                 EncodeStatus::Refused,
                                 1,
                                 1,
                                 {"9F01", "0000"}},
                      EncodeCase{"ContinuesAtPosition",
                                 {"LD X0"},
                                 10,
                                 20,
                                 3,
                                 EncodeStatus::Encoded,
                                 4,
                                 -1,
                                 {"0000", "0000", "0000", "9F01", "0000"}},
                      EncodeCase{"PositionAlreadyAtCapacity",
                                 {"* only a comment", "LD X0"},
                                 2,
                                 20,
                                 2,
                                 EncodeStatus::Overflow,
                                 2,
                                 1,
                                 {"0000", "0000", "0000"}},
                      EncodeCase{"NoStatements", {}, 0, 0, 0, EncodeStatus::Encoded, 0, -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qv
