// Throughput of the conversion library, single-threaded: statements encoded
// and decoded per second over a corpus of every catalogue form with varied
// operands (devices, constants, index registers, bit groups, floats).
#include "vorbix/ExclusionLists.h"
#include "vorbix/Vorbix.h"
#include "vorbix/VorbixCatalogue.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int32_t kMode = 5;

// Operand texts tried at each position, kept where the form accepts them.
const char* const kOperands[] = {"D100", "K10", "H1F", "M10",  "X010", "Y020", "S5",    "T5",     "C5",
                                 "C235", "V1",  "Z2",  "K4M0", "D0Z1", "E1.5", "P10",   "I010",   "N0",
                                 "K2",   "F10", "W20", "K-5",  "S900", "K1",   "HFFFF", "K8M0Z1", "E-1.5-3"};

// A result of zero or less from GetInstSetNum counts as a refusal. Corpus filters its generated
// operand forms with this; the fixed statements bypass it.
bool Encodes(const std::string& s) {
    return GetInstSetNum(s.c_str()) >= 1;
}

// Finds one working set of operands for each mnemonic not excluded in kMode, then varies one
// position at a time. With 27 operand texts, a form of two operands yields at most 1 + 2 * 26 = 53
// statements, not 27 * 27.
std::vector<std::string> Corpus() {
    std::vector<std::string> corpus;
    for (const qv::vorbix::MnemonicRow& row : qv::vorbix::VxMnemonicTable) {
        if (qv::vorbix::LookupExcluded(kMode, row.mnemonic) >= 0) continue;
        const std::string m(row.mnemonic);
        // Added as a fixed text, because kOperands holds no character string to try.
        if (row.code == 287) {
            corpus.push_back("ASC ABCDEFGH D0");
            continue;
        }
        const int32_t count = row.code == 28 ? 1 : row.operandCount;
        // Greedy base: at each position the first operand that keeps the
        // statement encodable once the later positions are filled.
        std::vector<std::string> ops(size_t(count), "D100");
        // The second round serves forms whose later operands refuse D100. In the first round
        // nothing fits at position 0 while position 1 still holds D100; once position 1 has found
        // its operand, the second round can settle position 0.
        for (int round = 0; round < 2; ++round)
            for (int32_t p = 0; p < count; ++p)
                for (const char* o : kOperands) {
                    std::vector<std::string> t = ops;
                    t[size_t(p)] = o;
                    std::string s = m;
                    for (const auto& x : t)
                        s += "," + x;
                    if (Encodes(s)) {
                        ops = t;
                        break;
                    }
                }
        auto compose = [&](const std::vector<std::string>& t) {
            std::string s = m;
            for (const auto& x : t)
                s += "," + x;
            return s;
        };
        // A form without operands goes in as the bare mnemonic, unchecked. If the base of any
        // other form is still refused, only its variants below can enter.
        if (Encodes(compose(ops)) || count == 0) corpus.push_back(count == 0 ? m : compose(ops));
        for (int32_t p = 0; p < count; ++p)
            for (const char* o : kOperands) {
                std::vector<std::string> t = ops;
                t[size_t(p)] = o;
                // Skipping t == ops keeps the base from being added again at each position.
                if (t != ops && Encodes(compose(t))) corpus.push_back(compose(t));
            }
    }
    for (const char* coil : {"OUT,T5,K10", "OUT,C200,K100000", "OUT,C300,D10", "P10", "I010", "IA1"})
        corpus.push_back(coil);
    return corpus;
}

// The three lists run in parallel: index i is the same statement in each, so every step of the
// constructor must append to both nibbles and words.
struct Fixture {
    std::vector<std::string> statements;
    std::vector<std::vector<uint8_t>> nibbles; // the code of each statement
    std::vector<int32_t> words;

    Fixture() {
        // The mode is set before Corpus tries any statement, and matches the one Corpus passes to
        // LookupExcluded.
        ChangeModeSerial(kMode);
        statements = Corpus();
        for (const std::string& s : statements) {
            char code[200];
            const int32_t n = ParseBooleanStatement(s.c_str(), code);
            std::vector<uint8_t> nib;
            // Each word is four hexadecimal digits of text, stored here as one value per byte.
            // Setting bit 0x20 folds upper case to lower: 'B' becomes 'b', giving 1 + 10 = 11. A
            // count of zero or less leaves the list empty.
            for (int32_t i = 0; i < 4 * n; ++i) {
                const char c = code[i];
                nib.push_back(uint8_t(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10));
            }
            nibbles.push_back(std::move(nib));
            words.push_back(n);
        }
    }
};

// Built on the first call and then shared. The benchmarks call it ahead of their timed loops, so
// building the corpus is not measured.
const Fixture& Data() {
    static const Fixture f;
    return f;
}

void BM_Encode(benchmark::State& state) {
    const Fixture& f = Data();
    // The pointers stay valid because the fixture is never changed after construction.
    std::vector<const char*> texts;
    for (const std::string& s : f.statements)
        texts.push_back(s.c_str());
    char code[200];
    int64_t n = 0;
    for (auto _ : state) {
        for (const char* s : texts)
            benchmark::DoNotOptimize(ParseBooleanStatement(s, code));
        // One iteration covers the whole corpus, so the count grows by its size and the reported
        // rate is per statement.
        n += int64_t(texts.size());
    }
    state.SetItemsProcessed(n);
    state.counters["corpus"] = double(texts.size());
}

void BM_StepCount(benchmark::State& state) {
    const Fixture& f = Data();
    int64_t n = 0;
    for (auto _ : state) {
        for (const std::string& s : f.statements)
            benchmark::DoNotOptimize(GetInstSetNum(s.c_str()));
        n += int64_t(f.statements.size());
    }
    state.SetItemsProcessed(n);
}

// Decodes the codes prepared by the fixture, so no encoding or digit conversion falls into the
// measured time.
void BM_Decode(benchmark::State& state) {
    const Fixture& f = Data();
    char text[100];
    int64_t n = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < f.nibbles.size(); ++i)
            benchmark::DoNotOptimize(CodeToBoolean(f.nibbles[i].data(), f.words[i], text));
        n += int64_t(f.nibbles.size());
    }
    state.SetItemsProcessed(n);
}

} // namespace

BENCHMARK(BM_Encode);
BENCHMARK(BM_StepCount);
BENCHMARK(BM_Decode);
