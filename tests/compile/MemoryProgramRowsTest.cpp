// The rows of the memory program: each statement at its step address, in
// program order across programs, and the closing row with the first free step.
#include "compile/MemoryProgramRows.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Steps = std::vector<TextEntry>;
using MemoryProgramRowsRows = std::vector<MemoryProgramRow>;

// The word count moves the address on: the next statement sits that many steps later.
TextEntry Statement(int32_t words, const char* text) {
    return {words, TextEntryKind::Statement, text, 0};
}

// Comments carry -1 words, which must not enter the address sum, and they get no row of their own.
TextEntry Comment(const char* text) {
    return {-1, TextEntryKind::LineComment, text, 0};
}

TEST(MemoryProgramRows, StatementsAtTheirAddresses) {
    const Steps one = {Statement(1, "LD X000"), Statement(1, "OUT Y000")};
    // The 1 and 5 words here put the next program's first statement at step 6; its two one-word
    // statements then leave 8 for the closing row.
    const Steps first = {Statement(1, "LD X000"), Statement(5, "MOV K10 D0")};
    const Steps second = {Comment("* second"), Statement(1, "LD X001"), Statement(1, "END")};
    // Both comment kinds are covered. Listed twice, they hold four entries of -1, yet the closing
    // row must stay at 0, not -4.
    const Steps comments = {Comment("* block"), {-1, TextEntryKind::ElementComment, "< out", 0}};
    // The zero-word entry still gets a row, and the statement after it repeats address 1.
    const Steps refused = {Statement(1, "LD X000"), Statement(0, "BAD K1"), Statement(1, "OUT Y000")};
    const Steps empty;
    struct Case {
        const char* what;
        // Pointers let a case list the same program twice or pass null, which must add no row and
        // no steps.
        std::vector<const Steps*> lists;
        MemoryProgramRowsRows rows;
    } cases[] = {
        {"one program", {&one}, {{"0", "LD X000"}, {"1", "OUT Y000"}, {"2", ""}}},
        {"addresses go on across programs",
         {&first, &second},
         {{"0", "LD X000"}, {"1", "MOV K10 D0"}, {"6", "LD X001"}, {"7", "END"}, {"8", ""}}},
        {"comments only", {&comments, &comments}, {{"0", ""}}},
        {"no programs", {}, {{"0", ""}}},
        {"empty and missing lists",
         {&empty, nullptr, &one},
         {{"0", "LD X000"}, {"1", "OUT Y000"}, {"2", ""}}},
        {"a zero-word statement shares its address",
         {&refused},
         {{"0", "LD X000"}, {"1", "BAD K1"}, {"1", "OUT Y000"}, {"2", ""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildMemoryProgramRows(c.lists), c.rows) << c.what;
}

} // namespace
} // namespace qv
