// Writing and reading the block of an IL program of 24,000 steps through the
// scrambled file: rungs of contacts, coils, timers, comparisons and applied
// instructions with block, device and output comments between them.
#include "core/file/CScrambledFile.h"
#include "core/il/CBooleanProgram.h"

#include <benchmark/benchmark.h>

#include <string>

namespace qv {
namespace {

constexpr int kSteps = 24000;

// Takes the lowest digit first and puts each next one in front: 75 gives 3, then 1, then 1, so
// "113". Numbers from 512 on would lose their upper digits; the callers stay below 256.
std::string Octal(int n) {
    std::string digits;
    for (int k = 0; k < 3; ++k, n /= 8)
        digits.insert(digits.begin(), char('0' + n % 8));
    return digits;
}

void Build(CBooleanProgram& program) {
    std::vector<TextEntry>& rows = program.Rows();
    int steps = 0;
    auto statement = [&](std::string text, int stepCount) {
        rows.push_back(TextEntry{stepCount, BoolRowStatement, std::move(text), 0});
        steps += stepCount;
    };
    // Comment rows carry -1 instead of a step count and don't move the total that ends the loop
    // below.
    auto comment = [&](int32_t kind, std::string text) {
        rows.push_back(TextEntry{-1, kind, std::move(text), 0});
    };
    // The statements of a rung add up to 25 steps, so 960 rungs are built before END.
    for (int n = 0; steps < kSteps - 1; ++n) {
        const std::string x = "X" + Octal(n % 256), m = "M" + std::to_string(n % 3000);
        // The even number is the rung's own word and the odd one after it takes the ADD result: n
        // = 3 uses D6 and D7. Neighbouring rungs thus don't share words.
        const std::string d = "D" + std::to_string(n * 2 % 7000);
        comment(BoolRowBlockComment, "*conveyor section " + std::to_string(n));
        statement("LD " + x, 1);
        comment(BoolRowDeviceComment, ";" + x + "=start");
        statement("OR " + m, 1);
        // The next rung's input, wrapping at the end of the range: n = 255 gives X000.
        statement("ANI X" + Octal((n + 1) % 256), 1);
        statement("OUT " + m, 1);
        comment(BoolRowOutputComment, "<running");
        statement("LD> " + d + " K100", 5);
        statement("OUT T" + std::to_string(n % 500) + " K50", 3);
        statement("LD " + m, 1);
        statement("MOV K" + std::to_string(n) + " " + d, 5);
        statement("ADD " + d + " K1 D" + std::to_string(n * 2 % 7000 + 1), 7);
    }
    statement("END", 1);
}

void BM_WriteIlBlock(benchmark::State& state) {
    CBooleanProgram program;
    Build(program);
    size_t bytes = 0;
    for (auto _ : state) {
        // A new memory file for each pass, so that the size read below is that of one block and
        // not a running sum.
        CMemFile mem;
        CScrambledFile file(mem);
        program.Write(file);
        bytes = mem.Data().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
    state.counters["rows"] = double(program.RowCount());
}
BENCHMARK(BM_WriteIlBlock)->Unit(benchmark::kMillisecond);

void BM_ReadIlBlock(benchmark::State& state) {
    CBooleanProgram program;
    Build(program);
    CMemFile mem;
    CScrambledFile file(mem);
    program.Write(file);
    // A copy of the written block, from which each pass opens its own file and so reads from the
    // beginning.
    const std::string block = mem.Data();
    int32_t marked = 0;
    for (auto _ : state) {
        CMemFile in(block);
        CScrambledFile inFile(in);
        CBooleanProgram read;
        std::string error;
        // SkipWithError reports the failure but does not leave the loop body, so the lines below
        // still run on whatever was read.
        if (!read.Read(inFile, &error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(read.RowCount());
        // Reset in each pass, so the counter shows the result of the last read and not a sum over
        // all of them. The counting itself lies within the timed loop.
        marked = 0;
        for (const TextEntry& row : read.Rows())
            marked += row.extra;
    }
    state.SetBytesProcessed(int64_t(state.iterations() * block.size()));
    state.counters["rows"] = double(program.RowCount());
    // Statements the conversion library refused (0 unless it is missing).
    state.counters["marked"] = double(marked);
}
BENCHMARK(BM_ReadIlBlock)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
