// Checking an IL program of 24,000 steps, as the document does before it
// writes to the controller: a main program of rungs with contact blocks,
// branch stacks, comparisons, timers, counters and applied instructions,
// block and device comments, jumps over rungs, loops, master-control blocks
// and a step ladder; after FEND the subroutines and an interrupt; then END.
// The program is free of errors, so every rule walks it whole.
#include "compile/CBooleanChecker.h"
#include "core/il/CBooleanProgram.h"

#include <benchmark/benchmark.h>

#include <string>

namespace qv {
namespace {

constexpr int kSteps = 24000;
constexpr int kSubroutines = 8;

std::string Octal(int n) {
    std::string digits;
    for (int k = 0; k < 3; ++k, n /= 8)
        digits.insert(digits.begin(), char('0' + n % 8));
    return digits;
}

class ProgramBuilder {
public:
    explicit ProgramBuilder(CBooleanProgram& program) : m_rows(program.Rows()) {}

    void Statement(std::string text, int steps) {
        m_rows.push_back(TextEntry{steps, BoolRowStatement, std::move(text), 0});
        total += steps;
    }
    void Comment(int32_t kind, std::string text) {
        m_rows.push_back(TextEntry{-1, kind, std::move(text), 0});
    }

    int total = 0;

private:
    std::vector<TextEntry>& m_rows;
};

// Pointer labels 0 to 255 without 63 (the jump to END) and without the
// subroutine labels at the top; -1 when none is left.
int NextJumpLabel(int& label) {
    if (label == 63) ++label;
    return label < 256 - kSubroutines ? label++ : -1;
}

// One group of rungs; n keeps the devices of each group apart, so that no
// device is driven twice.
void AddRungs(ProgramBuilder& b, int n, int& label) {
    const std::string x0 = "X" + Octal(n % 200), x1 = "X" + Octal((n + 1) % 200);
    const std::string m = std::to_string(n * 12 % 7000);
    const auto mDev = [&](int k) { return "M" + std::to_string(n * 12 % 7000 + k); };
    const std::string d = "D" + std::to_string(n * 6 % 7000);
    const std::string d2 = "D" + std::to_string(n * 6 % 7000 + 2);

    b.Comment(BoolRowBlockComment, "*conveyor section " + std::to_string(n));
    b.Statement("LD " + x0, 1);
    b.Comment(BoolRowDeviceComment, ";" + x0 + "=start");
    b.Statement("OR " + mDev(0), 1);
    b.Statement("ANI " + x1, 1);
    b.Statement("LDP " + mDev(1), 1);
    b.Statement("ORI " + mDev(2), 1);
    b.Statement("ANB", 1);
    b.Statement("MPS", 1);
    b.Statement("AND " + mDev(3), 1);
    b.Statement("OUT " + mDev(0), 1);
    b.Comment(BoolRowOutputComment, "<running");
    b.Statement("MRD", 1);
    b.Statement("ANI " + mDev(4), 1);
    b.Statement("OUT T" + std::to_string(n % 500) + " K50", 3);
    b.Statement("MPP", 1);
    b.Statement("OUT " + mDev(5), 1);

    b.Statement("LD> " + d + " K100", 5);
    b.Statement("AND<= " + d2 + " K2000", 5);
    b.Statement("OR " + mDev(6), 1);
    // Counters from C200 on are 32-bit and high-speed ones: left out here.
    if (n < 200)
        b.Statement("OUT C" + std::to_string(n) + " K10", 3);
    else
        b.Statement("OUT " + mDev(9), 1);
    b.Statement("LD " + mDev(6), 1);
    b.Statement("MOV K" + std::to_string(n) + " " + d, 5);
    b.Statement("ADD " + d + " " + d2 + " D" + std::to_string(n * 6 % 7000 + 4), 7);

    // Jump over two rungs that a flag switches off.
    const int jumpLabel = NextJumpLabel(label);
    if (jumpLabel >= 0) {
        const std::string p = "P" + std::to_string(jumpLabel);
        b.Statement("LD " + mDev(7), 1);
        b.Statement("CJ " + p, 3);
        b.Statement("LD " + x1, 1);
        b.Statement("SET " + mDev(8), 1);
        b.Statement("LDI " + x1, 1);
        b.Statement("RST " + mDev(8), 1);
        b.Statement(p, 1);
    }

    if (n % 4 == 0) {
        b.Statement("FOR K5", 3);
        b.Statement("LD M8000", 1);
        b.Statement("INC " + d2, 3);
        b.Statement("NEXT", 1);
    }
    if (n % 4 == 1) {
        b.Statement("LD " + x0, 1);
        b.Statement("MC N0 " + mDev(7), 3);
        b.Statement("LD " + x1, 1);
        b.Statement("OUT " + mDev(10), 1);
        b.Statement("MCR N0", 2);
    }
    if (n % 8 == 2) {
        b.Statement("LD M8000", 1);
        b.Statement("CALL P" + std::to_string(256 - kSubroutines + n / 8 % kSubroutines), 3);
    }
    b.Statement("LD " + mDev(11), 1);
    b.Statement("DMOV K100000 D" + std::to_string(7000 + n % 500 * 2), 9);
}

CBooleanProgram& Program() {
    static CBooleanProgram program;
    if (!program.Rows().empty()) return program;
    ProgramBuilder b(program);
    int label = 0;
    b.Statement("LD M8002", 1);
    b.Statement("CALL P" + std::to_string(256 - kSubroutines), 3);
    // A step ladder near the start.
    b.Statement("LD M8002", 1);
    b.Statement("SET S0", 2);
    for (int s = 0; s < 40; ++s) {
        b.Statement("STL S" + std::to_string(s), 1);
        b.Statement("OUT Y" + Octal(s), 1);
        b.Statement("LD X" + Octal(s % 64), 1);
        b.Statement("SET S" + std::to_string(s + 1), 2);
    }
    b.Statement("RET", 1);
    const int tail = 200;
    for (int n = 0; b.total < kSteps - tail; ++n)
        AddRungs(b, n, label);
    b.Statement("FEND", 1);
    for (int s = 0; s < kSubroutines; ++s) {
        b.Comment(BoolRowBlockComment, "*subroutine " + std::to_string(s));
        b.Statement("P" + std::to_string(256 - kSubroutines + s), 1);
        b.Statement("LD M8000", 1);
        b.Statement("MOV K" + std::to_string(s) + " D" + std::to_string(7500 + s), 5);
        b.Statement("SRET", 1);
    }
    b.Statement("I001", 1);
    b.Statement("LD M8000", 1);
    b.Statement("INC D7600", 3);
    b.Statement("IRET", 1);
    while (b.total < kSteps - 1)
        b.Statement("NOP", 1);
    b.Statement("END", 1);
    return program;
}

void CheckILProgram(benchmark::State& state) {
    const CBooleanProgram& program = Program();
    size_t errors = 0;
    for (auto _ : state) {
        CBooleanChecker checker;
        checker.SetProgram(program);
        checker.Run();
        errors = checker.errors.size();
        benchmark::DoNotOptimize(errors);
    }
    state.counters["rows"] = double(program.RowCount());
    state.counters["errors"] = double(errors);
}
BENCHMARK(CheckILProgram)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
