#pragma once
// A corpus of IL programs for the conversions between IL and ladder: every
// basic, flow and comparison form, a sample of applied instructions (one per
// operand shape of the catalogue's box instructions, with ASC, the MATH
// family, timers and counters with presets), labels and the three kinds of
// comment line. Each case says what compiling its ladder drawing back gives
// where that differs from the IL it was drawn from (LD X0, LD X1, ANB is
// drawn as two contacts in series and comes back as LD X0, AND X1).
#include "core/program/TextEntry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv::test {

struct IlCorpusCase {
    std::string name;
    // The lines as an IL program holds them: statements, ";" device
    // comments, "<" output comments and "*" network comments.
    std::vector<std::string> lines;
    // The IL the ladder drawing compiles back to; empty when it is `lines`.
    std::vector<std::string> compiledBack;
    // False for statements the ladder cannot show (the MATH family): their
    // network is converted as not drawable, an empty row whose compiled
    // network keeps the statements.
    bool drawable = true;

    const std::vector<std::string>& ExpectedBack() const {
        return compiledBack.empty() ? lines : compiledBack;
    }
};

const std::vector<IlCorpusCase>& IlCorpus();

// Step count of one statement line.
using StepCounter = std::function<int32_t(const std::string&)>;

// The lines as IL program rows: the kind from the first character, the step
// count from stepsOf for statements (1 each without one) and -1 for comment
// lines.
std::vector<TextEntry> IlRows(const std::vector<std::string>& lines, const StepCounter& stepsOf = {});

// Every case of the corpus one after the other, as one program.
std::vector<std::string> IlCorpusLines();

// The corpus repeated until it holds at least `steps` program steps, for the
// benchmarks: step counts from the conversion library when it is built next
// to the program, else 1 per statement.
std::vector<TextEntry> IlCorpusProgram(int32_t steps);

} // namespace qv::test
