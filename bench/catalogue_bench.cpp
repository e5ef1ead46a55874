// Catalogue lookups and operand checks over statements of every catalogue form.
#include "core/controller/ControllerModel.h"
#include "core/catalogue/InstrCatalogue.h"
#include "platform/ByteString.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace qv;

// One instruction form with sample operands; operands[i] fills the catalogue's operand position i
// + 1.
struct Statement {
    std::string mnemonic;
    std::vector<std::string> operands;
};

// An operand text for a device letter, varied by a counter.
std::string SampleOperand(char letter, int n) {
    switch (letter) {
    // Every third number gives the K4M form: 5 becomes K35, 6 becomes K4M6.
    case 'K': return n % 3 ? "K" + std::to_string(n * 7 % 30000) : "K4M" + std::to_string(n % 100);
    case 'H': return n % 2 ? "H1F" : "H7FV1";
    case 'E': return "E1.5";
    case 'X':
    // The number is written in octal with at least three digits, so 9 becomes X011.
    case 'Y': return Format("%c%.3o", letter, n % 200);
    case 'N': return "N" + std::to_string(n % 8);
    case 'P': return "P" + std::to_string(n % 60);
    case 'V':
    case 'Z': return std::string(1, letter) + std::to_string(n % 16);
    case 'D': return n % 4 ? "D" + std::to_string(n % 8000) : "D100Z1";
    default: return std::string(1, letter) + std::to_string(n % 200);
    }
}

// Built on the first call and then shared. Both benchmarks fetch it before their timed loop, which
// keeps the building out of the measurement. The counter n runs on through the four passes, so a
// form meets different operands each time.
const std::vector<Statement>& Corpus() {
    static const std::vector<Statement> corpus = [] {
        std::vector<Statement> out;
        int n = 0;
        for (int rep = 0; rep < 4; ++rep)
            for (const auto& m : InstrMnemonicTable) {
                Statement s{m.mnemonic, {}};
                for (int p = 1; p <= m.operandCount; ++p) {
                    int32_t row = FindOperandTableRow(m.code, p);
                    std::string devices = InstrOperandTable[row].devices;
                    // Device letters are read from the even offsets. "X,Y,M" has five characters
                    // and so three letters; n + rep = 4 picks 4 % 3 = 1, offset 2, which is Y. An
                    // empty list falls back to K.
                    char letter = devices.empty() ? 'K' : devices[size_t(2 * ((n + rep) % ((devices.size() + 1) / 2)))];
                    s.operands.push_back(SampleOperand(letter, ++n));
                }
                out.push_back(std::move(s));
            }
        return out;
    }();
    return corpus;
}

void BM_FindMnemonic(benchmark::State& state) {
    const auto& corpus = Corpus();
    for (auto _ : state)
        for (const auto& s : corpus) benchmark::DoNotOptimize(FindMnemonic(s.mnemonic));
    // An item is one statement, so the reported rate is mnemonic lookups per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(corpus.size()));
}
BENCHMARK(BM_FindMnemonic);

// Times the whole chain for a statement: mnemonic to table row, operand position to operand row,
// and that row's kind to the index and width rules the model checks the text against.
void BM_CheckStatementOperands(benchmark::State& state) {
    const auto& corpus = Corpus();
    const CControllerModel& model = CurrentModel();
    for (auto _ : state)
        for (const auto& s : corpus) {
            int32_t row = FindMnemonic(s.mnemonic);
            const auto& m = InstrMnemonicTable[row];
            for (size_t i = 0; i < s.operands.size(); ++i) {
                // Operand positions count from 1, the vector from 0.
                int32_t o = FindOperandTableRow(m.code, int32_t(i + 1));
                int32_t kind = InstrOperandTable[o].operandKind;
                benchmark::DoNotOptimize(model.CheckOperandText(s.operands[i], IndexAllowedForOperandKind(kind),
                                                                CheckWidthOfOperandKind(kind)));
            }
        }
    // Counts statements, not operands: one with three operands is still a single item.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(corpus.size()));
}
BENCHMARK(BM_CheckStatementOperands);

} // namespace
