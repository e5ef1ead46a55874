// Converting an IL program of 24,000 steps to FBD networks and laying them
// out, as the FBD command does before the editor shows the program: once
// with a NOP after every rung and line comments (the form an FBD program is
// stored in) and once without either (a program written in IL, whose rungs
// all form one network until it is split into its connected groups).
#include "compile/CBooleanToFBD.h"
#include "core/fbd/CFBDProgram.h"
#include "core/program/TextEntry.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace qv {
namespace {

constexpr int kSteps = 24000;

std::string Octal(int n) {
    std::string digits;
    for (int k = 0; k < 3; ++k, n /= 8)
        digits.insert(digits.begin(), char('0' + n % 8));
    return digits;
}

// Rungs of contacts, a block nest, a stack branch, coils read again and
// comments; every statement is one step.
std::vector<TextEntry> Program(bool nopAfterRungs) {
    std::vector<TextEntry> rows;
    int steps = 0;
    auto statement = [&](std::string text) {
        rows.push_back(TextEntry{1, TextEntryKind::Statement, std::move(text), 0});
        ++steps;
    };
    for (int rung = 0; steps < kSteps; ++rung) {
        const std::string x = Octal(rung % 256);
        const std::string y = Octal((rung + 1) % 256);
        const std::string m = std::to_string(rung % 3000);
        if (nopAfterRungs && rung % 10 == 0)
            rows.push_back(TextEntry{-1, TextEntryKind::LineComment, "*rung " + m, 0});
        statement("LD X" + x);
        statement("OR M" + m);
        statement("ANI X" + y);
        statement("LDP X" + y);
        statement("ORI M" + std::to_string(rung % 3000 + 3000));
        statement("ANB");
        statement("MPS");
        statement("AND X" + x);
        statement("OUT Y" + y);
        rows.push_back(TextEntry{-1, TextEntryKind::ElementComment, "<lamp " + m, 0});
        statement("MPP");
        statement("OUT M" + m);
        if (nopAfterRungs) statement("NOP");
    }
    return rows;
}

void ConvertAndLayout(benchmark::State& state, bool nopAfterRungs) {
    const std::vector<TextEntry> rows = Program(nopAfterRungs);
    size_t networks = 0;
    for (auto _ : state) {
        CFBDProgram program;
        CBooleanToFBD converter;
        converter.m_program = &program;
        converter.m_rows = &rows;
        if (!converter.Convert()) state.SkipWithError("conversion refused");
        program.LayoutNetworks();
        networks = program.m_networks.size();
        benchmark::DoNotOptimize(program.m_networks.data());
    }
    state.counters["networks"] = double(networks);
    state.counters["steps"] = kSteps;
}

void BM_ConvertAndLayoutRungsWithNop(benchmark::State& state) {
    ConvertAndLayout(state, true);
}
BENCHMARK(BM_ConvertAndLayoutRungsWithNop)->Unit(benchmark::kMillisecond);

void BM_ConvertAndLayoutRungsWithoutNop(benchmark::State& state) {
    ConvertAndLayout(state, false);
}
BENCHMARK(BM_ConvertAndLayoutRungsWithoutNop)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
